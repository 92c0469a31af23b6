// velmor-bench: figures of the parts whose speed a school notices, on a demo
// database it builds (--trainees N) or on a school's file (--db PATH); with --server URI the list
// and statistics cases run on a copy of it on a PostgreSQL server instead, beside psql.
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

#include "AppHome.h"
#include "BenchSupport.h"
#include "DemoData.h"
#include "HomeSetup.h"
#include "SchoolCopy.h"
#include "ServerDatabase.h"

namespace {

// The cases a school with several seats feels on its server, on a copy of the
// school moved into a scratch database there, beside psql on the same statements.
int runOnServer(const BenchContext& file, const QString& uri, const QString& only) {
    // The name is built from the process id, so it holds only letters, digits and underscores. For
    // example, pid 4321 gives velmor_bench_4321, and two benches on the same server get different
    // scratch databases.
    const QString name = QStringLiteral("velmor_bench_%1").arg(QCoreApplication::applicationPid());
    // serverUri names the scratch database, while uri itself stays on the database the admin
    // connection uses to create and drop it.
    const QString serverUri = ServerUri::withDatabase(uri, name);
    // These are two connection names: admin stays on the server's original database and school
    // works in the scratch one.
    const QString admin = QStringLiteral("bench-admin"), school = QStringLiteral("bench-school");
    QString error;
    if (!openServerDatabase(uri, admin, &error)) return fail(error);
    // A database name is no value: made here of digits, it cannot be bound as one.
    if (!QSqlQuery(QSqlDatabase::database(admin)).exec(QStringLiteral("create database ") + name))
        return fail(QStringLiteral("cannot create the scratch database ") + name);
    // rc holds the first nonzero code; once it is set, the remaining cases are skipped, but the
    // scratch database is still dropped below.
    int rc = 0;
    {
        if (!openServerDatabase(serverUri, school, &error)) return fail(error);
        // The handle lives inside the braces so it is gone before removeDatabase, which would
        // otherwise find the connection still in use.
        QSqlDatabase server = QSqlDatabase::database(school);
        // The whole move is timed, and its time is reported even when it fails; a failure sets rc,
        // so no case runs afterwards.
        const double ms = millisecondsOf([&] {
            if (!SchoolCopy::moveToEmptyServer(file.db, server, &error)) rc = fail(error);
        });
        report("server.migrate_ms", ms, "ms");
        // The path, scratch dir and run count are the file's; the connection is the server's, and
        // the URI fills the field the file context leaves empty.
        const BenchContext ctx{server, file.dbPath, file.scratchDir, file.runs, serverUri};
        const std::pair<const char*, int (*)(const BenchContext&)> cases[] = {
            {"mainlist", runMainListCase}, {"listwindow", runListWindowCase}, {"statistics", runStatisticsCase}};
        for (const auto& [caseName, run] : cases)
            if (rc == 0 && (only.isEmpty() || only == QLatin1String(caseName))) rc = run(ctx);
        server.close();
    }
    QSqlDatabase::removeDatabase(school);
    // WITH (FORCE) lets PostgreSQL drop the database even if other sessions are still connected to
    // it; the result is not checked, and the cases' rc is returned either way.
    QSqlQuery(QSqlDatabase::database(admin)).exec(QStringLiteral("drop database if exists ") + name + QStringLiteral(" with (force)"));
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    // Offscreen becomes the default so the bench runs without a display; a platform that is
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Velmor performance figures"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("db"), QStringLiteral("Existing database file."), QStringLiteral("path")});
    parser.addOption({QStringLiteral("trainees"), QStringLiteral("Build a demo database with N trainees."),
                      QStringLiteral("N"), QStringLiteral("100000")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Runs per case (default 5)."), QStringLiteral("R"),
                      QStringLiteral("5")});
    parser.addOption({QStringLiteral("server"),
                      QStringLiteral("Also run the list and statistics cases on a copy of the database on this PostgreSQL server "
                                     "(a libpq URI; a scratch database is made there and dropped)."),
                      QStringLiteral("uri")});
    parser.addOption({QStringLiteral("case"), QStringLiteral("Run only this case: grid, report, mainlist, currentreport, listwindow, statistics, backup, "
                                      "import, scale or deadline."),
                      QStringLiteral("name")});
    parser.process(app);
    // runs is never below 1: "0", a negative number or non-numeric text (toInt gives 0) all give 1
    // run.
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    // Removed with its contents when main returns normally; it holds the demo home and the cases'
    // scratch files.
    QTemporaryDir scratch;
    QString dbPath = parser.value(QStringLiteral("db"));
    if (dbPath.isEmpty()) {
        QString error;
        // Without --db, a fresh home is made in the scratch dir and its default database file is
        // used.
        if (!HomeSetup::initHome(scratch.path(), &error)) return fail(error);
        dbPath = AppHome(scratch.path()).defaultDataDir() + QStringLiteral("/") + AppHome::databaseFileName();
    }
    // Checked first because the SQLite driver would create an empty file at a missing path.
    if (!QFile::exists(dbPath)) return fail(QStringLiteral("no database at ") + dbPath);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(dbPath);
    if (!db.open()) return fail(db.lastError().text());
    // Demo rows go only into the freshly made home, never into a school's file given with --db.
    if (parser.value(QStringLiteral("db")).isEmpty()) {
        const int trainees = parser.value(QStringLiteral("trainees")).toInt();
        QString error;
        const double ms = millisecondsOf([&] {
            // std::exit ends the process with fail's code straight from inside the timed lambda,
            // so no figure is reported for it.
            if (!DemoData::fill(db, trainees, &error)) std::exit(fail(error));
        });
        report("demo.build_ms", ms, "ms");
    }

    const QString only = parser.value(QStringLiteral("case"));
    // With --server, only the server cases run; the local file is just the source of the move.
    if (parser.isSet(QStringLiteral("server")))
        return runOnServer(BenchContext{db, dbPath, scratch.path(), runs, {}}, parser.value(QStringLiteral("server")), only);
    const BenchContext ctx{db, dbPath, scratch.path(), runs, {}};
    const std::pair<const char*, int (*)(const BenchContext&)> cases[] = {
        {"grid", runGridCase}, {"report", runReportCase}, {"mainlist", runMainListCase},
        {"currentreport", runCurrentReportCase}, {"listwindow", runListWindowCase},
        {"statistics", runStatisticsCase}, {"backup", runBackupCase},
        {"import", runImportCase}, {"scale", runScaleCase}, {"deadline", runDeadlineCase}};
    // Cases run in the listed order; the first nonzero code stops the rest and becomes the exit
    // code.
    for (const auto& [name, run] : cases)
        if (only.isEmpty() || only == QLatin1String(name))
            if (const int rc = run(ctx)) return rc;
    return 0;
}
