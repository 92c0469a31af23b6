/*
 * Tests IniFile: section and key names match without case, and a write changes only its own line
 * while keeping comments, blank lines and other sections. A write merges with whatever the file
 * holds at that moment, so hand edits survive. Missing or unreadable values give the caller's
 * default, GBK bytes are read, and a failed write returns false and changes nothing. Every input
 * file goes through the write helper into one temporary directory owned by the test object.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "IniFile.h"

class TestIniFile : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;

    // Writing the same name again replaces the earlier content, which the hand-edit test relies
    // on.
    QString write(const QString& name, const QByteArray& content) {
        const QString path = tmp.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

    static QByteArray read(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private Q_SLOTS:
    void namesMatchWithoutCase() {
        IniFile ini(write("a.ini", "[config]\nds=/data/\nibak=2\n[Config]\nCurOperName=李四\n"));
        QCOMPARE(ini.readString("CONFIG", "DS"), QString("/data/"));
        QCOMPARE(ini.readInt("Config", "IBak"), 2);
        // The section written twice in different case is one section for the reader.
        QCOMPARE(ini.readString("config", "curopername"), QString("李四"));
        // The key is found whatever case the caller gives, and a new IniFile on the same path
        // reads the new value.
        QVERIFY(ini.writeString("CONFIG", "curOperName", "王五"));
        IniFile again(ini.path());
        QCOMPARE(again.readString("config", "CurOperName"), QString("王五"));
        QCOMPARE(again.readString("Config", "ds"), QString("/data/"));
    }

    void writingKeepsEverythingElse() {
        const QString path = write("b.ini", "; school settings\n[config]\nds=\n\n[other]\nx = 1 ; kept\n");
        IniFile ini(path);
        QVERIFY(ini.writeInt("config", "ibak", 3));
        QVERIFY(ini.writeBool("sys", "bZDcode", true));
        // A new key goes after the last line of its section, before the blank line; a new section
        // is appended after a blank line, and true is written as 1.
        QCOMPARE(read(path), QByteArray("; school settings\n[config]\nds=\nibak=3\n\n[other]\nx = 1 ; kept\n\n[sys]\nbZDcode=1\n"));
    }

    void handEditsMadeWhileRunningSurvive() {
        const QString path = write("c.ini", "[config]\nds=/a/\nibak=1\n");
        IniFile ini(path);
        QCOMPARE(ini.readInt("config", "ibak"), 1);
        // Someone edits the file in a text editor while the program runs.
        write("c.ini", "; changed by hand\n[config]\nds=/school/\nibak=2\n[sys]\nbZDcode=1\n");
        QVERIFY(ini.writeString("Config", "CurOperName", "王五"));
        // No blank line is put before [sys] because the edited file had none.
        QCOMPARE(read(path), QByteArray("; changed by hand\n[config]\nds=/school/\nibak=2\nCurOperName=王五\n"
                                        "[sys]\nbZDcode=1\n"));
        // Reads now give the hand-edited value, not the one loaded at construction.
        QCOMPARE(ini.readString("config", "ds"), QString("/school/"));

        // A key the program writes takes the program's value; the other hand edits stay.
        write("c.ini", "[config]\nds=/other/\nibak=3\nCurOperName=王五\n");
        QVERIFY(ini.writeInt("config", "ibak", 4));
        QCOMPARE(read(path), QByteArray("[config]\nds=/other/\nibak=4\nCurOperName=王五\n"));

        // A file deleted meanwhile is written again from what the program read.
        QVERIFY(QFile::remove(path));
        QVERIFY(ini.writeBool("sys", "bZDcode", false));
        // With the file gone, the write rebuilds it from the values last read plus the new key.
        QCOMPARE(read(path), QByteArray("[config]\nds=/other/\nibak=4\nCurOperName=王五\n\n[sys]\nbZDcode=0\n"));
    }

    void missingOrGarbageValuesGiveDefaults_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("garbage") << QByteArray("[config]\nibak=zwei\n[sys]\nbZDcode=vielleicht\n");
        // The explicit length keeps the leading NUL byte, which would otherwise end the array at
        // once.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe[config\x01\nibak\n", 16);
    }
    void missingOrGarbageValuesGiveDefaults() {
        QFETCH(QByteArray, content);
        const QString path = content.isNull() ? tmp.filePath("none.ini") : write("g.ini", content);
        IniFile ini(path);
        QCOMPARE(ini.readInt("config", "ibak", 0), 0);
        QCOMPARE(ini.readBool("sys", "bZDcode", false), false);
        QCOMPARE(ini.readString("config", "ds"), QString());
    }

    void gbkFileIsRead() {
        QStringEncoder gbk("GBK");
        // The value goes in as GBK bytes, not UTF-8, and must read back as the same text.
        IniFile ini(write("gbk.ini", QByteArray("[Config]\nCurOperName=") + QByteArray(gbk.encode(QString("王小明"))) + "\n"));
        QCOMPARE(ini.readString("config", "CurOperName"), QString("王小明"));
    }

    void failedWriteIsReportedAndChangesNothing() {
        // A folder standing where the file should be makes every write fail, even for root.
        const QString path = tmp.filePath("blocked.ini");
        QVERIFY(QDir().mkpath(path));
        IniFile ini(path);
        QVERIFY(!ini.writeInt("config", "ibak", 2));
        // The failed write leaves the value in memory untouched, so the default still comes back.
        QCOMPARE(ini.readInt("config", "ibak", 0), 0);
        QVERIFY(QFileInfo(path).isDir());
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
