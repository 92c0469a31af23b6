/*
 * Checks the vehicle list window on four seeded vehicles. It covers which rows show on opening,
 * and how choosing a brand in the value list and ticking 包含已停用 narrow or widen them. It also
 * checks that typed search text only applies when the search button is pressed, and the question
 * asked before a delete. Each test inserts the four rows in init on a fresh TestHome and opens
 * TfrmCarListMan anew.
 */
#include <QCheckBox>
#include <QTest>

#include "FileWindows.h"
#include "FrmCarListMan.h"
#include "TestOperator.h"

using namespace ListWindowDriver;
using namespace FileWindows;

// The vehicle list: 粤B1001学 大众, 粤B1002学 丰田, 粤B1003学 大众 (out of use) and 粤B1004学 with no brand.
class TestCarListMan : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<TfrmCarListMan> window;

    TdmData& dm() { return home->dm(); }
    DataGrid* grid() { return window->grid(); }
    // The brand value list beside the grid, found by object name.
    DataGrid* values() { return window->findChild<DataGrid*>(QStringLiteral("vleList")); }
    // The plates of the rows the grid shows, in display order.
    QStringList plates() { return column(grid(), QStringLiteral("F_code")); }
    void open() { QVERIFY((window = openList<TfrmCarListMan>(dm()))); }
    // Checks the caption before clicking, so the test fails here if a different box carries this
    // name.
    void includeOutOfUse() {
        auto* box = window->findChild<QCheckBox*>(QStringLiteral("cbIncludeFlagged"));
        QCOMPARE(box->text(), QStringLiteral("包含已停用"));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        loginAs(QStringLiteral("admin"));
        // Columns are F_code, F_name, F_FDJcode, F_GRdate and F_flag. 粤B1001学 holds the no-date
        // value, and 粤B1003学 is out of use with flag 1.
        const QVariantList cars[] = {
            {"粤B1001学", "大众", "FD001", "1900-08-14", 0},
            {"粤B1002学", "丰田", "FD002", "2021-05-16", 0},
            {"粤B1003学", "大众", "FD003", "2019-01-02", 1},
            {"粤B1004学", "", "XY004", "2020-02-03", 0},
        };
        for (const QVariantList& c : cars)
            QVERIFY(dm().RunSQL("insert into CarList (F_code, F_name, F_FDJcode, F_GRdate, F_flag) values (?, ?, ?, ?, ?)",
                                c));
    }
    void cleanup() {
        window.reset();
        home.reset();
    }

    // On opening the value list holds the brands of the code dictionary; one chosen lists its vehicles.
    void opensOnTheBrands() {
        open();
        QCOMPARE(window->windowTitle(), QStringLiteral("车辆档案管理"));
        // The out-of-use 粤B1003学 is hidden, while 粤B1004学 shows even though it has no brand.
        QCOMPARE(plates(), QStringList({"粤B1001学", "粤B1002学", "粤B1004学"}));
        QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("cbbListType"))->currentText(), QStringLiteral("车辆品牌"));
        const QStringList brands = column(values(), QStringLiteral("F_name"));
        QCOMPARE(brands.first(), QStringLiteral("全部"));
        const QStringList coded = dm().FillItems("select distinct F_name from t_code where F_type = 'carPinPai' and F_name <> ''");
        // The two lists are compared sorted, from their second item on.
        QCOMPARE(sorted(brands.mid(1)), sorted(coded.mid(1)));
        clickRow(values(), int(brands.indexOf(QStringLiteral("大众"))));
        // Only 粤B1001学 is left, since the other 大众 vehicle is out of use.
        QCOMPARE(plates(), QStringList({"粤B1001学"}));
        includeOutOfUse();
        QCOMPARE(plates(), QStringList({"粤B1001学", "粤B1003学"}));
        // With out-of-use rows included, the out-of-use row is marked and the in-use one is not.
        QVERIFY(grid()->model()->isMarked(1));
        QVERIFY(!grid()->model()->isMarked(0));
        // The no-date shows as a blank cell, and a real date as ISO text.
        QCOMPARE(cellText(grid(), 0, QStringLiteral("购入日期")), QString());
        QCOMPARE(cellText(grid(), 1, QStringLiteral("购入日期")), QStringLiteral("2019-01-02"));
    }

    void searchRunsOnTheSearchButton() {
        open();
        choose(window->findChild<QComboBox*>(QStringLiteral("ComboBox1")), 1);  // 发动机号
        auto* text = window->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        QTest::mouseClick(text, Qt::LeftButton);
        typeText(text, QStringLiteral("FD"));
        // Typing alone filters nothing: all three rows still show.
        QCOMPARE(plates(), QStringList({"粤B1001学", "粤B1002学", "粤B1004学"}));
        press(window.get(), "SpeedButton1");
        // After the button, FD matches engine numbers, which drops 粤B1004学 with XY004.
        QCOMPARE(plates(), QStringList({"粤B1001学", "粤B1002学"}));
    }

    void deleteAsksByBrand() {
        ScriptedMessageService::Scope messages;
        open();
        // Row 1 is 粤B1002学, the 丰田.
        clickRow(grid(), 1);
        // Yes is queued before the delete so the confirmation gets its answer.
        messages->answers.enqueue(MessageService::Yes);
        click(window.get(), "tbDel");
        // The question names the row's brand, not its plate.
        QCOMPARE(messages->last(), QStringLiteral("真的要删除车辆品牌为 \"丰田\" 的车辆档案资料吗？"));
        QCOMPARE(plates(), QStringList({"粤B1001学", "粤B1004学"}));
        // Three rows remain in the table, the out-of-use one included.
        QCOMPARE(dm().QueryInt("select count(*) from CarList"), 3);
    }
};

QTEST_MAIN(TestCarListMan)
#include "tst_carman.moc"
