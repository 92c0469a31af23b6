#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// An insert prepared once and run for every record. On SQLite it is prepared
// on the connection's own handle: Qt's binding of each value costs more than
// SQLite's insert. On a server it is an ordinary prepared query. Values bind as
// Qt SQL binds them (a null value, text or blob as NULL).
class BulkInsert {
public:
    BulkInsert(QSqlDatabase db, const char* sql);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    bool prepared(QString* error) const { return prepared_ || failed(error); }
    // Binds the value to the 0-based parameter.
    void bind(int index, const QVariant& value);
    bool run(QString* error);

private:
    bool failed(QString* error) const;
    void bindSqlite(int index, const QVariant& value);

    sqlite3* handle_;
    sqlite3_stmt* stmt_ = nullptr;
    QSqlQuery query_;
    bool prepared_ = false;
};
