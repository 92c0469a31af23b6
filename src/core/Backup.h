#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class AppHome;
class TdmData;
struct sqlite3;

// Safety copies of the database: consistent copies of the open database taken
// with SQLite's online backup, written to a temporary file and renamed into
// place, so a failed copy never leaves a half-written backup file.
namespace Backup {

// Automatic backup mode from config / ibak: 0 never, 1 at every close,
// 2 on Mondays, 3 on the first day of the month.
bool offeredAtClose(int mode, const QDate& today);

// <folder>/dp<yyyyMMdd>.back
QString backupFilePath(const QString& folder, const QDate& day);

// A backup that must not stand in for the day's file: <folder>/dp<yyyyMMdd>-<hhmmss><tag>.back.
QString timedBackupFilePath(const QString& folder, const QDateTime& when, const QString& tag = {});

// How far a copy is, in thousandths of the database's pages, told from the thread that copies.
using CopyProgress = std::function<void(int permille)>;

// Writes a complete copy of the open SQLite database into file (replacing what
// is there), a thousand pages at a time; on failure the file is removed again.
bool writeCopy(sqlite3* source, const QString& file, QString* error, const CopyProgress& progress = {});

// Copies the open database onto target (replacing it only when the copy is complete).
// A server database is copied into a database file of the same schema, so a
// backup is always one file that any PC can restore.
bool copyDatabase(QSqlDatabase db, const QString& target, QString* error, const CopyProgress& progress = {});

// Writes the school's records of the open database (of any kind) into a new
// database file at target, table by table, replacing target only when complete.
bool writeFileCopy(QSqlDatabase source, const QString& target, QString* error, const CopyProgress& progress = {});
// The same from a connection of its own to the file at sourcePath, so it may
// run on a worker thread while the program's connection waits.
bool copyDatabaseFile(const QString& sourcePath, const QString& target, QString* error,
                      const CopyProgress& progress = {});

// The backup folder of SysInfo.F_BakPath; a relative folder (the delivered
// "backup") lies in the program home, so a copied or moved home backs up into
// itself. Blank when none is set.
QString backupFolder(TdmData& dm);
// A backup folder as typed or stored, resolved as backupFolder() resolves it.
QString resolveFolder(const AppHome& home, const QString& folder);

// Asks, when the folder is missing, to create it; false (after the message) when it is not there in the end.
// The message of a failed creation is "目录" + folder + failedText.
bool ensureFolder(const QString& folder,
                  const QString& failedText = QStringLiteral(" 创建失败,请检测路径是否合法!"));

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
