#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// An insert prepared once on a connection's own SQLite handle and run for
// every record: Qt's binding of each value costs more than SQLite's insert.
// Values bind as Qt SQL binds them (a null value, text or blob as NULL).
class SqliteInsert {
public:
    SqliteInsert(sqlite3* db, const char* sql);
    ~SqliteInsert();
    SqliteInsert(const SqliteInsert&) = delete;
    SqliteInsert& operator=(const SqliteInsert&) = delete;

    bool prepared(QString* error) const { return stmt_ || failed(error); }
    // Binds the value to the 0-based parameter.
    void bind(int index, const QVariant& value);
    bool run(QString* error);

private:
    bool failed(QString* error) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};
