/*
 * Gives each test home a PostgreSQL database of its own on the cluster named by
 * VELMOR_TEST_SERVER. createDatabase copies it from a template that holds the delivered tables.
 * The template is built once, under an advisory lock, when no database of its hash-derived name
 * exists yet. createEmptyDatabase starts from template0 instead, and dropDatabase removes only
 * databases named by freshName. Every step opens its own connection through
 * withOwnServerConnection. passwordUser sets up a login role with a password and rights in one
 * database, and inTransaction reports an open transaction on an SQLite or libpq connection.
 */
#include "TestServer.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "DeliveredFiles.h"
#include "OwnConnection.h"
#include "Schema.h"
#include "ServerDatabase.h"
#include "SqlDialect.h"
#include "SqliteHandle.h"

namespace {

// Runs one statement and, on failure, puts the driver's error text into *error when a pointer is
// given. Returns whether the statement succeeded.
bool run(QSqlDatabase& db, const QString& sql, const QVariantList& params, QString* error) {
    QSqlQuery q(db);
    // The server prepares no CREATE or DROP DATABASE: those run as they are.
    bool ok = false;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        q.prepare(sql);
        for (const QVariant& p : params) q.addBindValue(p);
        ok = q.exec();
    }
    if (ok) return true;
    if (error) *error = q.lastError().text();
    return false;
}

// Database names of letters, digits and "_" only, so they need no quoting.
QString freshName() {
    // The process id keeps names apart between test programs running side by side. The counter
    // keeps them apart within one program, for example velmor_test_4242_0, then
    // velmor_test_4242_1.
    static QAtomicInt counter;
    return QStringLiteral("velmor_test_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(counter.fetchAndAddOrdered(1));
}

// The delivered tables are applied once per cluster and release, to a template
// that each test's database is copied from: a copy takes a fraction of the time
// the scripts do. The name changes with everything that goes into it.
QString templateName(bool withSeedRows) {
    // The converted schema, the server bookkeeping, the seed script and Schema::currentVersion all
    // feed the hash, so any change to one of them yields a new template name and an outdated
    // template is never reused.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(
        SqlDialect::serverDefinition(QString::fromUtf8(DeliveredFiles::read(QStringLiteral("schema.sql"))))
            .toUtf8());
    hash.addData(SqlDialect::serverBookkeeping().toUtf8());
    hash.addData(DeliveredFiles::read(QStringLiteral("seed.sql")));
    hash.addData(QByteArray::number(Schema::currentVersion));
    // Only twelve hex characters of the SHA-1 are kept. Seeded and bare templates get separate
    // names because only one of them holds the seed rows.
    return QStringLiteral("velmor_template_%1_%2")
        .arg(withSeedRows ? QStringLiteral("seeded") : QStringLiteral("bare"),
             QString::fromLatin1(hash.result().toHex().left(12)));
}

// Returns true at once when a database of that name already exists; otherwise builds it. The
// caller holds the advisory lock for this name, so two programs never build the same template at
// once.
bool ensureTemplate(QSqlDatabase& maintenance, const QString& name, bool withSeedRows, QString* error) {
    QSqlQuery q(maintenance);
    q.prepare(QStringLiteral("select 1 from pg_database where datname = ?"));
    q.addBindValue(name);
    if (!q.exec()) {
        if (error) *error = q.lastError().text();
        return false;
    }
    if (q.next()) return true;
    // Made under another name and renamed when complete, so no test copies half a template.
    const QString building = name + QStringLiteral("_building");
    // A building copy left by a run that stopped midway is dropped first. Each step runs only if
    // the one before it succeeded. The rename comes last, so the lookup above finds only finished
    // templates.
    return run(maintenance, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(building), {}, error) &&
           run(maintenance, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(building), {},
               error) &&
           withOwnServerConnection(
               ServerUri::withDatabase(TestServer::uri(), building),
               [&](QSqlDatabase& db) { return Schema::createOnServer(db, withSeedRows, error); }, error) &&
           run(maintenance, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name), {}, error);
}

}  // namespace

namespace TestServer {

QString uri() {
    return qEnvironmentVariable("VELMOR_TEST_SERVER").trimmed();
}

bool enabled() {
    return !uri().isEmpty();
}

QString createDatabase(QString* error, bool withSeedRows) {
    const QString name = freshName();
    const QString source = templateName(withSeedRows);
    const bool ok = withOwnServerConnection(
        uri(),
        [&](QSqlDatabase& db) {
            // Test programs run side by side; one of them builds the template.
            const QString lock = QStringLiteral("select pg_advisory_lock(hashtext(?))");
            // The lock is keyed on the template name, so programs that want different templates do
            // not wait for each other.
            if (!run(db, lock, {source}, error)) return false;
            const bool made =
                ensureTemplate(db, source, withSeedRows, error) &&
                run(db, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, source), {}, error);
            // The unlock runs whether or not the copy was made. It is given no error pointer, so
            // it cannot overwrite the reason a failed step left in *error.
            run(db, QStringLiteral("select pg_advisory_unlock(hashtext(?))"), {source}, nullptr);
            return made;
        },
        error);
    // The returned URI is the cluster's URI with the database part replaced by the new name; on
    // failure it is empty.
    return ok ? ServerUri::withDatabase(uri(), name) : QString();
}

QString createEmptyDatabase(QString* error) {
    const QString name = freshName();
    const bool ok = withOwnServerConnection(
        uri(),
        [&](QSqlDatabase& db) {
            // Copying template0 gives a database without any delivered tables.
            return run(db, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(name), {}, error);
        },
        error);
    return ok ? ServerUri::withDatabase(uri(), name) : QString();
}

void dropDatabase(const QString& databaseUri) {
    const QString name = ServerUri::databaseName(databaseUri);
    // Only names made by freshName are dropped, so a template or the maintenance database is never
    // removed through this call.
    if (!name.startsWith(QLatin1String("velmor_test_"))) return;
    withOwnServerConnection(
        uri(),
        [&](QSqlDatabase& db) {
            // WITH (FORCE) ends other sessions on the database so the drop is not refused by a
            // connection still open. Errors are ignored.
            return run(db, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name), {}, nullptr);
        },
        nullptr);
}

}  // namespace TestServer

namespace TestServer {

// The role is made once per cluster under its own advisory lock, and only if pg_roles lacks it.
// The grants are then made on the given database, over a connection to that database.
QString passwordUser(const QString& databaseUri) {
    const QString user = QStringLiteral("velmor_password");
    QString error;
    const bool ok = withOwnServerConnection(
        uri(),
        [&](QSqlDatabase& db) {
            // Test programs run side by side; one of them makes the user.
            return run(db, QStringLiteral("select pg_advisory_lock(hashtext('velmor_password'))"), {},
                       &error) &&
                   run(db,
                       QStringLiteral(
                           "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN "
                           "CREATE ROLE %1 LOGIN PASSWORD '%2'; END IF; END $$")
                           .arg(user, QString::fromUtf8(kPassword)),
                       {}, &error) &&
                   run(db, QStringLiteral("select pg_advisory_unlock(hashtext('velmor_password'))"), {},
                       &error);
        },
        &error);
    // Grants are attempted only when the role step succeeded; either failure is logged with
    // qWarning and gives an empty result.
    const bool granted =
        ok && withOwnServerConnection(
                  databaseUri,
                  [&](QSqlDatabase& db) {
                      return run(db,
                                 QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1; "
                                                "GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO %1; "
                                                "GRANT CREATE, USAGE ON SCHEMA public TO %1")
                                     .arg(user),
                                 {}, &error);
                  },
                  &error);
    if (!granted) {
        qWarning("%s", qPrintable(error));
        return {};
    }
    const QString withUser = ServerUri::withSetting(databaseUri, QStringLiteral("user"), user);
    // The URI for the new user is returned only when the cluster actually asks that user for a
    // password.
    return serverWantsPassword(withUser) ? withUser : QString();
}

}  // namespace TestServer

// SQLite reports autocommit off while a transaction is open. For other drivers the native handle
// is used only when the connection is open and the handle is a PGconn*. Any other case counts as
// not in a transaction.
bool inTransaction(const QSqlDatabase& db) {
    if (sqlite3* handle = sqliteHandle(db)) return sqlite3_get_autocommit(handle) == 0;
    const QVariant handle = db.driver()->handle();
    if (!db.isOpen() || qstrcmp(handle.typeName(), "PGconn*") != 0) return false;
    return PQtransactionStatus(*static_cast<PGconn* const*>(handle.data())) != PQTRANS_IDLE;
}
