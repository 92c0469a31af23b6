/*
 * Reads and writes one row of a table by its F_ID key, building the SQL text from the table and
 * column names the caller gives.
 */
#include "RecordWriter.h"

#include <QSqlQuery>
#include <QStringList>

#include "SqlStatement.h"

QSqlRecord RecordWriter::read(QSqlDatabase db, const QString& table, qint64 key, const QString& columns) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select %1 from %2 where F_ID = ?").arg(columns, table));
    q.addBindValue(key);
    // A failed query, or no row with that key, yields an empty record.
    if (!q.exec() || !q.next()) return {};
    return q.record();
}

bool RecordWriter::write(QSqlDatabase db, const QString& table, qint64 key, const Values& values, qint64* written) {
    QStringList columns;
    QVariantList params;
    for (const auto& [column, value] : values) {
        columns << column;
        params << value;
    }
    QString sql;
    if (key > 0) {
        // For columns A and B this gives "update T set A = ?, B = ? where F_ID = ?", with the key
        // bound last.
        sql = QStringLiteral("update %1 set %2 = ? where F_ID = ?").arg(table, columns.join(QStringLiteral(" = ?, ")));
        params << key;
    } else {
        // The new key as the statement's result: the server's driver would
        // report a row identifier that is not the key.
        sql = QStringLiteral("insert into %1 (%2) values (%3) returning F_ID")
                  .arg(table, columns.join(QStringLiteral(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(u','));
    }
    QSqlQuery q(db);
    if (!execQuiet(q, {sql, params})) return false;
    // For an update, the key given is reported without checking that any row had it. An insert
    // that returns no row reports 0.
    if (written) *written = key > 0 ? key : (q.next() ? q.value(0).toLongLong() : 0);
    q.finish();
    return true;
}
