/*
 * Checks a chosen backup and puts it in place of the school's database, either by swapping files
 * beside a local SQLite database or by replacing every table on a server. Both paths first run
 * checkFile, then write an upgraded copy of the source under another name with writeNewDatabase.
 * The file path takes the database lock, keeps the old file under its kept name, moves any
 * leftover journal aside and renames the new file into place; each failing step removes what it
 * made. The server path needs no other sessions, writes the current records to a kept file, then
 * copies the upgraded tables in through SchoolCopy.
 */
#include "Restore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <functional>

#include "Backup.h"
#include "DatabaseLock.h"
#include "FileReplace.h"
#include "OwnConnection.h"
#include "Schema.h"
#include "SchoolCopy.h"
#include "SqlDialect.h"
#include "ServerDatabase.h"

namespace {

// Reads width bytes starting at `at` as one unsigned big-endian number; for example, bytes 0x10
// 0x00 give 4096. The caller must supply at least at + width bytes.
quint32 bigEndian(const QByteArray& bytes, int at, int width) {
    quint32 value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// The size the database header says the file has; 0 when the header does not say
// (files written by old SQLite versions leave the page count stale).
qint64 declaredSize(const QByteArray& header) {
    // In the SQLite header the two bytes at 16 hold the page size, with 1 standing for 65536
    // because that does not fit in two bytes. A page size of 4096 with 10 pages at offset 28
    // declares 40960 bytes.
    const quint32 pageSize = bigEndian(header, 16, 2) == 1 ? 65536 : bigEndian(header, 16, 2);
    const quint32 pages = bigEndian(header, 28, 4);
    // The page count is used only when the four-byte counters at 24 and 92 agree. Otherwise 0
    // comes back, and checkFile's length test then never fires.
    const bool countValid = bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    return countValid ? qint64(pageSize) * pages : 0;
}

// Runs `work` on a connection of its own to the file and returns what it says.
QString onConnection(const QString& path, const QString& options,
                     const std::function<QString(QSqlDatabase&)>& work) {
    // A fresh uuid gives each call its own connection name, so calls on several threads never
    // share or replace a named connection.
    const QString name = QStringLiteral("velmor-restore-") + QUuid::createUuid().toString();
    QString result;
    {
        // The QSqlDatabase handle lives only in this block, so it is gone before removeDatabase
        // releases the connection, as Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(options);
        // When opening fails, the driver's message is returned, so callers treat any non-empty
        // string as the reason.
        result = db.open() ? work(db) : db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

QString checkContents(QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next())
        return QStringLiteral("数据库文件已损坏，无法读取（%1）").arg(q.lastError().databaseText());
    // integrity_check returns the single row "ok" for a sound file; otherwise its first row
    // describes a problem, which is shown to the user.
    if (q.value(0).toString() != QLatin1String("ok"))
        return QStringLiteral("数据库文件已损坏（%1）").arg(q.value(0).toString());
    // The statement is released before the schema checks run further queries on the same
    // connection.
    q.finish();
    if (!Schema::looksLikeVelmorDatabase(db)) return QStringLiteral("所选文件不是本软件的数据库，缺少本软件的数据表");
    QString error;
    if (!Schema::isReadableVersion(db, &error)) return error;
    return {};
}

// The new database, written whole under the partial name and brought up to this
// release's schema there, before anything of the old one is touched.
bool writeNewDatabase(const QString& source, const QString& part, QString* error) {
    sqlite3* handle = nullptr;
    // The source is opened read-only through the SQLite C API so that Backup::writeCopy can work
    // from the raw handle. sqlite3_close runs even when opening failed, because SQLite can hand
    // back a handle in that case too.
    bool ok = sqlite3_open_v2(QFile::encodeName(source).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) ==
              SQLITE_OK;
    if (!ok && error) *error = QString::fromUtf8(sqlite3_errmsg(handle));
    ok = ok && Backup::writeCopy(handle, part, error);
    sqlite3_close(handle);
    if (!ok) return false;
    // The copy is upgraded under the partial name, so a file from an older release reaches this
    // schema before it replaces anything. If the upgrade fails, the partial file is deleted.
    const QString why = onConnection(part, {}, [](QSqlDatabase& db) {
        QString reason;
        return Schema::upgrade(db, &reason) ? QString() : QStringLiteral("无法升级所选数据库：") + reason;
    });
    if (why.isEmpty()) return true;
    if (error) *error = why;
    QFile::remove(part);
    return false;
}

// The old database gets its second name (a hard link, else a copy) while it
// still stands in place.
bool keepAside(const QString& database, const QString& kept, QString* error) {
    // A hard link gives the old file its kept name without copying bytes. When linking fails, the
    // file is copied under a partial name and then moved, so the kept name never shows a
    // half-written file.
    if (::link(QFile::encodeName(database).constData(), QFile::encodeName(kept).constData()) == 0) return true;
    const QString temp = partFilePath(kept);
    QFile::remove(temp);
    if (QFile::copy(database, temp) && moveIntoPlace(temp, kept, error)) return true;
    QFile::remove(temp);
    if (error) *error = QStringLiteral("无法保留原数据库：%1").arg(kept);
    return false;
}

bool renameFile(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool swapIn(const QString& part, const QString& database, const QString& kept, QString* error) {
    // The order matters. The old file is kept aside first, then its journal is moved, then the new
    // file goes over the database name. Each failure undoes the earlier steps, so the old database
    // stays in place.
    const bool hadDatabase = QFileInfo::exists(database);
    if (hadDatabase && !keepAside(database, kept, error)) {
        QFile::remove(part);
        return false;
    }
    // A journal left by a session that broke off belongs to the old file: beside
    // the new one SQLite would play it back into it.
    const QString journal = database + QStringLiteral("-journal");
    const QString keptJournal = kept + QStringLiteral("-journal");
    const bool journalLeft = QFileInfo::exists(journal);
    // With no old database, a leftover journal has no kept file to go beside, so the restore stops
    // here.
    if (journalLeft && !(hadDatabase && renameFile(journal, keptJournal))) {
        if (hadDatabase) QFile::remove(kept);
        QFile::remove(part);
        if (error) *error = QStringLiteral("无法移开数据库的日志文件：%1").arg(journal);
        return false;
    }
    if (!moveIntoPlace(part, database, error)) {
        // Undo: the journal returns beside the old database, which is still in place under its own
        // name, and the extra kept name is dropped.
        if (journalLeft) renameFile(keptJournal, journal);
        if (hadDatabase) QFile::remove(kept);
        return false;
    }
    return true;
}

}  // namespace

namespace Restore {

QString checkFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return QStringLiteral("找不到文件：%1").arg(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("无法读取文件：%1").arg(path);
    const QByteArray header = file.read(100);
    file.close();
    // A SQLite file starts with this 16-byte text, trailing zero included, inside a 100-byte
    // header. Anything shorter or different is refused before any connection is made.
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return QStringLiteral("所选文件不是数据库文件");
    // A file shorter than its header declares was cut short. For example, a header declaring 40960
    // bytes on a 20000-byte file is refused.
    if (const qint64 expected = declaredSize(header); expected > info.size())
        return QStringLiteral("数据库文件不完整（只有 %1 字节，应有 %2 字节），可能在复制时被截断")
            .arg(info.size())
            .arg(expected);
    // The contents are checked on a read-only connection, so the chosen file is never written.
    return onConnection(path, QStringLiteral("QSQLITE_OPEN_READONLY"), checkContents);
}

QString keptFilePath(const QString& databasePath, const QDateTime& when) {
    const QFileInfo database(databasePath);
    const QString stem = database.dir().filePath(database.completeBaseName() + QStringLiteral("-replaced-") +
                                                 when.toString(QStringLiteral("yyyyMMdd-hhmmss")));
    QString path = stem + QStringLiteral(".back");
    // When the plain name is taken, "-2.back", then "-3.back" and so on are tried until one is
    // free.
    for (int n = 2; QFileInfo::exists(path); ++n) path = stem + QStringLiteral("-%1.back").arg(n);
    return path;
}

Result restoreDatabase(const QString& databasePath, const QString& source, const QDateTime& when) {
    Result result;
    const QFileInfo chosen(source), database(databasePath);
    // Canonical paths resolve links and relative parts, so choosing the live file under another
    // name is still caught. The comparison runs only when the database exists, because a missing
    // file has no canonical path.
    if (database.exists() && chosen.canonicalFilePath() == database.canonicalFilePath()) {
        result.error = QStringLiteral("所选文件就是正在使用的数据库");
        return result;
    }
    result.error = checkFile(source);
    if (!result.error.isEmpty()) return result;
    // The lock object lives until the function returns, so what it holds covers both the writing
    // and the swap.
    DatabaseLock lock;
    if (lock.lockAlone(databasePath) == DatabaseLock::Busy) {
        result.outcome = Result::InUse;
        return result;
    }
    const QString part = partFilePath(databasePath);
    // With no existing database there is nothing to keep, and keptFile stays empty.
    const QString kept = database.exists() ? keptFilePath(databasePath, when) : QString();
    if (!writeNewDatabase(source, part, &result.error) || !swapIn(part, databasePath, kept, &result.error))
        return result;
    result.outcome = Result::Restored;
    result.keptFile = kept;
    return result;
}

Result restoreIntoServer(const QString& uri, const QString& source, const QString& keptFolder, const QDateTime& when) {
    Result result;
    result.error = checkFile(source);
    if (!result.error.isEmpty()) return result;
    // The upgraded copy is written inside a temporary folder that is deleted with scratch when the
    // function returns.
    const QTemporaryDir scratch;
    const QString upgraded = scratch.filePath(QStringLiteral("restore.db"));
    if (!scratch.isValid() || !writeNewDatabase(source, upgraded, &result.error)) return result;

    const bool reached = withOwnServerConnection(
        uri,
        [&](QSqlDatabase& server) {
            if (SqlDialect::otherSessions(server) != 0) {
                result.outcome = Result::InUse;
                return true;
            }
            const QString kept = keptFilePath(QDir(keptFolder).filePath(ServerUri::databaseName(uri)), when);
            if (!QDir().mkpath(keptFolder)) {
                result.error = QStringLiteral("无法创建目录：%1").arg(keptFolder);
                return true;
            }
            // The server's current records go to the kept file before any table is replaced. If
            // replacing then fails, the kept file is deleted, since the server still holds those
            // records.
            if (!Backup::writeFileCopy(server, kept, &result.error)) return true;
            result.error = onConnection(upgraded, {}, [&](QSqlDatabase& file) {
                QString why;
                return SchoolCopy::replaceTables(file, server, &why) ? QString() : why;
            });
            if (result.error.isEmpty()) {
                result.outcome = Result::Restored;
                result.keptFile = kept;
            } else {
                QFile::remove(kept);
            }
            return true;
        },
        &result.error);
    // A false answer from withOwnServerConnection marks the result Failed. Failures inside the
    // lambda already leave the default Failed outcome with their error set.
    if (!reached) result.outcome = Result::Failed;
    return result;
}

// Only the partial new file is removed; kept .back files stay for the user.
void removeLeftovers(const QString& databasePath) { QFile::remove(partFilePath(databasePath)); }

}  // namespace Restore
