/*
 * Makes and tidies the backup copies of the program's database. A local SQLite connection is
 * copied with SQLite's online backup into a partial file from partFilePath(), and moveIntoPlace()
 * renames it over the target only once the copy has succeeded. A server connection is rebuilt
 * instead as a new database file, table by table, through Schema and SchoolCopy. At close,
 * offerBackupAtClose() checks the mode, asks the user, and then runs backupAtClose(), which
 * resolves and creates the folder before copying. removeLeftovers() deletes partial files that
 * interrupted copies left behind, and progress is reported in thousandths of pages.
 */
#include "Backup.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "DataDm.h"
#include "FileReplace.h"
#include "MessageService.h"
#include "OwnConnection.h"
#include "Schema.h"
#include "ServerDatabase.h"
#include "SchoolCopy.h"
#include "SqliteHandle.h"

namespace Backup {

// Any mode outside 1-3 offers nothing, including 0 and any unexpected stored value.
bool offeredAtClose(int mode, const QDate& today) {
    switch (mode) {
        case 1: return true;
        case 2: return today.dayOfWeek() == Qt::Monday;
        case 3: return today.day() == 1;
        default: return false;
    }
}

// There is one name per day, so backupAtClose() can tell that a day's copy already exists from
// this path alone.
QString backupFilePath(const QString& folder, const QDate& day) {
    return QDir(folder).filePath(QStringLiteral("dp") + day.toString(QStringLiteral("yyyyMMdd")) +
                                 QStringLiteral(".back"));
}

// removeLeftovers() recognises this name's partial file only while the tag holds no '.'.
QString timedBackupFilePath(const QString& folder, const QDateTime& when, const QString& tag) {
    return QDir(folder).filePath(QStringLiteral("dp") + when.toString(QStringLiteral("yyyyMMdd-hhmmss")) + tag +
                                 QStringLiteral(".back"));
}

bool writeCopy(sqlite3* source, const QString& file, QString* error, const CopyProgress& progress) {
    // Any old file is removed first, so the open below creates a fresh database and a stale
    // non-database file cannot make it fail.
    QFile::remove(file);
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &dest,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // Only the "main" database is copied onto the destination's "main"; attached databases are
        // not copied.
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
        // Each step copies 1024 pages, and the loop ends on any code other than SQLITE_OK, so BUSY
        // or LOCKED count as failure. For example, with 3000 pages and 1976 remaining after the
        // first step, progress reports 1000*1024/3000 = 341.
        if (backup) {
            // In steps, as the sqlite3 shell copies, so the office sees it move.
            while ((rc = sqlite3_backup_step(backup, 1024)) == SQLITE_OK)
                if (const int pages = sqlite3_backup_pagecount(backup); progress && pages > 0)
                    progress(int(1000LL * (pages - sqlite3_backup_remaining(backup)) / pages));
            if (rc == SQLITE_DONE && progress) progress(1000);
            // The backup must always be finished to release it. Its code replaces rc only when the
            // steps completed, so an earlier step error remains the reported cause.
            const int finish = sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE) rc = finish;
        } else {
            // When init fails, SQLite records the reason on the destination handle.
            rc = sqlite3_errcode(dest);
        }
    }
    // sqlite3_open_v2 normally returns a handle even when it fails, so that handle's message is
    // preferred; sqlite3_errstr is used only when no handle exists.
    if (rc != SQLITE_OK && error) *error = QString::fromUtf8(dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc));
    // Closing a null handle is harmless in SQLite. A failed close turns an otherwise good copy
    // into a failure.
    if (sqlite3_close(dest) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_ERROR;
    // On any failure the file is deleted, so no half copy remains under this name.
    if (rc != SQLITE_OK) QFile::remove(file);
    return rc == SQLITE_OK;
}

bool copyDatabase(QSqlDatabase db, const QString& target, QString* error, const CopyProgress& progress) {
    // The online backup needs a SQLite handle, so server connections take the table-by-table path.
    if (isServer(db)) return writeFileCopy(db, target, error, progress);
    sqlite3* source = sqliteHandle(db);
    if (!source) {
        if (error) *error = QStringLiteral("数据库未连接");
        return false;
    }
    // The && short-circuits, so a failed copy never replaces the target.
    const QString temp = partFilePath(target);
    return writeCopy(source, temp, error, progress) && moveIntoPlace(temp, target, error);
}

bool writeFileCopy(QSqlDatabase source, const QString& target, QString* error, const CopyProgress& progress) {
    const QString temp = partFilePath(target);
    // The stale partial file is deleted first so createDatabase() starts from nothing.
    QFile::remove(temp);
    // The new file gets the current schema through upgrade() before the tables are copied. The
    // copy runs on a connection of the file's own, and any failure removes the partial file and
    // leaves the target untouched.
    const bool written = Schema::createDatabase(temp, error) &&
                         withOwnConnection(
                             temp,
                             [&](QSqlDatabase& file) {
                                 return Schema::upgrade(file, error) &&
                                        SchoolCopy::replaceTables(source, file, error, progress);
                             },
                             error);
    if (!written) {
        QFile::remove(temp);
        return false;
    }
    return moveIntoPlace(temp, target, error);
}

bool copyDatabaseFile(const QString& sourcePath, const QString& target, QString* error, const CopyProgress& progress) {
    sqlite3* source = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(sourcePath).constData(), &source, SQLITE_OPEN_READONLY, nullptr) ==
              SQLITE_OK;
    if (ok) {
        // The read-only connection waits up to 5000 ms on a lock held by another connection before
        // the copy ends with SQLITE_BUSY.
        sqlite3_busy_timeout(source, 5000);
        const QString temp = partFilePath(target);
        ok = writeCopy(source, temp, error, progress) && moveIntoPlace(temp, target, error);
    } else if (error) {
        *error = QString::fromUtf8(sqlite3_errmsg(source));
    }
    // The handle is closed even when the open failed, because SQLite may have set it anyway.
    sqlite3_close(source);
    return ok;
}

bool ensureFolder(const QString& folder, const QString& failedText) {
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return true;
    // Only the answer 1 to the question goes on; any other answer returns false without a message.
    if (ShowMess(QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！"), 1) != 1) return false;
    // A blank folder is still asked about, then ends here with the failure message because there
    // is nothing to create.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        ShowMess(QStringLiteral("目录") + folder + failedText, 3);
        return false;
    }
    return true;
}

QString backupFolder(TdmData& dm) {
    return resolveFolder(dm.home(), dm.QueryText(QStringLiteral("select F_BakPath from SysInfo")));
}

// For example, " backup " is trimmed to "backup", which is relative, so it becomes the cleaned
// path of home.dir() + "/backup". An absolute folder is only trimmed, and blank stays blank.
QString resolveFolder(const AppHome& home, const QString& folder) {
    const QString typed = folder.trimmed();
    if (typed.isEmpty() || QDir::isAbsolutePath(typed)) return typed;
    return QDir::cleanPath(QDir(home.dir()).absoluteFilePath(typed));
}

void removeLeftovers(const QString& folder) {
    if (folder.isEmpty()) return;
    // The partial names of backupFilePath() and timedBackupFilePath(): a copy cut
    // short before it was renamed into place.
    static const QRegularExpression own(QStringLiteral("^dp(\\d{8})(-\\d{6}[^.]*)?\\.back\\.part$"));
    // The wildcard narrows the listing; the pattern then checks the exact shape. An eight-digit
    // group that is no calendar day, such as month 13, is kept.
    for (const QFileInfo& entry : QDir(folder).entryInfoList({QStringLiteral("dp*.back.part")}, QDir::Files)) {
        const QRegularExpressionMatch m = own.match(entry.fileName());
        if (m.hasMatch() && QDate::fromString(m.captured(1), QStringLiteral("yyyyMMdd")).isValid())
            QFile::remove(entry.filePath());
    }
}

bool backupAtClose(TdmData& dm, const QDate& today) {
    const QString folder = backupFolder(dm);
    if (!ensureFolder(folder)) return false;
    const QString target = backupFilePath(folder, today);
    // An existing copy of the day is kept and counts as success, which limits backups to one file
    // a day.
    if (QFileInfo::exists(target)) return true;
    QString error;
    // The error text is collected, but the user sees only the general failure message.
    if (!copyDatabase(dm.database(), target, &error)) {
        ShowMess(QStringLiteral("数据备份失败！"), 3);
        return false;
    }
    return true;
}

void offerBackupAtClose(TdmData& dm, int mode, const QDate& today) {
    if (!offeredAtClose(mode, today)) return;
    // The result is ignored because backupAtClose() has already shown its own message on failure.
    if (ShowMess(QStringLiteral("软件关闭，要备份当前数据吗？"), 1) == 1) backupAtClose(dm, today);
}

}  // namespace Backup
