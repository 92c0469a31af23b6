#include "BusyBackup.h"

#include "Backup.h"
#include "BusyWork.h"
#include "DataDm.h"

bool backupWithProgress(QWidget* parent, TdmData& dm, const QString& target, QString* error) {
    const QString database = dm.databasePath();
    return runBusy(parent, QStringLiteral("正在备份数据，请稍候..."),
                   [&] { return Backup::copyDatabaseFile(database, target, error); });
}
