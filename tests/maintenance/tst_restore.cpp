// Restoring without windows: the check of a chosen file, the restore that keeps
// the replaced database and changes nothing when anything goes wrong, and the
// mark a running copy of the program leaves on its database.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "Backup.h"
#include "BadBackups.h"
#include "DataDm.h"
#include "DatabaseLock.h"
#include "FileReplace.h"
#include "Restore.h"
#include "Schema.h"
#include "TestHome.h"
#include "TestServer.h"

namespace {

const QDateTime kWhen(QDate(2026, 12, 8), QTime(9, 30, 15));

// A home with 30 trainees, a backup of them, then 30 trainees fewer.
struct Fixture {
    TestHome home{30};
    QString database = home.dm().databasePath();
    QString backup = home.path("backup/dp20261207.back");

    Fixture() {
        QVERIFY(QDir().mkpath(home.path("backup")));
        QString error;
        QVERIFY2(Backup::copyDatabase(home.dm().database(), backup, &error), qPrintable(error));
        QVERIFY(home.dm().RunSQL("delete from T_employee"));
        home.dm().close();
    }
    QStringList dataFolder() const { return QDir(home.path("data")).entryList(QDir::Files, QDir::Name); }
};

}  // namespace

class TestRestore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // On a server the restore replaces the tables: a bad file and another seat
    // at work change nothing; a good one brings the backup's records back and
    // keeps the replaced ones in a file of the backup folder.
    void aRestoreIntoTheServerReplacesItsTables() {
        if (!TestServer::enabled()) QSKIP("needs the test server");
        Fixture f;
        const QString uri = f.home.dm().serverUri();
        const QString folder = f.home.path("backup");
        for (const BadBackup& bad : writeBadBackups(folder, f.backup)) {
            const Restore::Result result = Restore::restoreIntoServer(uri, bad.path, folder, kWhen);
            QVERIFY2(result.outcome == Restore::Result::Failed && result.error.contains(bad.reason), qPrintable(bad.what));
        }
        {
            TdmData other{AppHome(f.home.dir())};
            QVERIFY(other.open());
            QCOMPARE(Restore::restoreIntoServer(uri, f.backup, folder, kWhen).outcome, Restore::Result::InUse);
        }
        QCOMPARE(f.home.dm().QueryInt("select count(*) from T_employee"), 0);
        f.home.dm().close();
        QVERIFY(QDir(folder).entryList({"*-replaced-*"}).isEmpty());

        const Restore::Result result = Restore::restoreIntoServer(uri, f.backup, folder, kWhen);
        QCOMPARE(result.outcome, Restore::Result::Restored);
        QCOMPARE(QFileInfo(result.keptFile).dir().canonicalPath(), QDir(folder).canonicalPath());
        QCOMPARE(traineesInFile(result.keptFile), 0);
        QCOMPARE(Restore::checkFile(result.keptFile), QString());
        QCOMPARE(f.home.dm().QueryInt("select count(*) from T_employee"), 30);
        // New trainees continue after the restored ones' ids.
        QVERIFY(f.home.dm().RunSQL("insert into T_employee (F_code, F_name) values ('N1', '新学员')"));
        QCOMPARE(f.home.dm().QueryInt("select count(distinct F_ID) from T_employee"), 31);
    }

    void aSoundBackupPassesTheCheck() {
        Fixture f;
        QCOMPARE(Restore::checkFile(f.backup), QString());
        QCOMPARE(Restore::checkFile(f.database), QString());
    }

    void aWrongFileIsRefusedAndTheDatabaseStaysUntouched() {
        if (TestServer::enabled()) QSKIP("about replacing the database file; the server's restore is tested below");
        Fixture f;
        const QByteArray before = fileBytes(f.database);
        const QStringList files = f.dataFolder();
        QList<BadBackup> bad = writeBadBackups(f.home.path("backup"), f.backup);
        bad.append({"a missing file", f.home.path("backup/gone.back"), "找不到文件"});
        for (const BadBackup& b : bad) {
            const QString reason = Restore::checkFile(b.path);
            QVERIFY2(reason.contains(b.reason), qPrintable(b.what + ": " + reason));
            const Restore::Result result = Restore::restoreDatabase(f.database, b.path, kWhen);
            QVERIFY2(result.outcome == Restore::Result::Failed, qPrintable(b.what));
            QVERIFY2(result.error.contains(b.reason), qPrintable(b.what + ": " + result.error));
            QVERIFY(result.keptFile.isEmpty());
            QVERIFY2(fileBytes(f.database) == before, qPrintable(b.what));
            QCOMPARE(f.dataFolder(), files);
        }
    }

    void aGoodRestoreKeepsTheReplacedFileBesideIt() {
        if (TestServer::enabled()) QSKIP("about replacing the database file; the server's restore is tested below");
        Fixture f;
        const Restore::Result result = Restore::restoreDatabase(f.database, f.backup, kWhen);
        QCOMPARE(result.outcome, Restore::Result::Restored);
        QCOMPARE(result.keptFile, f.home.path("data/DovOrerData-replaced-20261208-093015.back"));
        QCOMPARE(traineesInFile(f.database), 30);
        QCOMPARE(traineesInFile(result.keptFile), 0);
        QCOMPARE(f.dataFolder(), QStringList({"DovOrerData-replaced-20261208-093015.back", "DovOrerData.db",
                                              "DovOrerData.db-lock"}));
        QString error;
        QVERIFY2(f.home.dm().open(&error), qPrintable(error));
        QCOMPARE(f.home.dm().QueryInt("select count(*) from T_employee"), 30);
        f.home.dm().close();

        // A second restore in the same second keeps both replaced files.
        QCOMPARE(Restore::restoreDatabase(f.database, f.backup, kWhen).keptFile,
                 f.home.path("data/DovOrerData-replaced-20261208-093015-2.back"));
        QCOMPARE(traineesInFile(f.home.path("data/DovOrerData-replaced-20261208-093015-2.back")), 30);
        // The replaced file is itself a backup the restore takes, so a wrong restore is undone the same way.
        QCOMPARE(Restore::checkFile(result.keptFile), QString());
        QCOMPARE(Restore::restoreDatabase(f.database, result.keptFile, kWhen.addSecs(60)).outcome,
                 Restore::Result::Restored);
        QCOMPARE(traineesInFile(f.database), 0);
    }

    void theDatabaseItselfIsNoBackup() {
        if (TestServer::enabled()) QSKIP("about replacing the database file; the server's restore is tested below");
        Fixture f;
        const Restore::Result result = Restore::restoreDatabase(f.database, f.home.path("data/../data/DovOrerData.db"), kWhen);
        QCOMPARE(result.outcome, Restore::Result::Failed);
        QCOMPARE(f.dataFolder(), QStringList({"DovOrerData.db", "DovOrerData.db-lock"}));
    }

    // Another copy of the program with the database open: the restore waits for it to close.
    void anotherRunningCopyRefusesTheRestore() {
        if (TestServer::enabled()) QSKIP("about replacing the database file; the server's restore is tested below");
        Fixture f;
        const QByteArray before = fileBytes(f.database);
        TdmData other{AppHome(f.home.dir())};
        QVERIFY(other.open());
        QCOMPARE(Restore::restoreDatabase(f.database, f.backup, kWhen).outcome, Restore::Result::InUse);
        QCOMPARE(fileBytes(f.database), before);
        QCOMPARE(f.dataFolder(), QStringList({"DovOrerData.db", "DovOrerData.db-lock"}));
        // Still in use while its connection is open, whatever it does with it.
        QCOMPARE(other.QueryInt("select count(*) from T_employee"), 0);
        QCOMPARE(Restore::restoreDatabase(f.database, f.backup, kWhen).outcome, Restore::Result::InUse);
        other.close();
        QCOMPARE(Restore::restoreDatabase(f.database, f.backup, kWhen).outcome, Restore::Result::Restored);
        // The copy that was closed opens the restored data.
        QCOMPARE(other.QueryInt("select count(*) from T_employee"), 30);
    }

    // A copy of the program that ended without closing (killed, power cut) no longer counts.
    void aCopyThatEndedNoLongerHoldsTheDatabase() {
        if (TestServer::enabled()) QSKIP("about replacing the database file; the server's restore is tested below");
        Fixture f;
        QProcess holder;
        holder.start("flock", {"--shared", "--no-fork", DatabaseLock::lockFilePath(f.database), "sleep", "30"});
        QVERIFY(holder.waitForStarted());
        QTRY_COMPARE(Restore::restoreDatabase(f.database, f.backup, kWhen).outcome, Restore::Result::InUse);
        holder.kill();
        holder.waitForFinished();
        QCOMPARE(Restore::restoreDatabase(f.database, f.backup, kWhen).outcome, Restore::Result::Restored);
    }

    // A session that broke off mid-change leaves a journal that SQLite plays back
    // into the file beside it; it must go with the replaced file, not onto the restored one.
    void aJournalLeftBehindStaysWithTheReplacedFile() {
        if (TestServer::enabled()) QSKIP("about replacing the database file; the server's restore is tested below");
        Fixture f;
        QVERIFY(f.home.dm().RunSQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
                                   "insert into T_employee (F_mainID, F_name, F_memo1) "
                                   "select 1000 + i, '旧' || i, hex(randomblob(2000)) from n"));
        f.home.dm().close();
        // sqlite3 killed in the middle of a change that had already spilled into the file.
        QProcess shell;
        shell.start("sqlite3", {f.database});
        QVERIFY(shell.waitForStarted());
        shell.write("PRAGMA cache_size = 2; begin; update T_employee set F_memo1 = F_memo1 || 'x'; "
                    "select 'changed';\n");
        QVERIFY(shell.waitForReadyRead(20000));
        QVERIFY(QFileInfo(f.database + "-journal").size() > 0);
        shell.kill();
        shell.waitForFinished();

        const Restore::Result result = Restore::restoreDatabase(f.database, f.backup, kWhen);
        QCOMPARE(result.outcome, Restore::Result::Restored);
        QVERIFY(!QFileInfo::exists(f.database + "-journal"));
        QCOMPARE(Restore::checkFile(f.database), QString());
        QCOMPARE(traineesInFile(f.database), 30);
        // Opened with its journal, the replaced file rolls back to what was committed.
        QVERIFY(QFileInfo::exists(result.keptFile + "-journal"));
        QCOMPARE(valueInFile(result.keptFile, "select count(*) from T_employee where F_memo1 like '%x'").toInt(), 0);
        QCOMPARE(traineesInFile(result.keptFile), 300);
        QCOMPARE(Restore::checkFile(result.keptFile), QString());
    }

    // A backup of an earlier schema is brought up to this release in the new file, before it is put in place.
    void anOlderBackupIsUpgradedInTheCopy() {
        if (TestServer::enabled()) QSKIP("about replacing the database file; the server's restore is tested below");
        Fixture f;
        valueInFile(f.backup, "PRAGMA user_version = 0");
        QCOMPARE(valueInFile(f.backup, "PRAGMA user_version").toInt(), 0);
        const QByteArray backupBefore = fileBytes(f.backup);
        QCOMPARE(Restore::restoreDatabase(f.database, f.backup, kWhen).outcome, Restore::Result::Restored);
        QCOMPARE(fileBytes(f.backup), backupBefore);
        QCOMPARE(valueInFile(f.database, "PRAGMA user_version").toInt(), Schema::currentVersion);
        QCOMPARE(traineesInFile(f.database), 30);
    }

    // Writing the new database fails (here a folder stands in the way of its
    // partial file): the old database stays as it was, nothing is kept aside.
    void aFailedWriteLeavesTheOldDatabase() {
        if (TestServer::enabled()) QSKIP("about replacing the database file; the server's restore is tested below");
        Fixture f;
        QVERIFY(QDir().mkpath(partFilePath(f.database) + "/inner"));
        const QByteArray before = fileBytes(f.database);
        const Restore::Result result = Restore::restoreDatabase(f.database, f.backup, kWhen);
        QCOMPARE(result.outcome, Restore::Result::Failed);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(fileBytes(f.database), before);
        QCOMPARE(f.dataFolder(), QStringList({"DovOrerData.db", "DovOrerData.db-lock"}));
    }
};

QTEST_GUILESS_MAIN(TestRestore)
#include "tst_restore.moc"
