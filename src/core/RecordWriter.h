#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <utility>

// Reads and writes one record of any table by its key F_ID. Writing is an
// INSERT for a new record (key 0) or an UPDATE of the row whose F_ID is the
// key, every value bound. It runs inside the caller's transaction, so an editor's record and its side effects are
// stored together or not at all.
class RecordWriter {
public:
    // Column and value pairs of one record, in the order they are written.
    using Values = QList<std::pair<QString, QVariant>>;

    // The row's columns (a select list; every column by default); an empty record when there is none.
    static QSqlRecord read(QSqlDatabase db, const QString& table, qint64 key,
                           const QString& columns = QStringLiteral("*"));
    // *written (when given) receives the record's key: the new one after an INSERT.
    static bool write(QSqlDatabase db, const QString& table, qint64 key, const Values& values,
                      qint64* written = nullptr);
};
