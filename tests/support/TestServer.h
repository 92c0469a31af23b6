#pragma once

#include <QString>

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

}  // namespace TestServer
