// Backup and restore of the whole file: the program's consistent copy (as the
// backup window takes it, on a connection of its own) beside the sqlite3
// shell's .backup of the same database, run interleaved; then the check of a
// backup and a whole restore from it; last the compaction of a copy beside the
// shell running the same three statements on another copy.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "Backup.h"
#include "BenchSupport.h"
#include "Helpers.h"
#include "Restore.h"

namespace {

double shellBackupMs(const BenchContext& ctx, const QString& target) {
    QFile::remove(target);
    QProcess sqlite;
    const double ms = millisecondsOf([&] {
        sqlite.start(QStringLiteral("sqlite3"), {ctx.dbPath, QStringLiteral(".backup '%1'").arg(target)});
        sqlite.waitForFinished(-1);
    });
    if (sqlite.exitCode() != 0 || !QFileInfo::exists(target)) std::exit(fail(QStringLiteral("sqlite3 .backup failed")));
    return ms;
}

double shellCompactionMs(const QString& database) {
    QProcess sqlite;
    sqlite.setStandardOutputFile(QProcess::nullDevice());
    const double ms = millisecondsOf([&] {
        sqlite.start(QStringLiteral("sqlite3"), {database, QStringLiteral("PRAGMA integrity_check; VACUUM; ANALYZE;")});
        sqlite.waitForFinished(-1);
    });
    if (sqlite.exitCode() != 0) std::exit(fail(QStringLiteral("sqlite3 could not compact")));
    return ms;
}

}  // namespace

int runBackupCase(const BenchContext& ctx) {
    const QString target = ctx.scratchDir + QStringLiteral("/dp-bench.back");
    const QString shellTarget = ctx.scratchDir + QStringLiteral("/shell.back");
    std::vector<double> copy, shell, check, restore;
    QString error;
    for (int run = 0; run < ctx.runs; ++run) {
        if (run % 2) shell.push_back(shellBackupMs(ctx, shellTarget));
        // Both start without the file they write, as the shell's run does.
        QFile::remove(target);
        copy.push_back(millisecondsOf([&] {
            if (!Backup::copyDatabaseFile(ctx.dbPath, target, &error, [](int) {})) std::exit(fail(error));
        }));
        if (run % 2 == 0) shell.push_back(shellBackupMs(ctx, shellTarget));
    }
    const QString restoreDir = ctx.scratchDir + QStringLiteral("/restore");
    QDir().mkpath(restoreDir);
    const QString restored = restoreDir + QStringLiteral("/DovOrerData.db");
    for (int run = 0; run < ctx.runs; ++run) {
        check.push_back(millisecondsOf([&] {
            if (const QString why = Restore::checkFile(target); !why.isEmpty()) std::exit(fail(why));
        }));
        Restore::Result result;
        restore.push_back(millisecondsOf([&] { result = Restore::restoreDatabase(restored, target); }));
        if (result.outcome != Restore::Result::Restored) std::exit(fail(QStringLiteral("restore: ") + result.error));
        if (!result.keptFile.isEmpty()) QFile::remove(result.keptFile);
    }

    // Compaction of two copies of the database, the program's and the shell's in turns.
    const QString ownCopy = ctx.scratchDir + QStringLiteral("/compact-own.db");
    const QString shellCopy = ctx.scratchDir + QStringLiteral("/compact-shell.db");
    std::vector<double> compact, shellCompact;
    if (!QFile::copy(ctx.dbPath, ownCopy) || !QFile::copy(ctx.dbPath, shellCopy))
        return fail(QStringLiteral("cannot copy the database for compaction"));
    for (int run = 0; run < std::min(ctx.runs, 3); ++run) {
        // Each goes first in turn, so neither has the other's pages in the cache more often.
        if (run % 2) shellCompact.push_back(shellCompactionMs(shellCopy));
        compact.push_back(millisecondsOf([&] {
            if (!CompactDatabase(ownCopy, [](int) {})) std::exit(fail(QStringLiteral("compaction failed")));
        }));
        if (run % 2 == 0) shellCompact.push_back(shellCompactionMs(shellCopy));
    }
    QFile::remove(ownCopy);
    QFile::remove(shellCopy);

    report("backup.database_mb", double(QFileInfo(ctx.dbPath).size()) / (1024 * 1024), "MB");
    report("backup.copy_ms", median(copy), "ms");
    report("backup.sqlite_shell_backup_ms", median(shell), "ms");
    report("backup.copy_vs_shell", median(copy) / median(shell), "x");
    report("backup.check_ms", median(check), "ms");
    report("backup.restore_ms", median(restore), "ms");
    report("compact.ms", median(compact), "ms");
    report("compact.sqlite_shell_ms", median(shellCompact), "ms");
    report("compact.vs_shell", median(compact) / median(shellCompact), "x");
    QFile::remove(target);
    QFile::remove(shellTarget);
    return 0;
}
