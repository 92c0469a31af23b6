#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "SqlStatement.h"

class QSqlQuery;

// The few places where a SQLite school file and a PostgreSQL server database
// need different words. Every statement of the program is written once, in SQL
// both accept; what cannot be is asked of this module, which answers for the
// connection at hand.
namespace SqlDialect {

// Table definitions are written once, in SQLite's words (data/schema.sql, the
// upgrade steps, the scratch tables); the server reads them translated: text
// that compares without regard to case is citext in the "C" collation (A-Z
// fold, everything else compares by code, as SQLite's NOCASE), an automatic key
// an identity column, integers 64 bits wide as in SQLite, reals double
// precision, blobs bytea.
QString serverDefinition(const QString& sqliteDefinition);
// The definition as the connection reads it.
QString definitionFor(const QSqlDatabase& db, const QString& sqliteDefinition);

// Runs a script of several statements without bound values.
bool execScript(QSqlDatabase& db, const QString& script, QString* error);

// Rows read once from the first to the last: SQLite steps them as they are
// read. The server's driver would lose such a result when another statement
// runs on the connection before the last row, so there the whole result is
// fetched at once.
void setForwardOnly(QSqlQuery& query);

// True when the server ended the connection (restarted, or the network
// dropped it): a failed statement leaves the driver's connection in that state
// while it still counts as open. A SQLite file's connection is never lost so.
bool connectionLost(const QSqlDatabase& db);

// Settings of a freshly opened connection: SQLite's page cache sized for a
// school of a hundred thousand trainees.
void tuneConnection(QSqlDatabase& db);
// Before the connection closes: SQLite renews the planner's statistics as the
// school's file grows (the server's own maintenance does that there).
void tidyBeforeClose(QSqlDatabase& db);

// The names of a result's columns as the program spells them. The server
// folds unquoted names to lower case; their spelling is taken back from the
// statement's text, else from the delivered schema.
QStringList fieldNames(const QSqlQuery& query);

// A table's columns in table order, with the kind of value each holds.
struct Column {
    enum Kind { Text, Integer, Real, Blob };
    QString name;
    Kind kind = Text;
};
QList<Column> tableColumns(QSqlDatabase& db, const QString& table);

// The indexes of the tables that the program made itself (not those behind a
// primary key), with the statements that create them again.
struct Index {
    QString name;
    QString definition;
};
QList<Index> indexes(QSqlDatabase& db, const QStringList& tables);

// While alive, SQLite keeps a large page cache for a load of many rows; the
// server needs nothing of the kind.
class BulkLoadCache {
public:
    explicit BulkLoadCache(QSqlDatabase& db);
    ~BulkLoadCache();
    BulkLoadCache(const BulkLoadCache&) = delete;
    BulkLoadCache& operator=(const BulkLoadCache&) = delete;

private:
    QSqlDatabase db_;
    std::optional<int> previous_;
};

// The schema version: SQLite keeps it in the file's header, the server in a
// table. -1 when it cannot be read.
int schemaVersion(QSqlDatabase& db);
bool setSchemaVersion(QSqlDatabase& db, int version, QString* error);

// The names of the database's own tables, in lower case.
QStringList tableNames(QSqlDatabase& db);
// True for a table of the engine's or of the program's bookkeeping (version,
// change counter) rather than of the school: each database keeps its own.
bool isBookkeepingTable(const QString& lowerCaseName);

// The server's bookkeeping besides the school's tables: the version table and
// the change counter with its triggers. Part of a new server database.
QString serverBookkeeping();
// Gives every school table the statement trigger that counts changes; run
// after anything that may add a table (a new database, an upgrade).
bool trackChanges(QSqlDatabase& db, QString* error);

// After rows went in with keys of their own (seed rows, a copied school), the
// server's automatic keys continue after the greatest; SQLite does so itself.
bool continueKeys(QSqlDatabase& db, QString* error);

// Other programs (other seats) connected to the same server database, -1 when
// it cannot be told. A database file tells the same through DatabaseLock.
int otherSessions(QSqlDatabase& server);

// How many changes the database has seen: `outside` moves when another
// program (another seat) commits a change, `own` with every write of this
// connection. On SQLite, the file's data version and the connection's change
// count; on the server, a counter every committing transaction raises, less
// the commits of this connection, and this connection's writing statements.
struct ChangeCounts {
    qint64 outside = 0;
    qint64 own = 0;
};
std::optional<ChangeCounts> changeCounts(QSqlDatabase& db);

// Inside a transaction: waits until no other seat's transaction that took the
// same lock is running, so "read the greatest number, write the next" cannot
// interleave between seats. The lock ends with the transaction. On SQLite the
// file's write lock already keeps writers apart.
bool lockForNumbering(QSqlDatabase& db, const QString& what);

// A condition: the column holds the prefix followed by exactly `digits` digits,
// compared with regard to case.
SqlStatement digitsAfter(const QSqlDatabase& db, const QString& column, const QString& prefix, int digits);

}  // namespace SqlDialect
