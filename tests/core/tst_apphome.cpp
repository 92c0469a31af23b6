// Where the program keeps the office's data: VELMOR_HOME, a home beside the
// program, or the per-user folder an installed program makes on first start.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "AppHome.h"
#include "DataDm.h"
#include "DeliveredFiles.h"
#include "IniFile.h"
#include "TmpfsMount.h"

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

bool addTrainee(const QString& homeDir, const QString& name) {
    TdmData dm{AppHome(homeDir)};
    return dm.open() && dm.RunSQL("insert into T_employee (F_mainID, F_code, F_name) values (1, 'A001', ?)", {name});
}

QString traineeName(const QString& homeDir) {
    TdmData dm{AppHome(homeDir)};
    return dm.open() ? dm.QueryText("select F_name from T_employee where F_code = 'A001'") : QString("(not opened)");
}

}  // namespace

class TestAppHome : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString programDir, userDir;

private Q_SLOTS:
    void init() {
        programDir = tmp.filePath(QString("program-%1").arg(QTest::currentDataTag()));
        userDir = tmp.filePath(QString("user-%1/.local/share/Velmor/velmor").arg(QTest::currentDataTag()));
        QDir().mkpath(programDir);
    }
    void cleanup() {
        QDir(tmp.path()).removeRecursively();
        QDir().mkpath(tmp.path());
    }

    void homeChoice_data() {
        QTest::addColumn<QString>("homeVariable");
        QTest::addColumn<bool>("programFolderIsHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("VELMOR_HOME over a home beside the program") << "named" << true << "named";
        QTest::newRow("VELMOR_HOME with blanks around it") << "  named " << false << "named";
        QTest::newRow("a home beside the program") << "" << true << "program";
        QTest::newRow("an installed program") << "" << false << "user";
        QTest::newRow("VELMOR_HOME blank") << "   " << false << "user";
    }
    void homeChoice() {
        QFETCH(QString, homeVariable);
        QFETCH(bool, programFolderIsHome);
        QFETCH(QString, expected);
        const QString named = tmp.filePath("named");
        if (programFolderIsHome) writeFile(programDir + "/config.ini", "[config]\nds=\n");
        const QString variable = homeVariable.trimmed().isEmpty() ? homeVariable : homeVariable.replace("named", named);
        QString error;
        const AppHome home = AppHome::locate(variable, programDir, userDir, &error);
        QCOMPARE(error, QString());
        const QString want = expected == "named" ? named : expected == "program" ? programDir : userDir;
        QCOMPARE(home.dir(), QDir::cleanPath(want));
        // Only the per-user folder is made by the program itself.
        QCOMPARE(QFileInfo::exists(userDir), expected == "user");
    }

    void readOnlyProgramFolderIsNoHome() {
        TmpfsMount mount(programDir);
        if (!mount.mounted()) QSKIP("this machine does not let the test mount a tmpfs");
        writeFile(programDir + "/config.ini", "[config]\nds=\n");
        QVERIFY(mount.makeReadOnly());
        QString error;
        QCOMPARE(AppHome::locate(QString(), programDir, userDir, &error).dir(), userDir);
        QCOMPARE(error, QString());
        QVERIFY(QFileInfo(userDir + "/config.ini").isFile());
    }

    // The first start makes a whole home from the delivered files: the empty
    // database with its seed rows, the report templates, config.ini, the read-me
    // and the sample workbooks.
    void firstStartMakesTheUserHome() {
        QString error;
        const AppHome home = AppHome::locate(QString(), programDir, userDir, &error);
        QCOMPARE(error, QString());
        TdmData dm(home);
        QVERIFY(dm.open(&error));
        QCOMPARE(dm.databasePath(), userDir + "/data/DovOrerData.db");
        QCOMPARE(dm.QueryInt("select count(*) from OperList where F_Name = 'admin'"), 1);
        QCOMPARE(dm.QueryInt("select count(*) from T_employee"), 0);
        QCOMPARE(dm.config().readString("Config", "CurOperName"), QString("admin"));
        const QStringList delivered = QDir(DeliveredFiles::path("Qr")).entryList(QDir::Files);
        QVERIFY(delivered.contains("frXueYuanList.vrpt"));
        QCOMPARE(QDir(userDir + "/Qr").entryList(QDir::Files), delivered);
        QCOMPARE(QFileInfo(userDir + "/readme.txt").size(), QFileInfo(DeliveredFiles::path("readme.txt")).size());
        QVERIFY(QFileInfo(userDir + "/sample1.xls").size() > 0);
        QVERIFY(QFileInfo(userDir + "/backup").isDir());
    }

    void laterStartsKeepTheOfficesData() {
        QString error;
        AppHome::locate(QString(), programDir, userDir, &error);
        QVERIFY(addTrainee(userDir, "王小明"));
        QVERIFY(IniFile(userDir + "/config.ini").writeInt("set", "awokeday", 7));
        writeFile(userDir + "/Qr/frXueYuanList.vrpt", "the office's own list");
        QVERIFY(QFile::remove(userDir + "/readme.txt"));

        QCOMPARE(AppHome::locate(QString(), programDir, userDir, &error).dir(), userDir);
        QCOMPARE(error, QString());
        QCOMPARE(traineeName(userDir), QString("王小明"));
        QCOMPARE(IniFile(userDir + "/config.ini").readInt("set", "awokeday"), 7);
        QFile own(userDir + "/Qr/frXueYuanList.vrpt");
        QVERIFY(own.open(QIODevice::ReadOnly));
        QCOMPARE(own.readAll(), QByteArray("the office's own list"));
        // A set-up home is the office's to tidy: nothing is put back behind its back.
        QVERIFY(!QFileInfo::exists(userDir + "/readme.txt"));
    }

    // A first start cut short before config.ini was written is finished on the
    // next, around the database it already made.
    void cutShortSetupIsFinished() {
        QString error;
        AppHome::locate(QString(), programDir, userDir, &error);
        QVERIFY(addTrainee(userDir, "李四"));
        QVERIFY(QFile::remove(userDir + "/config.ini"));
        QVERIFY(QDir(userDir + "/Qr").removeRecursively());

        AppHome::locate(QString(), programDir, userDir, &error);
        QCOMPARE(error, QString());
        QVERIFY(QFileInfo(userDir + "/config.ini").isFile());
        QVERIFY(QFileInfo(userDir + "/Qr/frXueYuanList.vrpt").isFile());
        QCOMPARE(traineeName(userDir), QString("李四"));
    }

    void failedSetupIsTold() {
        writeFile(tmp.filePath("blocked"), "a file where the folder should go");
        QString error;
        const AppHome home = AppHome::locate(QString(), programDir, tmp.filePath("blocked/velmor"), &error);
        QCOMPARE(home.dir(), tmp.filePath("blocked/velmor"));
        QVERIFY2(error.contains("无法创建目录"), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestAppHome)
#include "tst_apphome.moc"
