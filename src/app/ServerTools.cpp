/*
 * Implements velmor-tool migrate and export-file, both working on a server through a connection of
 * their own made by onServer. Each shows progress as whole percents on stderr and then prints the
 * row count of every school table. migrate rewrites config.ini only after the copy has succeeded,
 * and export-file refuses a server whose schema version differs from the program's.
 */
#include "ServerTools.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTextStream>

#include "AppHome.h"
#include "Backup.h"
#include "DataDm.h"
#include "OwnConnection.h"
#include "Schema.h"
#include "SchoolCopy.h"
#include "ServerDatabase.h"
#include "SqlDialect.h"
#include "ToolSupport.h"

namespace {

// Runs work on a connection of its own to the server database.
int onServer(const QString& uri, const std::function<int(QSqlDatabase&)>& work) {
    int rc = 0;
    QString error;
    // The callback always returns true, so a false from withOwnServerConnection means the
    // connection itself failed; the work's own exit code comes back through rc.
    if (!withOwnServerConnection(uri, [&](QSqlDatabase& server) { return (rc = work(server)), true; }, &error))
        return toolFailure(QStringLiteral("无法连接服务器数据库 %1：%2").arg(ServerUri::describe(uri), error));
    return rc;
}

// The rows of every school table, one line each, so the office sees what moved.
void printCounts(QSqlDatabase& db) {
    QTextStream out(stdout);
    for (const QString& table : SchoolCopy::schoolTables(db)) out << "  " << table << ": " << SchoolCopy::rowCount(db, table) << Qt::endl;
}

// Progress on the terminal in whole percents.
SchoolCopy::Progress percentOnTerminal() {
    // shown starts at -1 so the first call prints 0%; per-mille calls of 437 and 439 both give 43,
    // so the second prints nothing.
    return [shown = -1](int permille) mutable {
        if (permille / 10 == shown) return;
        shown = permille / 10;
        // "\r" rewrites the same line and a newline follows only at 100; it uses stderr, so stdout
        // keeps just the results.
        QTextStream(stderr) << "\r" << shown << "%" << (shown == 100 ? "\n" : "") << Qt::flush;
    };
}

}  // namespace

int runMigrateTool(const QStringList& args) {
    if (args.size() != 4 || args[2] != u"--to-server") return toolUsage();
    const QString homeDir = args[1], uri = args[3];
    const AppHome home(homeDir);
    if (!QFileInfo(home.configPath()).isFile())
        return toolFailure(QStringLiteral("不是程序目录（没有 config.ini）：%1").arg(homeDir));
    TdmData dm{home};
    QString error;
    if (!dm.open(&error)) return toolFailure(error);
    QSqlDatabase file = dm.database();
    // A home whose config already points at a server opens a server connection here, so it is
    // refused.
    if (isServer(file)) return toolFailure(QStringLiteral("这个学校的数据库已经在服务器上"));

    const int rc = onServer(uri, [&](QSqlDatabase& server) {
        QString why;
        if (!SchoolCopy::moveToEmptyServer(file, server, &why, percentOnTerminal()))
            return toolFailure(QStringLiteral("迁移失败，服务器数据库没有任何改动：") + why);
        QTextStream(stdout) << "已迁移到服务器 " << ServerUri::describe(uri) << ":" << Qt::endl;
        printCounts(server);
        return 0;
    });
    // Stops before touching config.ini when the copy or the connection failed.
    if (rc != 0) return rc;
    // Failing here leaves the records on the server but the home still on the file, and the
    // message says so.
    if (!dm.config().writeString(QStringLiteral("config"), QStringLiteral("server"), uri))
        return toolFailure(QStringLiteral("记录已迁移，但无法写入 config.ini：%1").arg(home.configPath()));
    QTextStream(stdout) << "config.ini 已改为使用服务器；原数据库文件保留在 " << QDir::toNativeSeparators(dm.databasePath())
                        << Qt::endl;
    return 0;
}

int runExportFileTool(const QStringList& args) {
    if (args.size() != 3) return toolUsage();
    const QString uri = args[1], target = QDir::current().absoluteFilePath(args[2]);
    // Checked before connecting so an existing file is never overwritten.
    if (QFileInfo::exists(target)) return toolFailure(QStringLiteral("文件已经存在，没有覆盖：%1").arg(target));
    return onServer(uri, [&](QSqlDatabase& server) {
        const int version = SqlDialect::schemaVersion(server);
        // Only an exact match passes; both older and newer server schemas are refused.
        if (version != Schema::currentVersion)
            return toolFailure(QStringLiteral("服务器数据库的版本是 %1，本程序是 %2：请先用本程序打开一次该数据库")
                                   .arg(version)
                                   .arg(Schema::currentVersion));
        QString error;
        if (!Backup::writeFileCopy(server, target, &error, percentOnTerminal()))
            return toolFailure(QStringLiteral("导出失败：") + error);
        QTextStream(stdout) << QDir::toNativeSeparators(target) << Qt::endl;
        printCounts(server);
        return 0;
    });
}
