// Backup and restore of the whole file: the program's consistent copy (as the
// backup window takes it, on a connection of its own) beside the sqlite3
// shell's .backup of the same database, run interleaved; then the check of a
// backup and a whole restore from it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "Backup.h"
#include "BenchSupport.h"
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

}  // namespace

int runBackupCase(const BenchContext& ctx) {
    const QString target = ctx.scratchDir + QStringLiteral("/dp-bench.back");
    const QString shellTarget = ctx.scratchDir + QStringLiteral("/shell.back");
    std::vector<double> copy, shell, check, restore;
    QString error;
    for (int run = 0; run < ctx.runs; ++run) {
        copy.push_back(millisecondsOf([&] {
            if (!Backup::copyDatabaseFile(ctx.dbPath, target, &error)) std::exit(fail(error));
        }));
        shell.push_back(shellBackupMs(ctx, shellTarget));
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

    report("backup.database_mb", double(QFileInfo(ctx.dbPath).size()) / (1024 * 1024), "MB");
    report("backup.copy_ms", median(copy), "ms");
    report("backup.sqlite_shell_backup_ms", median(shell), "ms");
    report("backup.copy_vs_shell", median(copy) / median(shell), "x");
    report("backup.check_ms", median(check), "ms");
    report("backup.restore_ms", median(restore), "ms");
    QFile::remove(target);
    QFile::remove(shellTarget);
    return 0;
}
