#include "BusyBackup.h"

#include "Backup.h"
#include "BusyWork.h"
#include "DataDm.h"
#include "Helpers.h"

bool backupWithProgress(QWidget* parent, TdmData& dm, const QString& target, QString* error) {
    const QString database = dm.databasePath();
    return runBusy(parent, QStringLiteral("正在备份数据，请稍候..."), 1000, [&](const BusyProgress& progress) {
        return Backup::copyDatabaseFile(database, target, error, progress);
    });
}

bool compactWithProgress(QWidget* parent, const QString& database) {
    return runBusy(parent, QStringLiteral("正在压缩数据库，请稍候..."), 1000,
                   [&](const BusyProgress& progress) { return CompactDatabase(database, progress); });
}
