/*
 * Opens the configured database at start-up and lets the user recover when it cannot be opened.
 * connectWithRecovery() loops: it reloads the config and tries dm.open(). When a server fails, it
 * first asks for a password; otherwise it lets the user choose a file folder or server address,
 * which storeDatabaseLocation() writes to the config before the next try. After a successful open,
 * checkAtStart() removes backup and restore leftovers and warns when the database folder cannot be
 * written. The hooks hide the splash window around each dialog and show it again afterwards.
 */
#include "Connection.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "Backup.h"
#include "DataDm.h"
#include "MessageService.h"
#include "Restore.h"
#include "ServerDatabase.h"
#include "SqliteHandle.h"

namespace {

const QString kRecoveryTitle = QStringLiteral("连接网络数据库");
const QString kFileFilter = QStringLiteral("SQLite数据库 (*.db)");

// SQLite writes a journal file beside the database before it changes anything,
// so in a folder that can only be read the records open and show, but every save fails.
bool canSaveInDatabaseFolder(TdmData& dm) {
    sqlite3* handle = sqliteHandle(dm.database());
    // A connection SQLite already opened read-only cannot save, whatever the folder allows.
    if (handle && sqlite3_db_readonly(handle, "main") == 1) return false;
    // The probe tests creating a file where the journal would go, and QTemporaryFile deletes it
    // again when it goes out of scope.
    QTemporaryFile probe(QDir(dm.databaseDir()).filePath(QStringLiteral(".velmor-probe-XXXXXX")));
    return probe.open();
}

void checkAtStart(TdmData& dm, const ConnectionHooks& hooks) {
    Backup::removeLeftovers(Backup::backupFolder(dm));
    Restore::removeLeftovers(dm.databasePath());
    // Server connections and writable folders need no warning.
    if (dm.usesServer() || canSaveInDatabaseFolder(dm)) return;
    hooks.hideSplash();
    ShowMess(QStringLiteral("数据库所在的文件夹只能读取，不能写入：\n%1\n\n"
                            "现在可以查看档案记录，但新增、修改和删除都无法保存。"
                            "请检查该文件夹的写入权限，或连接到可以写入的数据库文件夹。")
                 .arg(QDir::toNativeSeparators(dm.databaseDir())),
             MessageService::Warning);
    hooks.showSplash();
}

// When the server asks for a password that libpq's files do not hold, the seat
// types it; it is kept in memory for this run only. False when nothing was typed.
bool askServerPassword(TdmData& dm, const ConnectionHooks& hooks, bool again) {
    const QString uri = dm.serverUri();
    // A server that wants no password returns false, so the caller falls through to the location
    // chooser.
    if (!serverWantsPassword(uri)) return false;
    hooks.hideSplash();
    const QString label = again ? QStringLiteral("密码不正确。请重新输入数据库服务器 %1 的密码：")
                                : QStringLiteral("请输入数据库服务器 %1 的密码：");
    const std::optional<QString> password = messageService().askText(
        QStringLiteral("连接数据库服务器"), label.arg(ServerUri::describe(uri)), true);
    hooks.showSplash();
    // Cancelling or typing nothing both count as no password.
    if (!password || password->isEmpty()) return false;
    rememberServerPassword(uri, *password);
    return true;
}

}  // namespace

bool storeDatabaseLocation(IniFile& config, const DatabaseLocation& chosen) {
    const QString section = QStringLiteral("config");
    if (chosen.kind == DatabaseLocation::Server) {
        QString problem;
        if (!ServerUri::isReadable(chosen.location, &problem)) {
            ShowMess(QStringLiteral("数据库服务器地址无法识别：") + problem, MessageService::Warning);
            return false;
        }
        if (ServerUri::hasPassword(chosen.location)) {
            ShowMess(QStringLiteral("数据库服务器地址中不能含有密码：配置文件不保存明文密码。\n"
                                    "请把密码保存在 ~/.pgpass 文件中，或在连接时输入。"),
                     MessageService::Warning);
            return false;
        }
        // Choosing a server writes only the server key; the stored folder stays as it was.
        if (config.writeString(section, QStringLiteral("server"), chosen.location)) return true;
    } else {
        // Only the folder is kept; the program looks for its own file name there.
        const QString folder = QFileInfo(chosen.location).absolutePath() + u'/';
        // The server key is blanked together with the folder.
        if (config.writeString(section, QStringLiteral("ds"), folder) &&
            config.writeString(section, QStringLiteral("server"), QString()))
            return true;
    }
    // This is reached when any config write fails.
    ShowMess(QStringLiteral("无法写入配置文件：") + config.path(), MessageService::Error);
    return false;
}

std::optional<DatabaseLocation> chooseDatabaseLocation(TdmData& dm, const QString& serverProblem) {
    return messageService().chooseDatabase(kRecoveryTitle, dm.home().dir(), kFileFilter, dm.serverUri(),
                                           serverProblem);
}

bool connectWithRecovery(TdmData& dm, const ConnectionHooks& hooks) {
    // After the first typed password, a further prompt says that password was wrong.
    bool passwordTyped = false;
    for (;;) {
        // Reloading picks up the location stored at the end of the previous round.
        dm.config().reload();
        hooks.status(QStringLiteral("正在连接数据库 ....."));
        QString reason;
        if (dm.open(&reason)) {
            checkAtStart(dm, hooks);
            hooks.status(QStringLiteral("连接成功，正在登录 ..."));
            return true;
        }
        if (dm.usesServer() && askServerPassword(dm, hooks, passwordTyped)) {
            passwordTyped = true;
            continue;
        }
        hooks.hideSplash();
        const std::optional<DatabaseLocation> chosen =
            chooseDatabaseLocation(dm, dm.usesServer() ? reason : QString());
        if (!chosen) return false;
        // The result is not checked: a refused address has already shown its message, and the loop
        // retries the old settings and reopens the chooser.
        storeDatabaseLocation(dm.config(), *chosen);
        hooks.showSplash();
    }
}
