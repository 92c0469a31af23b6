#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

// Where the school's database is: a server (its connection URI), or else a file.
struct DatabaseAddress {
    QString serverUri;
    QString filePath;
};

// Runs `work` on a connection of its own to the database file (an existing
// file only, opened for reading and writing), closed and removed afterwards. A
// connection belongs to the thread that opens it, so this is how work on a
// worker thread reaches the database. False when the file cannot be opened
// (the reason in *error) or when the work returns false.
bool withOwnConnection(const QString& path, const std::function<bool(QSqlDatabase&)>& work,
                       QString* error = nullptr);
// The same on a connection of its own to the server the URI names.
bool withOwnServerConnection(const QString& serverUri, const std::function<bool(QSqlDatabase&)>& work,
                             QString* error = nullptr);
// The same to wherever the address points.
bool withOwnConnection(const DatabaseAddress& address, const std::function<bool(QSqlDatabase&)>& work,
                       QString* error = nullptr);
