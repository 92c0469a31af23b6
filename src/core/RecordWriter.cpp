#include "RecordWriter.h"

#include <QSqlQuery>
#include <QStringList>

QSqlRecord RecordWriter::read(QSqlDatabase db, const QString& table, qint64 key, const QString& columns) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select %1 from %2 where F_ID = ?").arg(columns, table));
    q.addBindValue(key);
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
        sql = QStringLiteral("update %1 set %2 = ? where F_ID = ?").arg(table, columns.join(QStringLiteral(" = ?, ")));
        params << key;
    } else {
        sql = QStringLiteral("insert into %1 (%2) values (%3)")
                  .arg(table, columns.join(QStringLiteral(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(u','));
    }
    QSqlQuery q(db);
    if (!q.prepare(sql)) return false;
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
    const bool ok = q.exec();
    if (ok && written) *written = key > 0 ? key : q.lastInsertId().toLongLong();
    q.finish();
    return ok;
}
