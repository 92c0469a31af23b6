#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

// Runs `work` on a connection of its own to the database file (an existing
// file only, opened for reading and writing), closed and removed afterwards. A
// connection belongs to the thread that opens it, so this is how work on a
// worker thread reaches the database. False when the file cannot be opened
// (the reason in *error) or when the work returns false.
bool withOwnConnection(const QString& path, const std::function<bool(QSqlDatabase&)>& work,
                       QString* error = nullptr);
