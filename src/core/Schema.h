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

// Runs a script of several statements on the open connection.
bool execScript(QSqlDatabase& db, const QString& sql, QString* error);

}  // namespace Schema
