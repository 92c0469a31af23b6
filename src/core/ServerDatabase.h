#pragma once

#include <QSqlDatabase>
#include <QString>

// A school with several seats keeps its database on a PostgreSQL server, named
// by a libpq connection URI ("postgresql://user@host:5432/school", a socket
// folder as "?host=/path") or a libpq key=value text ("service=school"). The
// password is never part of what the program stores: libpq finds it in
// ~/.pgpass or a service file, or the seat types it once at start-up
// (rememberServerPassword).

// Opens the Qt SQL connection `connectionName` (added when missing) to the
// server database the URI names. False with the reason in *error.
bool openServerDatabase(const QString& uri, const QString& connectionName, QString* error);

// True for a connection to a database server rather than a SQLite file.
bool isServer(const QSqlDatabase& db);

namespace ServerUri {

// False, with the reason, for a text libpq cannot read as a connection.
bool isReadable(const QString& uri, QString* error = nullptr);
// True when the text carries a password itself.
bool hasPassword(const QString& uri);
// The same connection with one libpq setting ("dbname", "user"...) replaced, as libpq key=value text.
QString withSetting(const QString& uri, const QString& key, const QString& value);
// The same connection to another database of the server.
QString withDatabase(const QString& uri, const QString& database);
// The database the URI names; empty when it names none.
QString databaseName(const QString& uri);
// User, host, port and database for messages, without a password: "office@host:5432/school".
QString describe(const QString& uri);

}  // namespace ServerUri

// True when the server refused the URI only for want of a password (none in
// libpq's files, none typed yet, or a wrong one typed).
bool serverWantsPassword(const QString& uri);
// The password typed for the URI, used by every later connection of this run
// (the data module's, a worker's) and kept in memory only.
void rememberServerPassword(const QString& uri, const QString& password);
void forgetServerPassword(const QString& uri);
