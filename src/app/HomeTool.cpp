/*
 * Implements velmor-tool init and demo: HomeSetup builds a new program home, and for demo a
 * temporary SQLite connection then fills that home's database with generated trainees. init
 * --server instead creates the tables and seed rows on a server database without touching any
 * directory.
 */
#include "HomeTool.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTextStream>

#include "AppHome.h"
#include "DemoData.h"
#include "HomeSetup.h"
#include "OwnConnection.h"
#include "Schema.h"
#include "ServerDatabase.h"
#include "ToolSupport.h"

namespace {

int fillDemo(const QString& dir, int trainees) {
    // This is the database file inside the home that initHome has just made.
    const QString path = AppHome(dir).defaultDataDir() + u'/' + AppHome::databaseFileName();
    QString error;
    bool ok = false;
    {
        // A named connection keeps clear of the default one; the inner block ends db before
        // removeDatabase drops the name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo"));
        db.setDatabaseName(path);
        ok = db.open() && DemoData::fill(db, trainees, &error);
        // When open fails, fill never runs and error is still empty, so the path is reported
        // instead.
        if (!ok && error.isEmpty()) error = QStringLiteral("无法打开数据库 %1").arg(path);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("demo"));
    return ok ? 0 : toolFailure(error);
}

// The delivered tables and seed rows on an empty database of a server.
int initServer(const QString& uri) {
    QString error;
    const bool ok = withOwnServerConnection(
        uri, [&error](QSqlDatabase& db) { return Schema::createOnServer(db, true, &error); }, &error);
    if (!ok) return toolFailure(error);
    QTextStream(stdout) << "已在服务器上创建数据库: " << ServerUri::describe(uri) << Qt::endl;
    return 0;
}

}  // namespace

int runHomeTool(const QStringList& args) {
    // Checked first: the three-argument form with --server needs no directory.
    if (args.size() == 3 && args[0] == u"init" && args[1] == u"--server") return initServer(args[2]);
    const bool init = args.size() == 2 && args[0] == u"init";
    bool countOk = false;
    // N is parsed only for the exact form demo DIR --trainees N. "abc" fails toInt and "-5" fails
    // the sign check; both end in the usage text, while 0 is accepted.
    const int trainees = args.size() == 4 && args[0] == u"demo" && args[2] == u"--trainees"
                             ? args[3].toInt(&countOk)
                             : 0;
    if (!init && !(countOk && trainees >= 0)) return toolUsage();

    QElapsedTimer timer;
    timer.start();
    QString error;
    // The home is built for both forms before any demo rows are written.
    if (!HomeSetup::initHome(args[1], &error)) return toolFailure(error);
    if (!init) {
        if (const int rc = fillDemo(args[1], trainees)) return rc;
    }
    // The elapsed time covers the home setup and, for demo, the filling.
    QTextStream(stdout) << (init ? "已创建" : "已创建演示数据") << ": " << AppHome(args[1]).dir() << " ("
                        << timer.elapsed() << " ms)" << Qt::endl;
    return 0;
}
