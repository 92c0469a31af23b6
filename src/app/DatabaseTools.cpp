/*
 * Implements the backup, restore and check commands of velmor-tool, each taking its argument list
 * with the command word first and returning the code from toolUsage or toolFailure. Backup and
 * restore first require a config.ini in the home, then work through a TdmData made on that home;
 * check looks only at the named file.
 */
#include "DatabaseTools.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "AppHome.h"
#include "Backup.h"
#include "DataDm.h"
#include "Restore.h"
#include "ServerDatabase.h"
#include "ToolSupport.h"

namespace {

// A home is a directory whose config path is a regular file; a directory with that name does not
// count.
bool isHome(const QString& dir) { return QFileInfo(AppHome(dir).configPath()).isFile(); }

QString notAHome(const QString& dir) { return QStringLiteral("不是程序目录（没有 config.ini）：%1").arg(dir); }

}  // namespace

int runBackupTool(const QStringList& args) {
    // args[0] is the command word, args[1] the home, and args[2] the optional target folder.
    if (args.size() != 2 && args.size() != 3) return toolUsage();
    if (!isHome(args[1])) return toolFailure(notAHome(args[1]));
    TdmData dm{AppHome(args[1])};
    QString error;
    if (!dm.open(&error)) return toolFailure(error);
    // A relative DIR is resolved against the current directory; otherwise the folder comes from
    // the database, which may be empty.
    const QString folder = args.size() == 3 ? QDir::current().absoluteFilePath(args[2]) : Backup::backupFolder(dm);
    if (folder.isEmpty()) return toolFailure(QStringLiteral("没有设置备份目录"));
    if (!QDir().mkpath(folder)) return toolFailure(QStringLiteral("目录%1 创建失败,请检测路径是否合法!").arg(folder));
    // Nobody is there to ask about overwriting: a second backup of the day gets its own name.
    const QDateTime now = QDateTime::currentDateTime();
    QString target = Backup::backupFilePath(folder, now.date());
    // If the day's name is taken, the timed name is used; if that exists too, the command fails
    // instead of overwriting.
    if (QFileInfo::exists(target)) target = Backup::timedBackupFilePath(folder, now);
    if (QFileInfo::exists(target)) return toolFailure(QStringLiteral("备份文件已经存在：%1").arg(target));
    if (!Backup::copyDatabase(dm.database(), target, &error))
        return toolFailure(QStringLiteral("数据备份失败！") + error);
    // Only the path goes to stdout, so a script can capture the file written.
    QTextStream(stdout) << QDir::toNativeSeparators(target) << Qt::endl;
    return 0;
}

int runRestoreTool(const QStringList& args) {
    if (args.size() != 3) return toolUsage();
    if (!isHome(args[1])) return toolFailure(notAHome(args[1]));
    TdmData dm{AppHome(args[1])};
    const QString source = QDir::current().absoluteFilePath(args[2]);
    const bool server = dm.usesServer();
    const QString database = server ? ServerUri::describe(dm.serverUri()) : dm.databasePath();
    // The records a restore replaces on a server are kept in the school's backup folder.
    QString keptFolder;
    // For a server, the folder is read through a short-lived open; if that fails or the folder is
    // unset, the home's "backup" folder is used.
    if (server && dm.open()) keptFolder = Backup::backupFolder(dm);
    if (keptFolder.isEmpty()) keptFolder = Backup::resolveFolder(dm.home(), QStringLiteral("backup"));
    // Closed before restoring so this program's own connection does not hold the database being
    // replaced.
    dm.close();
    const Restore::Result result = server ? Restore::restoreIntoServer(dm.serverUri(), source, keptFolder)
                                          : Restore::restoreDatabase(database, source);
    switch (result.outcome) {
        case Restore::Result::InUse:
            return toolFailure(QStringLiteral("数据库正在被使用！请确定已关闭其它使用该数据库程序！"));
        case Restore::Result::Failed: return toolFailure(QStringLiteral("恢复失败！") + result.error);
        case Restore::Result::Restored: break;
    }
    QTextStream out(stdout);
    out << "已恢复: " << QDir::toNativeSeparators(database) << Qt::endl;
    // keptFile is empty when the restore kept nothing, and then no line is printed.
    if (!result.keptFile.isEmpty()) out << "原来的数据库已保留为: " << QDir::toNativeSeparators(result.keptFile) << Qt::endl;
    return 0;
}

int runCheckTool(const QStringList& args) {
    if (args.size() != 2) return toolUsage();
    // An empty text means the file passed every check.
    const QString problem = Restore::checkFile(args[1]);
    if (!problem.isEmpty()) return toolFailure(problem);
    QTextStream(stdout) << "正常: " << args[1] << " 是本软件的完好数据库" << Qt::endl;
    return 0;
}
