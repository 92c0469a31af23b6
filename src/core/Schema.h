#pragma once

#include <QSqlDatabase>
#include <QString>

// The delivered database: tables and seed rows come from the SQL files kept in
// the delivered folder (DeliveredFiles), and the schema carries a version so that a
// later release upgrades a school's existing file in place.
namespace Schema {

constexpr int currentVersion = 3;

// Creates a new database file with the delivered tables and seed rows. Refuses
// to touch an existing file. On failure nothing is left behind.
bool createDatabase(const QString& path, QString* error);

// Applies the delivered tables, the version and the server's change counter
// to an empty database on a PostgreSQL server, in one transaction; the seed
// rows (admin, permissions, settings, grid layouts) only when asked. Refuses a
// database that already holds tables.
bool createOnServer(QSqlDatabase& db, bool withSeedRows, QString* error);
// The same inside a transaction the caller holds, so records copied in can
// join the same unit.
bool applyServerSchema(QSqlDatabase& db, bool withSeedRows, QString* error);

// Brings an opened database up to currentVersion in one transaction. A file made
// by a newer release is refused rather than misread.
bool upgrade(QSqlDatabase& db, QString* error);
// The same through the given ordered steps: steps[i] takes version i + 1 to i + 2.
// The school's rows stay where they are; a failing step leaves the file as it was.
bool upgradeThrough(QSqlDatabase& db, const QStringList& steps, QString* error);

// False, with the reason, for a database this release cannot read: one made by
// a newer release, or one whose version cannot be read.
bool isReadableVersion(QSqlDatabase& db, QString* error);

// True when the open database has the tables this program relies on.
bool looksLikeVelmorDatabase(QSqlDatabase& db);

// Runs a script of several statements on the open connection (SqlDialect::execScript).
bool execScript(QSqlDatabase& db, const QString& sql, QString* error);

}  // namespace Schema
