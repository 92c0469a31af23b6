#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

class AppHome;
class TdmData;

// Safety copies of the database: consistent copies of the open database taken
// with SQLite's online backup, written to a temporary file and renamed into
// place, so a failed copy never leaves a half-written backup file.
namespace Backup {

// Automatic backup mode from config / ibak: 0 never, 1 at every close,
// 2 on Mondays, 3 on the first day of the month.
bool offeredAtClose(int mode, const QDate& today);

// <folder>/dp<yyyyMMdd>.back
QString backupFilePath(const QString& folder, const QDate& day);

// Copies the open database onto target (replacing it only when the copy is complete).
bool copyDatabase(QSqlDatabase db, const QString& target, QString* error);

// The backup folder of SysInfo.F_BakPath; a relative folder (the delivered
// "backup") lies in the program home, so a copied or moved home backs up into
// itself. Blank when none is set.
QString backupFolder(TdmData& dm);
// A backup folder as typed or stored, resolved as backupFolder() resolves it.
QString resolveFolder(const AppHome& home, const QString& folder);

// Asks, when the folder is missing, to create it; false (after the message) when it is not there in the end.
bool ensureFolder(const QString& folder);

// Removes the partial copies that backups cut short (the program killed or the
// machine switched off midway) left in the folder; every other file stays.
void removeLeftovers(const QString& folder);

// The backup taken when the program closes, after the user agreed: into
// SysInfo.F_BakPath, at most one file a day (an existing file of the day is kept).
// Returns true when a backup file of today exists afterwards.
bool backupAtClose(TdmData& dm, const QDate& today);

// The whole close-time step: asks the question when the mode offers a backup and runs it on yes.
void offerBackupAtClose(TdmData& dm, int mode, const QDate& today);

}  // namespace Backup
