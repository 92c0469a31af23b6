#pragma once

#include <QSqlDatabase>

struct sqlite3;

// The SQLite connection under an open Qt SQL connection, for what Qt SQL does
// not offer (online backup, change counters, scripts, the read-only state);
// nullptr when the connection is closed or is not SQLite.
sqlite3* sqliteHandle(const QSqlDatabase& db);
