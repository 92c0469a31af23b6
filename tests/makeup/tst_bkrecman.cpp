/*
 * Tests the make-up record management window on a fresh TestHome. init seeds two trainees and five
 * records, each named by its F_memo1 remark and dated around today and the first of the month.
 * Grid contents are read through the ListWindowDriver helpers and compared by remark. The tests
 * cover the default date range, trainee-field search, the subject value list, the salesman scope
 * and key handling in the search box. loginAs must run before openWindow, because the scope test
 * relogs before opening and expects the window to use the new operator.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "CommandRegistry.h"
#include "CurrentOperator.h"
#include "FrmBKrecMan.h"
#include "ListWindowDriver.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "TestOperator.h"
#include "TypeText.h"

using namespace ListWindowDriver;

class TestBKrecMan : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<TfrmBKrecMan> window;

    TdmData& dm() { return home->dm(); }
    DataGrid* grid() { return window->grid(); }
    // The search text box, which also receives the window's command keys in these tests.
    QLineEdit* searchText() { return window->findChild<QLineEdit*>("Edit1"); }

    void openWindow() {
        window = std::make_unique<TfrmBKrecMan>(dm());
        window->show();
        // Waiting for exposure lets later clicks and key presses reach the shown window.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        loginAs("admin", 0);
        QVERIFY(dm().RunSQL("insert into T_employee (F_mainID, F_code, F_name, F_empName, F_useFlag) values "
                            "(1, 'A001', '王一', '业务甲', 0), (2, 'A002', '李二', '业务乙', 0)"));
        // Each record's remark names it; trainee 99 was deleted.
        const QVariantList records[] = {
            {1, "科目一", iso(today()) + " 08:00:00", "今天"},
            {2, "科目二", iso(firstOfMonth()), "月初"},
            {99, "科目三", iso(today()), "无学员"},
            {1, "科目二", iso(firstOfMonth().addDays(-1)), "上月"},
            {2, "科目一", iso(today().addDays(1)), "明天"},
        };
        // Only the first-of-month record, the dateless record for today and today's 08:00 record
        // fall between the first of the month and today. Last month's record and tomorrow's record
        // fall outside.
        for (const QVariantList& r : records)
            QVERIFY(dm().RunSQL("insert into t_BKrec (F_mainID, F_ItemName, F_BKdate, F_memo1) values (?, ?, ?, ?)", r));
    }
    void cleanup() {
        window.reset();
        home.reset();
    }

    void opensOnThisMonthsRecordsByDate() {
        openWindow();
        // Sorting is by exam date. The 08:00 entry sorts after the plain date of the same day, so
        // the trainee-less record comes before it.
        QCOMPARE(column(grid(), "F_memo1"), QStringList({"月初", "无学员", "今天"}));
        QCOMPARE(window->findChild<QLabel*>("lblRecordCount")->text(), QStringLiteral("记录数：3"));
        // Unticking both date pickers lifts the range, so all five records show in date order.
        untick(window.get(), "dtpFromDate");
        untick(window.get(), "dtpToDate");
        QCOMPARE(column(grid(), "F_memo1"), QStringList({"上月", "月初", "无学员", "今天", "明天"}));
    }

    void recordOfADeletedTraineeDropsOutWithATraineeField() {
        openWindow();
        QVERIFY(column(grid(), "F_memo1").contains("无学员"));
        // The record of the deleted trainee stays in the list with an empty name column.
        QCOMPARE(grid()->value(int(column(grid(), "F_memo1").indexOf("无学员")), "F_name").toString(), QString());
        choose(window->findChild<QComboBox*>("ComboBox1"), 1);
        // Even with an empty search text, searching on trainee field 1 drops the trainee-less
        // record. The match goes through the trainee join.
        QCOMPARE(column(grid(), "F_memo1"), QStringList({"月初", "今天"}));
        typeText(searchText(), "A002");
        // A002 is trainee 2's code, and within the date range only the first-of-month record
        // belongs to that trainee.
        QCOMPARE(column(grid(), "F_memo1"), QStringList({"月初"}));
    }

    void valueListOfSubjectsAndAll() {
        openWindow();
        choose(window->findChild<QComboBox*>("cbbListType"), 4);
        auto* values = window->findChild<DataGrid*>("vleList");
        const QStringList subjects = column(values, "F_name");
        // The value list starts with an "all" entry ahead of the subjects.
        QCOMPARE(subjects.first(), QStringLiteral("全部"));
        QVERIFY(subjects.contains("科目二"));
        clickRow(values, int(subjects.indexOf("科目二")));
        // Last month's record has the same subject but lies outside the date range, so one row
        // remains.
        QCOMPARE(column(grid(), "F_memo1"), QStringList({"月初"}));
        clickRow(values, 0);
        // The "all" entry drops the subject filter and restores this month's three rows.
        QCOMPARE(grid()->rowCount(), 3);
    }

    void scopeShowsOnlyTheSalesmansTrainees() {
        loginAs("业务甲", 1);
        openWindow();
        // This salesman serves only trainee 1, whose one record inside the date range is today's.
        QCOMPARE(column(grid(), "F_memo1"), QStringList({"今天"}));
    }

    void deleteInTheSearchTextAsksAboutTheCurrentRecord() {
        ScriptedMessageService::Scope messages;
        openWindow();
        // Row 0 is the first-of-month record, whose subject the confirmation names.
        clickRow(grid(), 0);
        searchText()->setFocus();
        // The queued Yes answers the confirmation, so the delete goes through.
        messages->answers.enqueue(MessageService::Yes);
        QTest::keyClick(searchText(), Qt::Key_Delete);
        QCOMPARE(messages->last(), QStringLiteral("真的要删除补考项目为 科目二 补考记录吗？"));
        QCOMPARE(column(grid(), "F_memo1"), QStringList({"无学员", "今天"}));
    }

    // The window's keys act in the search text too; the navigation buttons go
    // grey toward the end the list stands at.
    void navigationKeysInTheSearchText() {
        openWindow();
        searchText()->setFocus();
        const auto enabled = [this](const char* name) { return command(window.get(), name)->isEnabled(); };
        QTest::keyClick(searchText(), Qt::Key_End);
        // End goes to the last of the three rows, row 2.
        QCOMPARE(grid()->currentRow(), 2);
        QVERIFY(!enabled("tbNext") && !enabled("tbLast") && enabled("tbFirst") && enabled("tbPrior"));
        // PageUp moves back a single row, not a page.
        QTest::keyClick(searchText(), Qt::Key_PageUp);
        QCOMPARE(grid()->currentRow(), 1);
        QVERIFY(enabled("tbNext") && enabled("tbLast"));
        QTest::keyClick(searchText(), Qt::Key_Home);
        QCOMPARE(grid()->currentRow(), 0);
        QVERIFY(!enabled("tbFirst") && !enabled("tbPrior") && enabled("tbNext"));
        // Greyed, the key does nothing; the button the other way works.
        QTest::keyClick(searchText(), Qt::Key_PageUp);
        QCOMPARE(grid()->currentRow(), 0);
        QTest::keyClick(searchText(), Qt::Key_PageDown);
        QCOMPARE(grid()->currentRow(), 1);
        QVERIFY(enabled("tbFirst") && enabled("tbPrior"));
        // Escape in the search box closes the window.
        QTest::keyClick(searchText(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    void emptyListRefusesChange() {
        ScriptedMessageService::Scope messages;
        openWindow();
        typeText(searchText(), "x");
        choose(window->findChild<QComboBox*>("ComboBox1"), 0);
        // No record matches this text on field 0, so the grid is empty.
        typeText(searchText(), "无此人");
        QCOMPARE(grid()->rowCount(), 0);
        // Ctrl+E asks to change the current record, which an empty list refuses with a message.
        QTest::keyClick(searchText(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(messages->last(), QStringLiteral("此表为空，没有记录需要修改！"));
    }
};

QTEST_MAIN(TestBKrecMan)
#include "tst_bkrecman.moc"
