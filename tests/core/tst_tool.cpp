/*
 * Runs the command-line tool as a child process and checks its exit code, its standard output and
 * error, and the files it leaves behind. Each slot works in its own QTemporaryDir, so no home
 * carries over from one test to the next. Databases the tool writes are opened directly with the
 * QSQLITE driver under a named connection, and that connection is removed before the slot ends.
 * The restore slots also open a home through TdmData, either to change it behind the tool's back
 * or to stand in for the running program. The slots expect exit code 0 on success, 1 when the tool
 * refuses, and 2 for bad arguments.
 */
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "BadBackups.h"
#include "DataDm.h"

namespace {
// One finished run of the tool: its exit code and both output streams, each decoded as UTF-8.
struct Run {
    int code;
    QString out, err;
};
// Blocks until the program at VELMOR_TOOL ends, then reads both streams whole. The UTF-8 decoding
// is what lets the checks search for Chinese messages in the output.
Run tool(const QStringList& args) {
    QProcess p;
    p.start(VELMOR_TOOL, args);
    // A two-minute limit leaves room for the demo runs, which write several hundred trainees.
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}
}  // namespace

class TestTool : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row is an argument list the tool must reject. "demo bad count" shows that the value
    // after --trainees must parse as a number, and "backup with too much" shows that backup takes
    // at most a home and a folder.
    void badArgumentsPrintUsage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("none") << QStringList();
        QTest::newRow("unknown") << QStringList({"frobnicate", "x"});
        QTest::newRow("init without dir") << QStringList({"init"});
        QTest::newRow("demo without count") << QStringList({"demo", "x"});
        QTest::newRow("demo bad count") << QStringList({"demo", "x", "--trainees", "many"});
        QTest::newRow("backup without home") << QStringList({"backup"});
        QTest::newRow("backup with too much") << QStringList({"backup", "home", "dir", "more"});
        QTest::newRow("restore without file") << QStringList({"restore", "home"});
        QTest::newRow("check without file") << QStringList({"check"});
    }
    // Every rejected form ends with code 2 and the full usage on standard error. The init line
    // appears even when the mistake was made in backup or check.
    void badArgumentsPrintUsage() {
        QFETCH(QStringList, args);
        const Run r = tool(args);
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains("velmor-tool init DIR"));
    }

    // init builds the whole home: config, the Qr folder, a non-empty readme and the database. A
    // second init on an existing home exits 1 with a message and does not overwrite it.
    void initThenRefuse() {
        QTemporaryDir tmp;
        const QString home = tmp.filePath("home");
        QCOMPARE(tool({"init", home}).code, 0);
        QVERIFY(QFileInfo(home + "/config.ini").isFile());
        QVERIFY(QFileInfo(home + "/Qr").isDir());
        QVERIFY(QFileInfo(home + "/readme.txt").size() > 0);
        QVERIFY(QFileInfo(home + "/data/DovOrerData.db").isFile());
        const Run again = tool({"init", home});
        QCOMPARE(again.code, 1);
        QVERIFY(again.err.contains("已存在"));
    }

    // Two demo homes made with the same trainee count must hold the same data. The concatenation
    // of name, code, car type and coach for every trainee works as a digest, and the counts only
    // need to reach plausible lower bounds.
    void demoIsDeterministic() {
        QTemporaryDir tmp;
        QCOMPARE(tool({"demo", tmp.filePath("a"), "--trainees", "300"}).code, 0);
        QCOMPARE(tool({"demo", tmp.filePath("b"), "--trainees", "300"}).code, 0);
        QStringList digests;
        for (const char* home : {"a", "b"}) {
            // The home's name doubles as the connection name, so both databases can be open side
            // by side. Each connection is removed only after the loop, once its QSqlDatabase
            // handle is out of scope.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", home);
            db.setDatabaseName(tmp.filePath(QString(home) + "/data/DovOrerData.db"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("select (select count(*) from T_employee), (select count(*) from t_BKrec), "
                           "(select count(*) from t_SKrec), (select count(*) from t_TXrec), "
                           "(select count(*) from EmpList where F_duty = '教练员'), (select count(*) from CarList), "
                           "(select group_concat(F_name || F_code || F_BKcarType || F_JLemp, ',') from T_employee), "
                           "(select count(*) from T_employee where F_empImage is not null)"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 300);
            QVERIFY(q.value(1).toInt() > 50);
            QVERIFY(q.value(2).toInt() >= 300);
            QVERIFY(q.value(3).toInt() > 10);
            QVERIFY(q.value(4).toInt() >= 6);
            QVERIFY(q.value(5).toInt() >= 6);
            digests.append(q.value(6).toString());
            QVERIFY(q.value(7).toInt() > 0);
        }
        QSqlDatabase::removeDatabase("a");
        QSqlDatabase::removeDatabase("b");
        // Equal digests mean the same trainees, read back in the same order.
        QCOMPARE(digests[0], digests[1]);
    }

    // The demo writes its rows with the tables' indexes set aside; every one of
    // them is back afterwards, as the delivered schema has it.
    void demoKeepsEveryIndexOfTheSchema() {
        QTemporaryDir tmp;
        // A fresh init gives the reference schema, and the demo database must also pass the tool's
        // own check.
        QCOMPARE(tool({"init", tmp.filePath("fresh")}).code, 0);
        QCOMPARE(tool({"demo", tmp.filePath("demo"), "--trainees", "300"}).code, 0);
        QCOMPARE(tool({"check", tmp.filePath("demo/data/DovOrerData.db")}).code, 0);
        QList<QStringList> indexes;
        for (const char* home : {"fresh", "demo"}) {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", home);
            db.setDatabaseName(tmp.filePath(QString(home) + "/data/DovOrerData.db"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Each index is recorded as its name plus its CREATE statement, sorted by name, so a
            // missing, extra or altered index shows up as a difference.
            QVERIFY(q.exec("select name || ': ' || sql from sqlite_master where type = 'index' order by name"));
            QStringList found;
            while (q.next()) found << q.value(0).toString();
            indexes << found;
        }
        QSqlDatabase::removeDatabase("fresh");
        QSqlDatabase::removeDatabase("demo");
        // The size bound keeps two empty lists from comparing equal.
        QVERIFY(indexes[0].size() > 10);
        QCOMPARE(indexes[1], indexes[0]);
    }

    // backup prints the path it wrote. The first file of the day is named dp plus the date plus
    // .back, and a second run that day adds a six-digit suffix instead of replacing the first
    // file.
    void backupPrintsTheFileWritten() {
        QTemporaryDir tmp;
        const QString home = tmp.filePath("home");
        QCOMPARE(tool({"demo", home, "--trainees", "40"}).code, 0);
        const QString day = QDate::currentDate().toString("yyyyMMdd");
        const Run first = tool({"backup", home});
        QCOMPARE(first.code, 0);
        QCOMPARE(first.out.trimmed(), QDir::cleanPath(home + "/backup/dp" + day + ".back"));
        // The backup holds all 40 demo trainees, counted with traineesInFile.
        QCOMPARE(traineesInFile(first.out.trimmed()), 40);
        // A second run the same day (a scheduled job and a hand run) overwrites nothing.
        const Run second = tool({"backup", home});
        QCOMPARE(second.code, 0);
        QVERIFY2(QRegularExpression("/backup/dp" + day + "-\\d{6}\\.back$").match(second.out.trimmed()).hasMatch(),
                 qPrintable(second.out));
        // Two files, not one: the second run added a file rather than replacing the first.
        QCOMPARE(QDir(home + "/backup").entryList(QDir::Files).size(), 2);
        // Into a folder of its own, made when missing.
        const Run elsewhere = tool({"backup", home, tmp.filePath("usb/驾校")});
        QCOMPARE(elsewhere.code, 0);
        QCOMPARE(elsewhere.out.trimmed(), tmp.filePath("usb/驾校/dp" + day + ".back"));
        QCOMPARE(tool({"check", elsewhere.out.trimmed()}).code, 0);
    }

    // A folder that is not a home, and a home whose database file is gone, both end with code 1
    // and a specific message.
    void backupRefusesWhatIsNoHome() {
        QTemporaryDir tmp;
        const Run none = tool({"backup", tmp.filePath("nowhere")});
        QCOMPARE(none.code, 1);
        QVERIFY2(none.err.contains("不是程序目录"), qPrintable(none.err));
        const QString home = tmp.filePath("home");
        QCOMPARE(tool({"init", home}).code, 0);
        QVERIFY(QFile::remove(home + "/data/DovOrerData.db"));
        const Run noDatabase = tool({"backup", home});
        QCOMPARE(noDatabase.code, 1);
        QVERIFY2(noDatabase.err.contains("找不到数据库文件"), qPrintable(noDatabase.err));
        // Looking for the database must not create an empty one, and a refused backup leaves no
        // file in the backup folder.
        QVERIFY(!QFileInfo::exists(home + "/data/DovOrerData.db"));
        QCOMPARE(QDir(home + "/backup").entryList(QDir::Files), QStringList());
    }

    // The backup is taken while the trainees exist. restore brings all 40 back and keeps the
    // replaced database as one DovOrerData-replaced-*.back file, named in its output, which still
    // holds zero trainees.
    void restorePutsTheBackupInPlace() {
        QTemporaryDir tmp;
        const QString home = tmp.filePath("home");
        const QString database = home + "/data/DovOrerData.db";
        QCOMPARE(tool({"demo", home, "--trainees", "40"}).code, 0);
        const QString backup = tool({"backup", home}).out.trimmed();
        {
            // The block closes this connection before restore runs. An open connection makes the
            // tool refuse, as restoreRefusesAndChangesNothing shows.
            TdmData dm{AppHome(home)};
            QVERIFY(dm.open());
            QVERIFY(dm.RunSQL("delete from T_employee"));
        }
        const Run run = tool({"restore", home, backup});
        QCOMPARE(run.code, 0);
        QCOMPARE(traineesInFile(database), 40);
        const QStringList kept = QDir(home + "/data").entryList({"DovOrerData-replaced-*.back"});
        QCOMPARE(kept.size(), 1);
        QVERIFY2(run.out.contains(kept[0]), qPrintable(run.out));
        QCOMPARE(traineesInFile(home + "/data/" + kept[0]), 0);
    }

    // Every damaged backup from writeBadBackups must fail with code 1, the general failure text
    // and its own reason. The database bytes and the list of files in data must stay exactly as
    // they were, so no replaced copy is left behind.
    void restoreRefusesAndChangesNothing() {
        QTemporaryDir tmp;
        const QString home = tmp.filePath("home");
        const QString database = home + "/data/DovOrerData.db";
        QCOMPARE(tool({"demo", home, "--trainees", "10"}).code, 0);
        const QString backup = tool({"backup", home}).out.trimmed();
        const QByteArray before = fileBytes(database);
        const QStringList dataFiles = QDir(home + "/data").entryList(QDir::Files);
        for (const BadBackup& bad : writeBadBackups(tmp.path(), backup)) {
            const Run run = tool({"restore", home, bad.path});
            QCOMPARE(run.code, 1);
            QVERIFY2(run.err.contains("恢复失败") && run.err.contains(bad.reason), qPrintable(bad.what + ": " + run.err));
            QCOMPARE(fileBytes(database), before);
            QCOMPARE(QDir(home + "/data").entryList(QDir::Files), dataFiles);
        }
        // This test's own connection stands for the program running on the same database.
        TdmData running{AppHome(home)};
        QVERIFY(running.open());
        const Run inUse = tool({"restore", home, backup});
        QCOMPARE(inUse.code, 1);
        QVERIFY2(inUse.err.contains("数据库正在被使用"), qPrintable(inUse.err));
        QCOMPARE(fileBytes(database), before);
        // Restoring into a home that does not exist fails and does not create the folder.
        const Run noHome = tool({"restore", tmp.filePath("nowhere"), backup});
        QCOMPARE(noHome.code, 1);
        QVERIFY(!QFileInfo::exists(tmp.filePath("nowhere")));
    }

    // A sound backup gives code 0 and a verdict on standard output. Every broken file, plus a path
    // that does not exist, gives code 1 with its reason on standard error and nothing on standard
    // output.
    void checkSaysWhatIsWrong() {
        QTemporaryDir tmp;
        const QString home = tmp.filePath("home");
        QCOMPARE(tool({"demo", home, "--trainees", "10"}).code, 0);
        const QString backup = tool({"backup", home}).out.trimmed();
        const Run sound = tool({"check", backup});
        QCOMPARE(sound.code, 0);
        QVERIFY(sound.out.contains("完好"));
        QList<BadBackup> bad = writeBadBackups(tmp.path(), backup);
        // The fields are given in BadBackup's order: the description, the path and the expected
        // reason.
        bad.append({"a missing file", tmp.filePath("gone.back"), "找不到文件"});
        for (const BadBackup& b : bad) {
            const Run run = tool({"check", b.path});
            QCOMPARE(run.code, 1);
            QVERIFY2(run.err.contains(b.reason), qPrintable(b.what + ": " + run.err));
            QVERIFY(run.out.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestTool)
#include "tst_tool.moc"
