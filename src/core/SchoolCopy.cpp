/*
 * Copies every school table from one database to another, both to replace a server's records from
 * a file and to fill an empty server. copyInto checks that the target has each source table and
 * column. Then, table by table, it deletes the target's rows, streams the source rows through
 * RowWriter as multi-row inserts, and checks the row count. Finally it moves the server's
 * automatic keys past the copied ids. replaceTables and moveToEmptyServer run this in one
 * transaction on the target and commit only when the whole copy succeeded. Progress goes out in
 * thousandths of all rows.
 */
#include "SchoolCopy.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "Schema.h"
#include "ServerDatabase.h"
#include "SqlDialect.h"
#include "Transaction.h"

namespace {

// The driver escapes identifiers, so each engine gets table and column names quoted its own way.
QString quoted(const QSqlDatabase& db, const QString& name) {
    return db.driver()->escapeIdentifier(name, QSqlDriver::TableName);
}

bool failWith(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

bool failWith(QString* error, const QString& table, const QSqlQuery& q) {
    return failWith(error, QStringLiteral("表 %1：%2").arg(table, q.lastError().text()));
}

// Column names of a table in lower case, as both engines report them.
QStringList columnsOf(const QSqlDatabase& db, const QString& table) {
    const QSqlRecord record = db.record(table);
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names.append(record.fieldName(i).toLower());
    return names;
}

// Inserts rows into one table several at a time: a round trip to a server per
// row would make a school's move take minutes.
class RowWriter {
public:
    RowWriter(QSqlDatabase db, const QString& table, const QStringList& columns)
        : db_(db), table_(table), columns_(columns) {
        // The batch size keeps a statement's bound parameters under a limit: 900 on SQLite, 30000
        // on a server, and never more than 500 rows. For example, 18 columns give 900 / 18 = 50
        // rows per insert on SQLite, while 2000 columns still get 1 row.
        const int parameterLimit = isServer(db) ? 30000 : 900;
        batchRows_ = std::clamp(parameterLimit / int(std::max<qsizetype>(columns.size(), 1)), 1, 500);
    }

    bool add(const QSqlQuery& source, QString* error) {
        // Values are taken by position, so the source query must select the columns in the order
        // of columns_.
        for (int i = 0; i < columns_.size(); ++i) pending_.append(source.value(i));
        // The batch is written once it reaches batchRows_; before that, true only means the row is
        // queued, and the caller must flush the rest.
        return ++pendingRows_ < batchRows_ || flush(error);
    }

    bool flush(QString* error) {
        if (pendingRows_ == 0) return true;
        // Each flush prepares a statement for exactly the rows pending, because the last batch is
        // usually shorter.
        QSqlQuery insert(db_);
        if (!insert.prepare(statementFor(pendingRows_))) return failWith(error, table_, insert);
        for (const QVariant& value : std::as_const(pending_)) insert.addBindValue(value);
        if (!insert.exec()) return failWith(error, table_, insert);
        pending_.clear();
        pendingRows_ = 0;
        return true;
    }

private:
    QString statementFor(int rows) const {
        QStringList names;
        for (const QString& c : columns_) names.append(quoted(db_, c));
        // For example, columns a and b with three rows give: insert into t (a,b) values
        // (?,?),(?,?),(?,?), with the names escaped.
        const QString one = QLatin1Char('(') + QStringList(columns_.size(), QStringLiteral("?")).join(u',') + u')';
        return QStringLiteral("insert into %1 (%2) values %3")
            .arg(quoted(db_, table_), names.join(u','), QStringList(rows, one).join(u','));
    }

    QSqlDatabase db_;
    QString table_;
    QStringList columns_;
    int batchRows_ = 1;
    QVariantList pending_;
    int pendingRows_ = 0;
};

}  // namespace

namespace SchoolCopy {

QStringList schoolTables(QSqlDatabase db) {
    QStringList tables;
    for (const QString& name : SqlDialect::tableNames(db))
        if (!SqlDialect::isBookkeepingTable(name)) tables.append(name);
    // Sorting gives both databases the same table order, whatever order each engine reports.
    tables.sort();
    return tables;
}

qint64 rowCount(QSqlDatabase db, const QString& table) {
    QSqlQuery q(db);
    // -1 stands for a failed count, which copyInto treats as a read failure.
    return q.exec(QStringLiteral("select count(*) from ") + quoted(db, table)) && q.next() ? q.value(0).toLongLong()
                                                                                            : -1;
}

bool replaceTables(QSqlDatabase source, QSqlDatabase target, QString* error, const Progress& progress) {
    Transaction tx(target);
    if (!tx.active()) return failWith(error, target.lastError().text());
    // A failed commit becomes an error carrying the target's message; failWith returns false, so
    // the whole expression still yields false.
    return copyInto(source, target, error, progress) && (tx.commit() || failWith(error, target.lastError().text()));
}

bool copyInto(QSqlDatabase source, QSqlDatabase target, QString* error, const Progress& progress) {
    const QStringList tables = schoolTables(source);
    const QStringList targetTables = schoolTables(target);
    // Every table is checked before any is cleared, so a target of another version is refused
    // untouched. Tables found only in the target are left alone.
    for (const QString& table : tables) {
        if (!targetTables.contains(table))
            return failWith(error, QStringLiteral("目标数据库缺少表 %1，两边的数据库版本不同").arg(table));
    }

    QList<qint64> sourceRows;
    qint64 total = 0;
    // Counting first gives the total for progress, and the number each table must hold after its
    // copy.
    for (const QString& table : tables) {
        sourceRows.append(rowCount(source, table));
        if (sourceRows.last() < 0) return failWith(error, QStringLiteral("读取表 %1 失败：%2").arg(table, source.lastError().text()));
        total += sourceRows.last();
    }

    qint64 copied = 0;
    int shown = -1;
    for (int t = 0; t < tables.size(); ++t) {
        const QString& table = tables[t];
        const QStringList columns = columnsOf(source, table);
        const QStringList targetColumns = columnsOf(target, table);
        // Target columns the source lacks are left out of the insert and take their defaults.
        for (const QString& column : columns) {
            if (!targetColumns.contains(column))
                return failWith(error, QStringLiteral("目标数据库的表 %1 缺少字段 %2").arg(table, column));
        }

        QSqlQuery clear(target);
        if (!clear.exec(QStringLiteral("delete from ") + quoted(target, table))) return failWith(error, table, clear);

        QSqlQuery read(source);
        // Forward-only reading lets the driver hand rows over as they come instead of caching the
        // whole table.
        read.setForwardOnly(true);
        QStringList names;
        for (const QString& c : columns) names.append(quoted(source, c));
        if (!read.exec(QStringLiteral("select %1 from %2").arg(names.join(u','), quoted(source, table))))
            return failWith(error, table, read);
        RowWriter writer(target, table, columns);
        while (read.next()) {
            if (!writer.add(read, error)) return false;
            ++copied;
            // Progress is reported only when it changes; for example, 500 of 2000 rows gives 250.
            // With no rows at all it reads 1000.
            const int permille = total ? int(copied * 1000 / total) : 1000;
            if (progress && permille != shown) progress(shown = permille);
        }
        // A read that stopped on an error is caught here rather than taken as the end of the
        // table.
        if (read.lastError().isValid()) return failWith(error, table, read);
        if (!writer.flush(error)) return false;

        // The target's count after writing must equal the source's count taken before; any
        // difference stops the copy.
        const qint64 written = rowCount(target, table);
        if (written != sourceRows[t])
            return failWith(error, QStringLiteral("表 %1 复制后有 %2 行，原有 %3 行")
                                       .arg(table)
                                       .arg(written)
                                       .arg(sourceRows[t]));
    }
    // The server's automatic keys must continue after the copied ids, or the
    // next trainee saved would collide with a copied row.
    if (!SqlDialect::continueKeys(target, error)) return false;
    // A final 1000 is sent when the rows never reached it, such as when every table is empty.
    if (progress && shown != 1000) progress(1000);
    return true;
}

bool moveToEmptyServer(QSqlDatabase file, QSqlDatabase server, QString* error, const Progress& progress) {
    Transaction tx(server);
    if (!tx.active()) return failWith(error, server.lastError().text());
    // Seed rows are left out because copyInto fills every table from the file, inside the same
    // transaction as the new tables.
    return Schema::applyServerSchema(server, false, error) && copyInto(file, server, error, progress) &&
           (tx.commit() || failWith(error, server.lastError().text()));
}

}  // namespace SchoolCopy
