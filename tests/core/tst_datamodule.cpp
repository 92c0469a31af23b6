/*
 * Tests the data module's query, update and delete helpers, along with its numbering, formatting,
 * permission and logging helpers, against a fresh test home for each test. Qt Test calls init
 * before every slot, so each test starts with new data, signed in under an empty operator name.
 * Tests that check error reporting open a ScriptedMessageService scope, which records the messages
 * the module shows. The tests then compare the texts recorded under kind 3 with what they expect.
 * The rest of the file covers SqlStatement builders, quiet batch execution, transactions, column
 * lists and a full SQLite file.
 */
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTest>

#include "CurrentOperator.h"
#include "DataDm.h"
#include "ScriptedMessageService.h"
#include "SqlStatement.h"
#include "TableColumns.h"
#include "TestHome.h"
#include "TestServer.h"
#include "TestOperator.h"
#include "Transaction.h"

namespace {
// This is the failure text expected from QueryInt, QueryText, RunSQL and FillItems; deletes and
// opens report their own texts.
const QString kFailed = QStringLiteral("操作失败，请检查数据连接... ");

}  // namespace

class TestDataModule : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Valid only after init has created home.
    TdmData& dm() { return home->dm(); }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        // Tests that need a named operator call loginAs again themselves.
        loginAs(QString());
    }

    // A lookup that finds no row returns 0 or an empty string silently, while malformed SQL
    // returns the same values but records one kFailed per call.
    void queryIntAndText() {
        ScriptedMessageService::Scope messages;
        QCOMPARE(dm().QueryInt("select F_ID from OperList where F_Name = ?", {"nobody"}), 0);
        QCOMPARE(dm().QueryText("select F_Name from OperList where F_Name = ?", {"nobody"}), QString());
        QVERIFY(messages->messages.isEmpty());
        // Names match without regard to case, as operators type them.
        QVERIFY(dm().QueryInt("select F_ID from OperList where F_Name = ?", {"ADMIN"}) > 0);
        QCOMPARE(dm().QueryText("select F_Name from OperList where F_Name = ?", {"Admin"}), QString("admin"));
        QCOMPARE(dm().QueryInt("select count(*) from t_Employee"), 0);

        // Misspelt keywords make the statement fail, so this call adds the first of the two
        // expected messages.
        QCOMPARE(dm().QueryInt("selec F_ID frm OperList"), 0);
        QCOMPARE(dm().QueryText("select nothing from nowhere"), QString());
        QCOMPARE(messages->texts_of(3), QStringList({kFailed, kFailed}));
    }

    void valuesWithQuotesAndWildcardsReachSqlIntact() {
        ScriptedMessageService::Scope messages;
        // These hold a quote, a percent sign, an underscore and statement-shaped text. Because
        // each is bound as a parameter, each must come back unchanged, and the count of 4 shows
        // that no embedded statement ran.
        const QStringList names = {"O'Neil", "100% 王", "a_b", "x'; drop table T_employee; --"};
        for (const QString& name : names)
            QVERIFY(dm().RunSQL("insert into T_employee (F_mainID, F_name) values (?, ?)", {1, name}));
        for (const QString& name : names)
            QCOMPARE(dm().QueryText("select F_name from T_employee where F_name = ?", {name}), name);
        QCOMPARE(dm().QueryInt("select count(*) from T_employee"), 4);
        QVERIFY(messages->messages.isEmpty());
    }

    void runDeleteAndOpenReportFailures() {
        ScriptedMessageService::Scope messages;
        QVERIFY(dm().RunSQL("insert into t_code (F_type, F_name) values (?, ?)", {"dept", "招生部"}));
        // The row just inserted has the greatest F_ID, so max() finds it for DeleteRecord.
        const qint64 id = dm().QueryInt("select max(F_ID) from t_code");
        QVERIFY(dm().DeleteRecord("t_code", id));
        QCOMPARE(dm().QueryInt("select count(*) from t_code where F_ID = ?", {id}), 0);

        QVERIFY(!dm().RunSQL("update nowhere set x = 1"));
        // A table name carrying a second statement must fail as a whole; the OperList count
        // checked below shows its rows remain.
        QVERIFY(!dm().DeleteRecord("t_code; delete from OperList", 1));
        QSqlQuery q;
        QVERIFY(!dm().OpenSQL(q, "select * from nowhere"));
        // Each failing call records exactly one text of its own, in call order.
        QCOMPARE(messages->texts_of(3),
                 QStringList({kFailed, "删除操作失败，请检查数据连接... ", "打开操作失败，请检查数据连接... "}));
        QVERIFY(dm().QueryInt("select count(*) from OperList") > 0);

        QVERIFY(dm().OpenSQL(q, "select F_name from OperList where F_name like ?", {"ad%"}));
        // The test advances to the first row before reading it.
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("admin"));
    }

    void fillItemsSkipsBlankRows() {
        ScriptedMessageService::Scope messages;
        for (const QString& name : {QString("A"), QString(""), QString("  "), QString(" B")})
            QVERIFY(dm().RunSQL("insert into t_code (F_type, F_name) values ('fill', ?)", {name}));
        // The result begins with an empty entry, and blank or whitespace-only names are dropped
        // while leading spaces are kept. 'FILL' finding rows stored as 'fill' shows the comparison
        // ignores case.
        QCOMPARE(dm().FillItems("select F_name from t_code where F_type = ? order by F_ID", {"FILL"}),
                 QStringList({"", "A", " B"}));
        // A failing query still yields the leading empty entry and records one kFailed.
        QCOMPARE(dm().FillItems("select F_name from missing"), QStringList({""}));
        QCOMPARE(messages->texts_of(3), QStringList({kFailed}));
    }

    // WriteLog stamps the current operator, the text, today as yyyy-MM-dd and the time as
    // hh:mm:ss.
    void writeLogStampsOperatorDateAndTime() {
        loginAs("王老师");
        dm().WriteLog("登录成功！");
        QSqlQuery q;
        QVERIFY(dm().OpenSQL(q, "select F_EmpName, F_OperType, F_OperDate, F_OperTime from LogRec"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("王老师"));
        QCOMPARE(q.value(1).toString(), QString("登录成功！"));
        QCOMPARE(q.value(2).toString(), QDate::currentDate().toString("yyyy-MM-dd"));
        QVERIFY(QTime::fromString(q.value(3).toString(), "hh:mm:ss").isValid());
    }

    void hasLimit() {
        ScriptedMessageService::Scope messages;
        // Surrounding spaces and a different case still identify the administrator.
        loginAs("  Admin ");
        QVERIFY(dm().HasLimit("103"));  // the built-in administrator holds every code
        loginAs("O'Brien");
        QVERIFY(!dm().HasLimit("103"));
        const QString limitName = dm().QueryText("select F_name from Limits where F_code = ?", {"103"});
        QVERIFY(!limitName.isEmpty());
        // An ordinary operator gains a code through an OperLimit row naming the limit's F_name,
        // not its code; holding 103 grants nothing for 104.
        QVERIFY(dm().RunSQL("insert into OperLimit (F_OperName, F_lmtName) values (?, ?)", {"O'Brien", limitName}));
        QVERIFY(dm().HasLimit("103"));
        QVERIFY(!dm().HasLimit("104"));
        QVERIFY(messages->messages.isEmpty());
    }

    // The code is the prefix, the date's yyyyMM and a counter of the given width, e.g. "Y" +
    // "201212" + "001" for 2012-12-05.
    void nextMonthCode_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first of the month") << QStringList() << "Y201212001";
        QTest::newRow("next") << QStringList({"Y201212001"}) << "Y201212002";
        // The greatest code as text is Y201212010, since the LIKE pattern excludes the November
        // code, so the counter continues at 011.
        QTest::newRow("greatest as text") << QStringList({"Y201212009", "Y201212010", "Y201211999"}) << "Y201212011";
        // The counter keeps its width of 3 and wraps from 999 to 000.
        QTest::newRow("wraps after 999") << QStringList({"Y201212999"}) << "Y201212000";
    }
    void nextMonthCode() {
        QFETCH(QStringList, codes);
        QFETCH(QString, expected);
        for (const QString& code : codes)
            QVERIFY(dm().RunSQL("insert into T_employee (F_code) values (?)", {code}));
        const QString sql = "select max(F_code) from T_employee  where F_code like ?";
        QCOMPARE(dm().NextMonthCode(sql, {"Y201212%"}, "Y", 3, QDate(2012, 12, 5)), expected);
    }

    // A tail that is not all digits throws NumberingError instead of producing a code, both per
    // month and in NextCode, where this is the only row.
    void numberingRaisesOnABrokenTail() {
        QVERIFY(dm().RunSQL("insert into T_employee (F_code) values (?)", {"Y2012120AB"}));
        QVERIFY_THROWS_EXCEPTION(NumberingError, dm().NextMonthCode("select max(F_code) from T_employee where F_code like ?",
                                                                    {"Y201212%"}, "Y", 3, QDate(2012, 12, 5)));
        QVERIFY_THROWS_EXCEPTION(NumberingError, dm().NextCode("select max(F_code) from T_employee", {}, 3));
    }

    // The numeric tail of the greatest code is incremented, keeping its leading text and width: no
    // row gives "001", "007" gives "008", and "A099", greater as text, gives "A100".
    void nextCode() {
        const QString sql = "select max(F_code) from EmpList ";
        QCOMPARE(dm().NextCode(sql, {}, 3), QString("001"));
        QVERIFY(dm().RunSQL("insert into EmpList (F_code) values ('007')"));
        QCOMPARE(dm().NextCode(sql, {}, 3), QString("008"));
        QVERIFY(dm().RunSQL("insert into EmpList (F_code) values ('A099')"));
        QCOMPARE(dm().NextCode(sql, {}, 3), QString("A100"));
    }

    // Kind 1 gives optional decimals, and kinds 2 and 3 give yuan with grouping and at most two
    // fixed places. Further places become optional '#', and an unknown kind gives an empty format.
    void numberFormat_data() {
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1/2") << 2 << 1 << "0.##";
        QTest::newRow("1/0") << 0 << 1 << "0.";
        QTest::newRow("2/2") << 2 << 2 << "￥,0.00";
        QTest::newRow("2/3") << 3 << 2 << "￥,0.00#";
        QTest::newRow("2/4") << 4 << 2 << "￥,0.00##";
        QTest::newRow("2/1") << 1 << 2 << "￥,0.0";
        QTest::newRow("3/2") << 2 << 3 << "￥,0.00";
        QTest::newRow("other") << 2 << 7 << "";
    }
    void numberFormat() {
        QFETCH(int, places);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        QCOMPARE(TdmData::NumberFormat(places, kind), expected);
    }

    // A missing start reads 启用系统 and a missing end 记帐最后一天; dates are zero-padded as yyyy年MM月dd日.
    void dateRangeText() {
        QCOMPARE(TdmData::DateRangeText(std::nullopt, std::nullopt), QString("统计日期：自 启用系统 至 记帐最后一天"));
        QCOMPARE(TdmData::DateRangeText(QDate(2012, 3, 4), std::nullopt),
                 QString("统计日期：自 2012年03月04日 至 记帐最后一天"));
        QCOMPARE(TdmData::DateRangeText(std::nullopt, QDate(2013, 12, 31)),
                 QString("统计日期：自 启用系统 至 2013年12月31日"));
    }

    // Matching trims and ignores case, so " b2" finds "B2" at index 3; when nothing matches, the
    // current index passed in is returned.
    void selectItemByText() {
        const QStringList entries = {"", "C1", " c1 ", "B2"};
        QCOMPARE(TdmData::SelectItemByText("C1", entries, 0), 2);  // the last match wins
        QCOMPARE(TdmData::SelectItemByText(" b2", entries, 0), 3);
        QCOMPARE(TdmData::SelectItemByText("A1", entries, 1), 1);  // no match leaves it unchanged
    }

    void reopensAfterClose() {
        // The test expects a driver handle straight after close and a query that still runs.
        dm().close();
        QVERIFY(!dm().database().driver()->handle().isNull());
        QVERIFY(dm().QueryInt("select count(*) from OperList") > 0);
    }

    void transactionRollsBackUnlessCommitted() {
        {
            // Transaction rolls back when its scope ends without commit, so the first insert
            // vanishes while the committed one stays.
            Transaction tx(dm().database());
            QVERIFY(tx.active());
            QVERIFY(dm().RunSQL("insert into t_code (F_type, F_name) values ('t', 'kept?')"));
        }
        QCOMPARE(dm().QueryInt("select count(*) from t_code where F_type = 't'"), 0);
        {
            Transaction tx(dm().database());
            QVERIFY(dm().RunSQL("insert into t_code (F_type, F_name) values ('t', 'kept')"));
            QVERIFY(tx.commit());
        }
        QCOMPARE(dm().QueryInt("select count(*) from t_code where F_type = 't'"), 1);
    }

    // Texts with the LIKE wildcards and the escape character find themselves only.
    void statementContainsTakesTextLiterally_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("percent") << "0%" << QStringList{"100% 王"};
        QTest::newRow("underscore") << "a_" << QStringList{"a_b"};
        QTest::newRow("backslash") << "c\\d" << QStringList{"c\\d"};
        QTest::newRow("quote") << "O'N" << QStringList{"O'Neil"};
    }
    // andContains escapes %, _ and the escape character. As a result, "0%" skips "100 王", "a_"
    // skips "axb", and "c\\d" (one backslash) skips "cxd".
    void statementContainsTakesTextLiterally() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        for (const char* name : {"O'Neil", "100% 王", "100 王", "a_b", "axb", "c\\d", "cxd"})
            QVERIFY(execQuiet(dm().database(), {"insert into T_employee (F_name) values (?)", {name}}));
        SqlStatement s{"select F_name from T_employee where (1=1) ", {}};
        s.andContains("F_name", typed).add("order by F_name");
        QSqlQuery q(dm().database());
        QVERIFY(execQuiet(q, s));
        QStringList names;
        while (q.next()) names.append(q.value(0).toString());
        QCOMPARE(names, found);
    }

    // Each bound is a day included whole, so "2012-05-31 17:45:00" falls within an end of May 31.
    // Without bounds no condition is added and all four rows return.
    void statementDateRangeIncludesBothEnds() {
        for (const char* day : {"2012-05-19", "2012-05-20", "2012-05-31 17:45:00", "2012-06-01"})
            QVERIFY(execQuiet(dm().database(), {"insert into T_employee (F_name, F_BMdate) values (?, ?)", {day, day}}));
        const auto names = [this](const std::optional<QDate>& from, const std::optional<QDate>& to) {
            SqlStatement s{"select F_name from T_employee where (1=1) ", {}};
            s.andDateRange("F_BMdate", from, to).add("order by F_name");
            QSqlQuery q(dm().database());
            QStringList out;
            if (execQuiet(q, s))
                while (q.next()) out.append(q.value(0).toString());
            return out;
        };
        QCOMPARE(names(QDate(2012, 5, 20), QDate(2012, 5, 31)), QStringList({"2012-05-20", "2012-05-31 17:45:00"}));
        QCOMPARE(names(QDate(2012, 5, 31), std::nullopt), QStringList({"2012-05-31 17:45:00", "2012-06-01"}));
        QCOMPARE(names(std::nullopt, std::nullopt).size(), 4);
        SqlStatement scoped{"F_name = ?", {"2012-05-19"}};
        SqlStatement s{"select count(*) from T_employee where (1=1) ", {}};
        // An empty SqlStatement adds nothing, while the scoped condition brings its parameter into
        // s.params; only the row named 2012-05-19 passes both checks.
        s.andCondition(SqlStatement{}).andCondition(scoped).andDateRange("F_BMdate", QDate(2012, 5, 1), std::nullopt);
        QCOMPARE(dm().QueryInt(s.sql, s.params), 1);
    }

    // execAllQuiet runs the statements as one unit: a failing second insert takes the first with
    // it, and nothing is reported either way.
    void quietStatementsRunWholeOrNotAtAll() {
        ScriptedMessageService::Scope messages;
        QVERIFY(!execAllQuiet(dm().database(), {{"insert into t_code (F_type, F_name) values (?, ?)", {"t", "first"}},
                                                {"insert into no_such_table values (?)", {1}}}));
        QCOMPARE(dm().QueryInt("select count(*) from t_code where F_type = 't'"), 0);
        QVERIFY(execAllQuiet(dm().database(), {{"insert into t_code (F_type, F_name) values (?, ?)", {"t", "first"}},
                                               {"insert into t_code (F_type, F_name) values (?, ?)", {"t", "second"}}}));
        QCOMPARE(dm().QueryInt("select count(*) from t_code where F_type = 't'"), 2);
        QVERIFY(messages->messages.isEmpty());
    }

    void listsLeaveOutPictureBlobs() {
        // Picture blobs are left out of the list, while the image path column stays.
        const QStringList trainee = TableColumns::listColumns(dm().database(), "t_Employee");
        QVERIFY(trainee.contains("F_name"));
        QVERIFY(trainee.contains("F_ImagePath"));
        QVERIFY(!trainee.contains("F_empImage"));
        // Each column carries the given alias, so the list works directly in a select, as OpenSQL
        // confirms.
        const QString cars = TableColumns::selectList(dm().database(), "CarList", "c");
        QVERIFY(cars.startsWith("c.F_ID, c.F_code"));
        for (const char* blob : {"F_CarImage1", "F_CarImage2", "F_CarImage3"}) QVERIFY(!cars.contains(blob));
        QSqlQuery q;
        QVERIFY(dm().OpenSQL(q, "select " + cars + " from CarList c"));
    }

    void fullDatabaseReportsAndKeepsData() {
        SKIP_ON_SERVER("a full database here is a SQLite file at its page limit");
        ScriptedMessageService::Scope messages;
        // Capping max_page_count at the current page count leaves the file no room to grow, so
        // inserts of 500-character memos soon fail.
        QSqlQuery(dm().database()).exec("PRAGMA max_page_count = " +
                                        QString::number(dm().QueryInt("PRAGMA page_count")));
        const qint64 before = dm().QueryInt("select count(*) from T_employee");
        {
            Transaction tx(dm().database());
            bool ok = true;
            // The loop stops at the first failure, so exactly one kFailed is recorded.
            for (int i = 0; i < 2000 && ok; ++i)
                ok = dm().RunSQL("insert into T_employee (F_name, F_memo1) values (?, ?)", {"满", QString(500, u'x')});
            QVERIFY(!ok);
        }
        QCOMPARE(messages->texts_of(3), QStringList({kFailed}));
        // The uncommitted transaction rolls back on scope exit, leaving the count unchanged and
        // the file passing integrity_check.
        QCOMPARE(dm().QueryInt("select count(*) from T_employee"), before);
        QCOMPARE(dm().QueryText("PRAGMA integrity_check"), QString("ok"));
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
