#include "Connection.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "Backup.h"
#include "DataDm.h"
#include "MessageService.h"
#include "Restore.h"
#include "SqliteHandle.h"

namespace {

// SQLite writes a journal file beside the database before it changes anything,
// so in a folder that can only be read the records open and show, but every save fails.
bool canSaveInDatabaseFolder(TdmData& dm) {
    sqlite3* handle = sqliteHandle(dm.database());
    if (handle && sqlite3_db_readonly(handle, "main") == 1) return false;
    QTemporaryFile probe(QDir(dm.databaseDir()).filePath(QStringLiteral(".velmor-probe-XXXXXX")));
    return probe.open();
}

void checkAtStart(TdmData& dm, const ConnectionHooks& hooks) {
    Backup::removeLeftovers(Backup::backupFolder(dm));
    Restore::removeLeftovers(dm.databasePath());
    if (canSaveInDatabaseFolder(dm)) return;
    hooks.hideSplash();
    ShowMess(QStringLiteral("数据库所在的文件夹只能读取，不能写入：\n%1\n\n"
                            "现在可以查看档案记录，但新增、修改和删除都无法保存。"
                            "请检查该文件夹的写入权限，或连接到可以写入的数据库文件夹。")
                 .arg(QDir::toNativeSeparators(dm.databaseDir())),
             MessageService::Warning);
    hooks.showSplash();
}

}  // namespace

bool connectWithRecovery(TdmData& dm, const ConnectionHooks& hooks) {
    for (;;) {
        dm.config().reload();
        hooks.status(QStringLiteral("正在连接数据库 ....."));
        if (dm.open()) {
            checkAtStart(dm, hooks);
            hooks.status(QStringLiteral("连接成功，正在登录 ..."));
            return true;
        }
        hooks.hideSplash();
        const QString chosen = messageService().chooseOpenFile(QStringLiteral("连接网络数据库"), dm.home().dir(),
                                                               QStringLiteral("SQLite数据库 (*.db)"));
        if (chosen.isEmpty()) return false;
        const QString folder = QFileInfo(chosen).absolutePath() + u'/';
        if (!dm.config().writeString(QStringLiteral("config"), QStringLiteral("ds"), folder))
            ShowMess(QStringLiteral("无法写入配置文件：") + dm.config().path(), 3);
        hooks.showSplash();
    }
}
