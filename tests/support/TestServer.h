#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTest>

// The suite's second run puts every test home on a throw-away PostgreSQL
// cluster: scripts/test starts it and names it in VELMOR_TEST_SERVER (a libpq
// URI of its maintenance database). Without that variable the tests run on
// SQLite files only.
namespace TestServer {

// The cluster's URI, empty on the SQLite run.
QString uri();
bool enabled();

// A fresh database of its own with the delivered tables (and seed rows when
// asked); its URI, or empty with the reason in *error.
QString createDatabase(QString* error, bool withSeedRows = true);
// An empty database of its own, for tests of what is applied to one.
QString createEmptyDatabase(QString* error);
// Drops a database made above; every connection to it is closed first.
void dropDatabase(const QString& databaseUri);

// The password of the cluster's user that logs in with one (scripts/test
// lets every other user in by the socket's trust).
inline constexpr char kPassword[] = "Velmor-密码-1";
// The database's URI for that user, with the right to work in the database;
// empty when the cluster lets that user in without a password.
QString passwordUser(const QString& databaseUri);

}  // namespace TestServer

// True while the connection has a transaction open.
bool inTransaction(const QSqlDatabase& db);

// For the few tests about the SQLite file itself (a damaged or full file, file
// locks, the format of a backup file): they have no counterpart on a server.
#define SKIP_ON_SERVER(reason)                    \
    do {                                          \
        if (TestServer::enabled()) QSKIP(reason); \
    } while (false)
