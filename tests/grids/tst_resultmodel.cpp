/*
 * Checks ResultModel against a scratch table named tst. QtTest runs init before each test, so each
 * test gets a new TestHome and a fresh table. A test fills the table with SQL, then loads a query
 * through the program's connection with loadInto. It then checks stored values, sorting from a
 * SortText, display and footer rules, row marks and header marks. Tests that change the model
 * while a QAbstractItemModelTester watches it also have its structure checked on every change
 * signal.
 */
#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSqlQuery>
#include <QTest>

#include "PortableSql.h"
#include "ResultModel.h"
#include "DamagedDatabase.h"
#include "ScriptedMessageService.h"
#include "SqlDialect.h"
#include "TestHome.h"
#include "TestServer.h"

// Rows are read from a scratch table of a delivered database, so the values arrive
// with the types the SQLite driver gives them.
class TestResultModel : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;

    // The failure message is the statement itself. QVERIFY2 returns only from this helper, so the
    // calling test goes on after a failed statement and its later checks report the damage.
    void exec(const QString& sql, const QVariantList& params = {}) {
        QVERIFY2(home->dm().RunSQL(sql, params), qPrintable(sql));
    }
    // The result of load is not checked here; the tests that expect a load to fail call load
    // themselves.
    void loadInto(ResultModel& model, const QString& sql) {
        QSqlQuery q;
        QVERIFY(home->dm().OpenSQL(q, sql));
        model.load(q);
    }
    // Values are read in the model's current row order, so after a sort this gives the sorted
    // column; NULL comes back as an empty string through toString.
    static QStringList column(const ResultModel& model, const QString& field) {
        QStringList values;
        for (int r = 0; r < model.rowCount(); ++r) values.append(model.value(r, field).toString());
        return values;
    }

private Q_SLOTS:
    void init() {
        // A new home per test means no rows are left over from an earlier test.
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        // F_any takes a value of any type on SQLite (a BLOB column converts nothing there); the
        // server's columns hold one type each, so there it stays empty.
        exec(SqlDialect::definitionFor(home->dm().database(),
                                       "create table tst (F_key INTEGER, F_text TEXT COLLATE NOCASE, F_date TEXT, "
                                       "F_num REAL, F_flag INTEGER, F_SKflag INTEGER, F_any BLOB)"));
    }
    // A value of F_any as SQL: only SQLite keeps values of every type in one column.
    static QString any(const char* literal) { return TestServer::enabled() ? QString("NULL") : QString(literal); }

    void valuesComeBackAsStored() {
        exec("insert into tst values (1, 'O''Neil 王', '2024-03-05', 12.5, 1, 0, " + any("x'00ff10'") + ")");
        exec("insert into tst values (2, NULL, NULL, NULL, NULL, NULL, " + any("'mixed'") + ")");
        exec("insert into tst values (3, '', '1900-08-14', -0.25, 0, 7, " + any("42") + ")");
        ResultModel model;
        // The tester checks the model's consistency on each signal that load emits.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        loadInto(model, "select * from tst order by F_key");
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.fieldCount(), 7);
        // Field lookup ignores case ("f_TEXT" finds F_text at 1), and an unknown name gives -1
        // rather than a failure.
        QCOMPARE(model.fieldIndex("f_TEXT"), 1);
        QCOMPARE(model.fieldIndex("F_missing"), -1);

        QCOMPARE(model.value(0, "F_text"), QVariant(QString("O'Neil 王")));
        QCOMPARE(model.value(0, "F_num").toDouble(), 12.5);
        if (!TestServer::enabled()) {
            // The same F_any column holds a blob, an integer and a text, and each must keep its
            // own type.
            QCOMPARE(model.value(0, "F_any").toByteArray(), QByteArray("\x00\xff\x10", 3));
            QCOMPARE(model.value(2, "F_any").toLongLong(), 42);
            QCOMPARE(model.value(1, "F_any").toString(), QString("mixed"));
        }
        QCOMPARE(model.value(0, "F_key").toLongLong(), 1);
        QCOMPARE(model.value(2, "F_SKflag").toLongLong(), 7);
        // A stored NULL reads back as a null QVariant, while the empty string in row 2 is a value
        // that is not null.
        QVERIFY(model.value(1, "F_text").isNull());
        QVERIFY(model.value(1, "F_num").isNull());
        QCOMPARE(model.value(2, "F_text"), QVariant(QString("")));
        QVERIFY(!model.value(2, "F_text").isNull());
        // A row past the end gives an invalid QVariant, which is not the same as a stored NULL.
        QVERIFY(!model.value(5, "F_text").isValid());
    }

    // SQLite queries are read straight from their statement; any other query
    // (here one already on its first row) through QSqlQuery. Both must agree.
    void bothReadingPathsAgree() {
        exec("insert into tst values (1, 'O''Neil 王', '2024-03-05', 12.5, 1, 0, " + any("x'00ff10'") + ")");
        exec("insert into tst values (2, NULL, NULL, NULL, NULL, NULL, " + any("'mixed'") + ")");
        // 42.5 puts a real into F_any, so both paths must agree on a floating value as well as on
        // blob and text.
        exec("insert into tst values (3, '', '1900-08-14', -0.25, 0, 7, " + any("42.5") + ")");
        ResultModel direct, stepped;
        loadInto(direct, "select * from tst order by F_key");
        QSqlQuery q;
        QVERIFY(home->dm().OpenSQL(q, "select * from tst order by F_key"));
        // This query already stands on its first row; a row count of 3 shows that load does not
        // skip that row.
        QVERIFY(q.next());
        stepped.load(q);
        QCOMPARE(stepped.rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            for (int f = 0; f < direct.fieldCount(); ++f) {
                const QVariant a = direct.value(r, f), b = stepped.value(r, f);
                // Type id and nullness are compared apart from ==, because Qt compares numeric
                // QVariants of different types by value, so int 42 and double 42.0 would pass ==
                // alone.
                QVERIFY2(a == b && a.typeId() == b.typeId() && a.isNull() == b.isNull(),
                         qPrintable(QString("row %1 field %2").arg(r).arg(f)));
            }
    }

    // Fields with many distinct values stop interning after the first rows;
    // both ways must give every row its own value back.
    void interningKeepsEveryValue() {
        QSqlDatabase db = home->dm().database();
        // One transaction around the 3000 inserts keeps them to a single commit.
        db.transaction();
        QSqlQuery ins(db);
        ins.prepare("insert into tst (F_key, F_text, F_date, F_num) values (?, ?, ?, ?)");
        for (int i = 0; i < 3000; ++i) {
            ins.addBindValue(i);
            ins.addBindValue(QString("name %1").arg(i));
            // Every third row gets a NULL date, and the rest cycle through nine dates: i=4 gives
            // 2020-01-05 and i=3 gives NULL.
            ins.addBindValue(i % 3 == 0 ? QVariant() : QVariant(QString("2020-01-0%1").arg(i % 9 + 1)));
            // Odd rows store a real (i*0.5) and even rows an integer, so F_num mixes both storage
            // types in one column.
            ins.addBindValue(i % 2 ? QVariant(i * 0.5) : QVariant(i));
            QVERIFY(ins.exec());
        }
        db.commit();
        ResultModel model;
        loadInto(model, "select F_key, F_text, F_date, F_num from tst order by F_key");
        QCOMPARE(model.rowCount(), 3000);
        // The rows checked are both ends and the rows on either side of 512.
        for (int i : {0, 1, 511, 512, 513, 2999}) {
            QCOMPARE(model.value(i, "F_key").toInt(), i);
            QCOMPARE(model.value(i, "F_text").toString(), QString("name %1").arg(i));
            QCOMPARE(model.value(i, "F_date").isNull(), i % 3 == 0);
            if (i % 3) QCOMPARE(model.value(i, "F_date").toString(), QString("2020-01-0%1").arg(i % 9 + 1));
            QCOMPARE(model.value(i, "F_num").toDouble(), i % 2 ? i * 0.5 : double(i));
        }
        // A plain QVariant per cell would take well over 100 bytes a cell.
        QVERIFY2(model.memoryBytes() / 3000 < 4 * 60, qPrintable(QString::number(model.memoryBytes() / 3000)));
    }

    void sorting_data() {
        QTest::addColumn<QString>("sortText");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        // NULL first, letters without regard to case, then Chinese texts (in pinyin order).
        QTest::newRow("text asc") << "F_text ASC" << "F_key" << QStringList{"4", "2", "1", "5", "3", "6"};
        // In descending order 1 still comes before 5: equal texts keep their loaded order instead
        // of being reversed.
        QTest::newRow("text desc") << "F_text DESC" << "F_key" << QStringList{"6", "3", "1", "5", "2", "4"};
        // -1 (6), 2 (3), 10 (1), 10.0 (5), 100.5 (2), 1000 (4): 10 and 10.0 are equal and keep the
        // loaded order.
        QTest::newRow("numbers")
            << "F_num asc" << "F_key" << QStringList{"6", "3", "1", "5", "2", "4"};
        // The empty date of key 4 comes first, then 1900-08-14 (6) and 2023-12-31 (2), then the
        // three 2024-01-02 rows by key descending: 5, 3, 1.
        QTest::newRow("dates, then key desc among equals")
            << "F_date ASC, F_key DESC" << "F_key" << QStringList{"4", "6", "2", "5", "3", "1"};
        QTest::newRow("equal keys keep the loaded order (stable)")
            << "F_flag DESC" << "F_key" << QStringList{"1", "3", "5", "2", "4", "6"};
        QTest::newRow("empty restores the loaded order") << "" << "F_key" << QStringList{"1", "2", "3", "4", "5", "6"};
        // Lower-case names and a trailing comma are accepted: flag 0 rows by key descending (6, 4,
        // 2), then flag 1 rows (5, 3, 1).
        QTest::newRow("trailing comma as the sort dialog writes it")
            << "f_flag ASC,f_key DESC," << "F_key" << QStringList{"6", "4", "2", "5", "3", "1"};
    }

    void sorting() {
        QFETCH(QString, sortText);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        exec("insert into tst (F_key, F_text, F_date, F_num, F_flag) values "
             "(1, 'beta', '2024-01-02', 10, 1), (2, 'Alpha', '2023-12-31', 100.5, 0), "
             "(3, 'zeta', '2024-01-02', 2, 1), (4, NULL, '', 1000, 0), (5, 'BETA', '2024-01-02', 10.0, 1), "
             "(6, '王', '1900-08-14', -1, 0)");
        ResultModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        loadInto(model, "select * from tst order by F_key");
        // Sorting by F_num DESC first shows that ties are broken by the loaded order and not by
        // whatever order the model held before.
        QVERIFY(model.sortBy(SortText::parse("F_num DESC")));  // another order first: sorting starts from the loaded one
        QVERIFY(model.sortBy(SortText::parse(sortText)));
        QCOMPARE(column(model, field), expected);
        // Keys 1 to 6 were loaded in order at positions 0 to 5, so the loaded index of the first
        // shown row is its key minus 1; the two maps invert each other.
        QCOMPARE(model.loadedRow(0), expected[0].toInt() - 1);
        QCOMPARE(model.rowOfLoaded(expected[0].toInt() - 1), 0);
    }

    // Chinese names sort by their pinyin (阿 a, 李 li, 王 wang, 张 zhang, 赵 zhao),
    // not by their code points (张 U+5F20 < 李 U+674E < 王 U+738B < 赵 U+8D75 < 阿 U+963F);
    // numbers and dates keep their own order beside them.
    void chineseTextsSortInPinyinOrder() {
        // 李四 appears twice (keys 3 and 6), so the F_key DESC tie-break must put 6 before 3.
        exec("insert into tst (F_key, F_text, F_date, F_num) values "
             "(1, '张三', '2024-11-02', 10), (2, '王五', '2024-02-10', 9), (3, '李四', '2023-12-31', 100), "
             "(4, '赵六', '2024-11-12', -5), (5, '阿明', '2024-02-09', 9.5), (6, '李四', '2024-01-01', 0)");
        ResultModel model;
        loadInto(model, "select * from tst order by F_key");
        QVERIFY(model.sortBy(SortText::parse("F_text ASC, F_key DESC")));
        QCOMPARE(column(model, "F_text"), QStringList({"阿明", "李四", "李四", "王五", "张三", "赵六"}));
        QCOMPARE(column(model, "F_key"), QStringList({"5", "6", "3", "2", "1", "4"}));
        QVERIFY(model.sortBy(SortText::parse("F_text DESC")));
        QCOMPARE(column(model, "F_text"), QStringList({"赵六", "张三", "王五", "李四", "李四", "阿明"}));
        QVERIFY(model.sortBy(SortText::parse("F_num ASC")));
        // -5 (4), 0 (6), 9 (2), 9.5 (5), 10 (1), 100 (3).
        QCOMPARE(column(model, "F_key"), QStringList({"4", "6", "2", "5", "1", "3"}));
        QVERIFY(model.sortBy(SortText::parse("F_date ASC")));
        // 2023-12-31 (3), 2024-01-01 (6), 2024-02-09 (5), 2024-02-10 (2), 2024-11-02 (1),
        // 2024-11-12 (4).
        QCOMPARE(column(model, "F_key"), QStringList({"3", "6", "5", "2", "1", "4"}));

        // After many distinct texts the model stops keeping each text once; the
        // repeats must still sort as equals, in the same order.
        exec("with recursive n(i) as (select 0 union all select i + 1 from n where i < 599) "
             "insert into tst (F_key, F_text) select 100 + i, 'x' || " + zeroPadded("599 - i", 3) + " from n");
        // This copies the six Chinese rows as keys 1001 to 1006, so each name appears twice and 李四
        // four times: 6 + 600 + 6 = 612 rows.
        exec("insert into tst (F_key, F_text) select F_key + 1000, F_text from tst where F_key <= 6");
        loadInto(model, "select * from tst order by F_key");
        QVERIFY(model.sortBy(SortText::parse("F_text ASC")));
        const QStringList sorted = column(model, "F_text");
        QCOMPARE(sorted.size(), 612);
        // The x texts sort before every Chinese text, and the last twelve must group the repeats
        // together.
        QCOMPARE(sorted.mid(0, 2), QStringList({"x000", "x001"}));
        QCOMPARE(sorted.mid(600), QStringList({"阿明", "阿明", "李四", "李四", "李四", "李四", "王五", "王五", "张三",
                                               "张三", "赵六", "赵六"}));
    }

    void unknownSortFieldLeavesOrder() {
        exec("insert into tst (F_key, F_text) values (1, 'b'), (2, 'a')");
        ResultModel model;
        loadInto(model, "select * from tst order by F_key");
        // A sort text with no direction sorts ascending: a (2) then b (1).
        QVERIFY(model.sortBy(SortText::parse("F_text")));
        // An unknown field makes sortBy fail, and the 2, 1 order from the previous sort stays as
        // it was.
        QVERIFY(!model.sortBy(SortText::parse("F_nothing DESC")));
        QCOMPARE(column(model, "F_key"), QStringList({"2", "1"}));
        bool ok = true;
        // UP is not a direction, so parsing yields an empty sort and clears ok.
        QVERIFY(SortText::parse("F_text UP", &ok).isEmpty());
        QVERIFY(!ok);
    }

    void secondLoadReplacesRows() {
        exec("insert into tst (F_key, F_text) values (1, 'a'), (2, 'b'), (3, 'c')");
        ResultModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The columns are set before loading and outlive the reload; the column maps to F_text by
        // name, not by position.
        model.setColumns({GridColumn::forField("F_text", "T")});
        loadInto(model, "select * from tst order by F_key");
        QVERIFY(model.sortBy(SortText::parse("F_key DESC")));
        // The second query puts F_text first; the earlier F_key DESC sort is dropped and rows come
        // back in the loaded order a, b.
        loadInto(model, "select F_text, F_key from tst where F_key < 3 order by F_key");
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.fieldIndex("F_key"), 1);
        QCOMPARE(column(model, "F_text"), QStringList({"a", "b"}));
        QCOMPARE(model.data(model.index(1, 0)).toString(), QString("b"));
        // clear removes the rows but keeps the one set column.
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 1);
    }

    // A scan that breaks off on a damaged page is a failed read on both reading
    // paths, and no partial rows are kept.
    void aReadThatBreaksOffLoadsNothing_data() {
        QTest::addColumn<bool>("onFirstRow");
        QTest::newRow("straight from the statement") << false;
        QTest::newRow("through the query") << true;
    }
    void aReadThatBreaksOffLoadsNothing() {
        // The damaged page exists only in a SQLite file, so there is nothing to test against a
        // server.
        SKIP_ON_SERVER("the read breaks off on a damaged page of a SQLite file");
        QFETCH(bool, onFirstRow);
        const QString damaged = home->path("damaged.db");
        QVERIFY(writeDamagedDatabase(damaged));
        exec("attach database ? as bad", {damaged});
        ResultModel model;
        QSqlQuery q;
        QVERIFY(home->dm().OpenSQL(q, "select * from bad.big"));
        // Stepping onto the first row sends the load through QSqlQuery; otherwise it reads
        // straight from the statement, as bothReadingPathsAgree describes.
        if (onFirstRow) QVERIFY(q.next());
        QVERIFY(!model.load(q));
        QCOMPARE(model.rowCount(), 0);
        // An intact result on the same connection still loads whole.
        QVERIFY(home->dm().OpenSQL(q, "select * from bad.big where F_key <= 100"));
        QVERIFY(model.load(q));
        QCOMPARE(model.rowCount(), 100);
    }

    void displayRules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << "F_date" << "" << QVariant("2024-03-05") << "2024-03-05";
        // The date field shows 1900-08-14, and any date before 1901-08-14, as empty.
        QTest::newRow("no-date") << "F_date" << "" << QVariant("1900-08-14") << "";
        QTest::newRow("date before 1901-08-14") << "F_date" << "" << QVariant("1901-08-13") << "";
        QTest::newRow("stamp keeps its time") << "F_date" << "" << QVariant("2024-03-05 08:30:00")
                                              << "2024-03-05 08:30:00";
        QTest::newRow("text that only starts with digits") << "F_text" << "" << QVariant("0571-8888") << "0571-8888";
        // The same old date in a text column is shown unchanged; the blanking applies only to the
        // date field.
        QTest::newRow("old date in a text column kept") << "F_text" << "" << QVariant("1900-08-14 转学")
                                                         << "1900-08-14 转学";
        // F_SKflag shows 0, 1 and NULL as three fixed texts instead of the number.
        QTest::newRow("payment state 0") << "F_SKflag" << "" << QVariant(0) << "未付清";
        QTest::newRow("payment state 1") << "F_SKflag" << "" << QVariant(1) << "已付清";
        QTest::newRow("payment state NULL") << "F_SKflag" << "" << QVariant() << "其  他";
        // The comma in the format adds group separators: 12345.5 becomes ￥12,345.50.
        QTest::newRow("money format") << "F_num" << "￥,0.00" << QVariant(12345.5) << "￥12,345.50";
        QTest::newRow("plain number") << "F_num" << "" << QVariant(2.5) << "2.5";
        QTest::newRow("flag shows a tick, no text") << "F_flag" << "" << QVariant(1) << "";
    }

    void displayRules() {
        QFETCH(QString, field);
        QFETCH(QString, format);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        // Only the field under test is filled; select * still loads every field, and column c
        // picks its field by name.
        exec(QString("insert into tst (%1) values (?)").arg(field), {stored});
        ResultModel model;
        GridColumn c = GridColumn::forField(field, "c");
        c.displayFormat = format;
        model.setColumns({c});
        loadInto(model, "select * from tst");
        QCOMPARE(model.data(model.index(0, 0)).toString(), shown);
    }

    void yesNoColumnsShowTicks() {
        exec("insert into tst (F_key, F_flag) values (1, 1), (2, 0), (3, NULL)");
        ResultModel model;
        model.setColumns({GridColumn::forField("F_flag", "Flag"), GridColumn::forField("F_key", "Key")});
        loadInto(model, "select * from tst order by F_key");
        QCOMPARE(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(model.data(model.index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // A NULL flag shows unchecked, the same as 0.
        QCOMPARE(model.data(model.index(2, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // A column that is not a yes/no field gives no check state at all.
        QVERIFY(!model.data(model.index(0, 1), Qt::CheckStateRole).isValid());
    }

    void footersAndRowRule() {
        exec("insert into tst (F_key, F_num, F_flag) values (1, 1000.25, 1), (2, NULL, 0), (3, 24, NULL)");
        ResultModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        GridColumn key = GridColumn::forField("F_key", "Key");
        key.footerType = GridColumn::StaticText;
        key.footerValue = "合计";
        GridColumn sum = GridColumn::forField("F_num", "Sum");
        // The Sum footer skips the NULL row: 1000.25 + 24 = 1024.25, formatted by "0.00".
        sum.footerType = GridColumn::Sum;
        sum.displayFormat = "0.00";
        GridColumn none = GridColumn::forField("F_flag", "Flag");
        // With no footerType set, the footerValue is never shown.
        none.footerValue = "not shown";
        model.setColumns({key, sum, none});
        // The rule marks only rows whose F_flag is 1; here that is key 1 alone, since key 3's NULL
        // flag gives 0.
        model.setRowRule([](const ResultModel::RowValues& row) { return row.value("F_flag").toInt() == 1; });
        loadInto(model, "select * from tst order by F_key");
        QCOMPARE(model.footerText(key), QString("合计"));
        QCOMPARE(model.footerText(sum), QString("1024.25"));
        QCOMPARE(model.footerText(none), QString());

        QVERIFY(model.isMarked(0));
        QVERIFY(!model.isMarked(1));
        // The marked row's cells are drawn red; an unmarked row gives no foreground at all.
        QCOMPARE(model.data(model.index(0, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QVERIFY(!model.data(model.index(2, 1), Qt::ForegroundRole).isValid());
        // The mark belongs to the record, wherever sorting puts it.
        QVERIFY(model.sortBy(SortText::parse("F_key DESC")));
        // After F_key DESC, key 1 sits at row 2, and the mark follows it there.
        QVERIFY(model.isMarked(2));
        QVERIFY(!model.isMarked(0));
    }

    void headersCarrySortMarks() {
        ResultModel model;
        model.setColumns({GridColumn::forField("F_key", "编号"), GridColumn::forField("F_memo1", "备注")});
        // forField sets memo for F_memo1 but not for F_key; the memo column's header is centred.
        QVERIFY(model.columns()[1].memo);
        QVERIFY(!model.columns()[0].memo);
        // Sort mark 1 adds ▲ and 2 adds ▼ after the caption; a column with no mark keeps its plain
        // caption.
        model.setSortMark(0, 1);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("编号 ▲"));
        model.setSortMark(0, 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("编号 ▼"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("备注"));
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::Alignment(Qt::AlignCenter));
    }
};

QTEST_MAIN(TestResultModel)
#include "tst_resultmodel.moc"
