/*
 * Runs backup and compaction under runBusy, so a busy box with the given text covers the parent
 * while the work runs. Backup picks a server copy or a file copy from the data module's address.
 */
#include "BusyBackup.h"

#include "Backup.h"
#include "BusyWork.h"
#include "DataDm.h"
#include "Helpers.h"
#include "OwnConnection.h"

bool backupWithProgress(QWidget* parent, TdmData& dm, const QString& target, QString* error) {
    // The address is read once, before runBusy starts the work.
    const DatabaseAddress address = dm.address();
    return runBusy(parent, QStringLiteral("正在备份数据，请稍候..."), 1000, [&](const BusyProgress& progress) {
        // A server database is backed up as a database file any PC can restore.
        if (!address.serverUri.isEmpty())
            return withOwnServerConnection(
                address.serverUri,
                [&](QSqlDatabase& db) { return Backup::writeFileCopy(db, target, error, progress); }, error);
        // A file database is copied file to file.
        return Backup::copyDatabaseFile(address.filePath, target, error, progress);
    });
}

bool compactWithProgress(QWidget* parent, const DatabaseAddress& database) {
    return runBusy(parent, QStringLiteral("正在压缩数据库，请稍候..."), 1000,
                   [&](const BusyProgress& progress) { return CompactDatabase(database, progress); });
}
