/*
 * Unit tests for shared helpers: password hashing, compaction of a SQLite file or a server
 * database with its progress callback, image type from a file name, and display rules for dates,
 * payment states, yes/no flags and number patterns. Database slots build a TestHome fixture and
 * close its connection before compacting, and the next query opens it again. Tests about the
 * SQLite file are marked to skip on a server, and the server test skips unless a test server is
 * enabled.
 */
#include <QFile>
#include <algorithm>
#include <QTemporaryDir>
#include <QTest>

#include "DataDm.h"
#include "DisplayRules.h"
#include "Helpers.h"
#include "MemoryLimit.h"
#include "ScriptedMessageService.h"
#include "ServerDatabase.h"
#include "TestHome.h"
#include "TestServer.h"

class TestHelpers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void passwords() {
        // The empty password is stored as an engaged empty string, not a hash, and only empty
        // input checks against it; a single blank does not.
        QCOMPARE(SavePass(QString()), std::optional<QString>(QString()));
        QVERIFY(CheckPass(QString(), QString()));
        QVERIFY(!CheckPass(QString(), " "));
        // value() throws if hashing failed, so a failed hash stops the test here instead of
        // comparing against nothing.
        const QString stored = SavePass("秘密 ").value();
        QVERIFY(stored.startsWith("$argon2id$"));
        QVERIFY(!stored.contains("秘密"));
        QVERIFY(CheckPass(stored, "秘密 "));  // the trailing blank is part of the password
        QVERIFY(!CheckPass(stored, "秘密"));
        QVERIFY(!CheckPass(stored, ""));
        QVERIFY(SavePass("秘密 ") != stored);  // salted
    }

    // Short of memory the hash fails; that must never read as the empty password.
    void aPasswordThatCannotBeHashedIsNothing() {
        std::optional<QString> stored;
        {
            // The limit lasts only for this block, which is why SavePass succeeds again after it.
            MemoryLimit limit;
            stored = SavePass("秘密");
        }
        // Failure is an empty optional, distinct from the engaged empty string that the empty
        // password gets at the top.
        QVERIFY(!stored.has_value());
        QVERIFY(SavePass("秘密").has_value());
    }

    void compaction() {
        SKIP_ON_SERVER("about the SQLite file: its size, and a file that is no database");
        TestHome home(200);
        TdmData& dm = home.dm();
        // Emptying the trainee table leaves free pages that compaction gives back, so the file
        // must shrink.
        QVERIFY(dm.RunSQL("delete from T_employee"));
        const QString path = dm.databasePath();
        const qint64 before = QFileInfo(path).size();
        dm.close();
        QVERIFY(CompactDatabase(path));
        QVERIFY(QFileInfo(path).size() < before);
        QVERIFY(dm.QueryInt("select count(*) from OperList") > 0);  // reopened on demand

        QTemporaryDir tmp;
        const QString junk = tmp.filePath("junk.db");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a database");
        f.close();
        // A file that is no database is refused and stays byte for byte as written; a missing path
        // fails without creating a file.
        QVERIFY(!CompactDatabase(junk));
        QVERIFY(!CompactDatabase(tmp.filePath("missing.db")));
        QVERIFY(!QFileInfo::exists(tmp.filePath("missing.db")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("not a database"));
    }

    // On a server the server tidies its own tables; the school's rows stay and
    // the bar ends full. An address that leads nowhere fails.
    void compactionOnTheServer() {
        if (!TestServer::enabled()) QSKIP("needs the PostgreSQL cluster of scripts/test (VELMOR_TEST_SERVER)");
        TestHome home(100);
        TdmData& dm = home.dm();
        QVERIFY(dm.RunSQL("delete from T_employee where F_mainID > 50"));
        dm.close();
        QList<int> told;
        // Progress arrives in permille, so 1000 marks completion; here the target is a server
        // address, not a file path.
        QVERIFY(CompactDatabase(dm.address(), [&](int permille) { told << permille; }));
        QCOMPARE(told.last(), 1000);
        QCOMPARE(dm.QueryInt("select count(*) from T_employee"), 50);
        QVERIFY(!CompactDatabase(DatabaseAddress{ServerUri::withDatabase(home.serverUri(), "velmor_no_such_database"), {}}));
    }

    // The bar only moves forward and ends full; a damaged file is neither
    // rebuilt nor changed, and its bar never reaches the end.
    void compactionTellsItsProgressAndSparesADamagedFile() {
        SKIP_ON_SERVER("a damaged page of a SQLite file");
        TestHome home(300);
        TdmData& dm = home.dm();
        const QString path = dm.databasePath();
        const int pageSize = dm.QueryInt("PRAGMA page_size");
        // The page size and the root page of the name index locate that index's bytes in the file
        // for the damage below.
        const int indexPage = dm.QueryInt("select rootpage from sqlite_master where name = 'ix_T_employee_name'");
        QVERIFY(indexPage > 1);
        dm.close();
        const QString damaged = home.path("damaged.db");
        QVERIFY(QFile::copy(path, damaged));

        QList<int> told;
        QVERIFY(CompactDatabase(path, [&](int permille) { told << permille; }));
        // More than five rising reports, the first under 500 and the last 1000, show progress
        // through the work, not one jump at the end.
        QVERIFY2(told.size() > 5, qPrintable(QString::number(told.size())));
        QVERIFY(std::is_sorted(told.begin(), told.end()));
        QVERIFY(told.first() < 500);
        QCOMPARE(told.last(), 1000);

        // An index page overwritten: the check finds it.
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Pages count from 1, so the page starts at (indexPage - 1) * pageSize; with 4096-byte
        // pages and page 5, the write starts at byte 16392 and covers half a page.
        QVERIFY(file.seek(qint64(indexPage - 1) * pageSize + 8));
        file.write(QByteArray(pageSize / 2, '\x5a'));
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        told.clear();
        QVERIFY(!CompactDatabase(damaged, [&](int permille) { told << permille; }));
        QVERIFY(told.isEmpty() || told.last() < 1000);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == before);
    }

    void imageTypeOfFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        // Only the extension counts, in any case and after any folders: bmp gives 1, jpg and jpeg
        // 2, gif 3, while png and a name with no extension give 0.
        QTest::newRow("bmp") << "a.BMP" << 1;
        QTest::newRow("jpg") << "照片.jpg" << 2;
        QTest::newRow("JPEG any case") << "/x/y.JpEg" << 2;
        QTest::newRow("gif") << "a.gif" << 3;
        QTest::newRow("png") << "a.png" << 0;
        QTest::newRow("none") << "jpg" << 0;
    }
    void imageTypeOfFile() {
        QFETCH(QString, name);
        QFETCH(int, type);
        QCOMPARE(ImageTypeOfFile(name), type);
    }

    void displayRules() {
        using namespace DisplayRules;
        // Dates up to a fixed cutoff show as empty text and the next day shows; a date with a time
        // keeps only its date part, and null gives empty.
        QCOMPARE(dateText("1900-08-14"), QString());
        QCOMPARE(dateText("1901-08-13"), QString());
        QCOMPARE(dateText("1901-08-14"), QString("1901-08-14"));
        QCOMPARE(dateText(QVariant()), QString());
        QCOMPARE(dateText("2012-12-05 10:00:00"), QString("2012-12-05"));
        // 0 and 1 have their own texts; any other value, null included, shows the same fallback
        // text.
        QCOMPARE(paymentStateText(0), QString("未付清"));
        QCOMPARE(paymentStateText(1), QString("已付清"));
        QCOMPARE(paymentStateText(2), QString("其  他"));
        QCOMPARE(paymentStateText(7), QString("其  他"));
        QCOMPARE(paymentStateText(QVariant()), QString("其  他"));
        QVERIFY(!yesNo(QVariant()));
        QVERIFY(yesNo(1));
    }

    void formatNumber_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // In patterns 0 forces a digit, # adds one only when nonzero, a comma turns on thousands
        // grouping, and text before or after the digits is kept as is.
        QTest::newRow("two places") << 1234.5 << "0.00" << "1234.50";
        QTest::newRow("optional places") << 1234.5 << "0.##" << "1234.5";
        QTest::newRow("optional none") << 12.0 << "0.##" << "12";
        // A point with no places after it rounds to a whole number: 12.6 gives 13.
        QTest::newRow("point without places") << 12.6 << "0." << "13";
        QTest::newRow("money") << 1234567.891 << "￥,0.00" << "￥1,234,567.89";
        QTest::newRow("money optional third") << 5.125 << "￥,0.00#" << "￥5.125";
        QTest::newRow("money negative") << -1500.0 << "￥,0.00" << "-￥1,500.00";
        QTest::newRow("small") << 0.5 << "#,##0.00" << "0.50";
        QTest::newRow("suffix") << 87.5 << "0.0%" << "87.5%";
        QTest::newRow("no format") << 3.25 << "" << "3.25";
    }
    void formatNumber() {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(DisplayRules::formatNumber(value, format), expected);
    }
};

QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_helpers.moc"
