/*
 * Tests TfrmSKrecMan, the payment list window, on a TestHome database. fillPayments seeds two
 * trainees and six payments dated around the current month; one of them belongs to trainee 99, who
 * does not exist. The window's filters each reread the grid: the date ticks, the audit-state radio
 * buttons, the search text with its field box, and the value list. The tests mostly compare the
 * set of F_ID values shown. Edit, delete and audit go through the toolbar, with queued answers for
 * the confirmation boxes. init logs in an operator whose third loginAs argument is true; one slot
 * logs in again with false.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "CommandDriver.h"
#include "CurrentOperator.h"
#include "FrmSKrecMan.h"
#include "ListWindowDriver.h"
#include "ModalDriver.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "TestOperator.h"
#include "TypeText.h"

using namespace ListWindowDriver;

namespace {

// The F_ID of every grid row, in display order.
QList<qint64> ids(DataGrid* grid) {
    QList<qint64> out;
    for (int r = 0; r < grid->rowCount(); ++r) out.append(grid->value(r, QStringLiteral("F_ID")).toLongLong());
    return out;
}

// Sorted so that set checks don't depend on the grid's sort order.
QList<qint64> sortedIds(DataGrid* grid) {
    QList<qint64> out = ids(grid);
    std::sort(out.begin(), out.end());
    return out;
}

// -1 when the payment is not in the grid.
int rowOf(DataGrid* grid, qint64 id) { return int(ids(grid).indexOf(id)); }

}  // namespace

class TestSKrecMan : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<TfrmSKrecMan> window;

    TdmData& dm() { return home->dm(); }
    DataGrid* grid() { return window->grid(); }
    QLineEdit* searchText() { return window->findChild<QLineEdit*>("Edit1"); }

    // Payments 1-6: this month's 1, 2 and 3 (3 of a deleted trainee), 4 last
    // month, 5 tomorrow, 6 this month and audited.
    void fillPayments() {
        // Trainees 1 and 2; no trainee 99 is created.
        QVERIFY(dm().RunSQL("insert into T_employee (F_mainID, F_code, F_name, F_empName, F_BKcarType, F_useFlag) values "
                            "(1, 'A001', '王一', '业务甲', 'C1', 0), (2, 'A002', '李二', '业务乙', 'C2', 0)"));
        // Each entry gives trainee, payment date, collector and auditor. Payment 2 has a time of
        // day and still counts as today.
        const QVariantList payments[] = {
            {1, iso(firstOfMonth()), "张收", ""},
            {2, iso(today()) + " 09:30:00", "李收", ""},
            {99, iso(today()), "张收", ""},
            {1, iso(firstOfMonth().addDays(-1)), "张收", ""},
            {2, iso(today().addDays(1)), "李收", ""},
            {1, iso(firstOfMonth()), "李收", "审核员"},
        };
        for (const QVariantList& p : payments)
            QVERIFY(dm().RunSQL("insert into t_SKrec (F_mainID, F_SKdate, F_SKemp, F_SHemp, F_SKprice) values (?, ?, ?, ?, 100)",
                                p));
        // Only payment 6 gets an audit date; the others keep a null F_SHdate.
        QVERIFY(dm().RunSQL("update t_SKrec set F_SHdate = ? where F_ID = 6", {iso(firstOfMonth())}));
    }

    void openWindow() {
        window = std::make_unique<TfrmSKrecMan>(dm());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void chooseAuditState(int state) {
        auto* radio = window->findChild<QRadioButton*>(QStringLiteral("rbAudit%1").arg(state));
        // Clicked near the left edge at mid-height, on the radio indicator. State 0 lists every
        // payment and state 2 only audited ones, as the tests show.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }

    QString stamp(qint64 id) {
        // Auditor and audit date joined by '|', with a null date read as ''. An unaudited payment
        // gives "|".
        return dm().QueryText("select F_SHemp || '|' || coalesce(F_SHdate, '') from t_SKrec where F_ID = ?", {id});
    }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        // Logged in before the window exists, so the window sees the operator's right to the audit
        // command.
        loginAs("审核甲", 0, true);
        fillPayments();
    }
    void cleanup() {
        window.reset();
        home.reset();
    }

    void opensOnThisMonthsPaymentsNotAudited() {
        openWindow();
        // Payment 4 from last month and payment 5 from tomorrow are outside the opening range, and
        // payment 6 is audited.
        QCOMPARE(sortedIds(grid()), QList<qint64>({1, 2, 3}));
        QCOMPARE(window->findChild<QLabel*>("lblRecordCount")->text(), QStringLiteral("记录数：3"));
        // Payment 3 is still listed without a trainee, with an empty name.
        QCOMPARE(grid()->value(rowOf(grid(), 3), "F_name").toString(), QString());
    }

    void bothDatesUntickedListEveryDay() {
        openWindow();
        untick(window.get(), "dtpFromDate");
        untick(window.get(), "dtpToDate");
        // With no date bounds the unaudited payments of every day appear, still without payment 6.
        QCOMPARE(sortedIds(grid()), QList<qint64>({1, 2, 3, 4, 5}));
        chooseAuditState(0);
        QCOMPARE(sortedIds(grid()), QList<qint64>({1, 2, 3, 4, 5, 6}));
        chooseAuditState(2);
        QCOMPARE(sortedIds(grid()), QList<qint64>({6}));
    }

    void searchTextNarrowsOnlyWithAFieldChosen() {
        openWindow();
        typeText(searchText(), "王");
        // Without a chosen field, the typed text filters nothing: all three rows stay.
        QCOMPARE(grid()->rowCount(), 3);
        // Choosing a field empties the text; the payment without a trainee drops out at once.
        choose(window->findChild<QComboBox*>("ComboBox1"), 0);
        QCOMPARE(searchText()->text(), QString());
        QCOMPARE(sortedIds(grid()), QList<qint64>({1, 2}));
        typeText(searchText(), "王");
        // Only payment 1 belongs to 王一.
        QCOMPARE(sortedIds(grid()), QList<qint64>({1}));
    }

    void valueListChoiceAndAll() {
        openWindow();
        choose(window->findChild<QComboBox*>("cbbListType"), 4);
        auto* values = window->findChild<DataGrid*>("vleList");
        const QStringList collectors = column(values, "F_name");
        // The value list offers 全部 first, then each collector.
        QCOMPARE(sorted(collectors), QStringList({"全部", "张收", "李收"}));
        QCOMPARE(collectors.first(), QStringLiteral("全部"));
        clickRow(values, int(collectors.indexOf("李收")));
        // 李收's only unaudited payment of this month is payment 2.
        QCOMPARE(sortedIds(grid()), QList<qint64>({2}));
        // Row 0, 全部, lifts the collector filter.
        clickRow(values, 0);
        QCOMPARE(sortedIds(grid()), QList<qint64>({1, 2, 3}));
    }

    void deleteInTheSearchTextAsksAboutTheCurrentPayment() {
        ScriptedMessageService::Scope messages;
        openWindow();
        clickRow(grid(), rowOf(grid(), 3));
        searchText()->setFocus();
        // No keeps payment 3; the following Yes deletes it, and the grid is reread without it.
        messages->answers.enqueue(MessageService::No);
        QTest::keyClick(searchText(), Qt::Key_Delete);
        QCOMPARE(messages->last(), QStringLiteral("真的要删除收款经手人为 张收 收款记录吗？"));
        QCOMPARE(dm().QueryInt("select count(*) from t_SKrec where F_ID = 3"), 1);
        messages->answers.enqueue(MessageService::Yes);
        QTest::keyClick(searchText(), Qt::Key_Delete);
        QCOMPARE(dm().QueryInt("select count(*) from t_SKrec where F_ID = 3"), 0);
        QCOMPARE(sortedIds(grid()), QList<qint64>({1, 2}));
    }

    // 修改 on the list opens the payment editor on the clicked payment and its
    // trainee; after the save the list shows the change and stands on it.
    void changeOpensTheEditorAndTheListFollows() {
        ScriptedMessageService::Scope messages;
        openWindow();
        clickRow(grid(), rowOf(grid(), 2));
        QString shownCode;
        whenModal(QStringLiteral("TfrmSKrecEdit1"), [&](QWidget* editor) {
            shownCode = editor->findChild<QLineEdit*>(QStringLiteral("cbeCode"))->text();
            // The amount is selected and deleted before typing, so 2,500 replaces 100 instead of
            // being appended to it.
            QLineEdit* amount = editor->findChild<QWidget*>(QStringLiteral("ceSKprice"))->findChild<QLineEdit*>();
            amount->setFocus();
            amount->selectAll();
            QTest::keyClick(amount, Qt::Key_Delete);
            typeText(amount, QStringLiteral("2,500"));
            // Button1 saves and closes the editor.
            QTest::mouseClick(editor->findChild<QAbstractButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        });
        click(window.get(), "tbEdit");
        QCOMPARE(shownCode, QStringLiteral("A002"));
        QCOMPARE(dm().QueryText("select F_SKprice from t_SKrec where F_ID = 2").toDouble(), 2500.0);
        // After the save the grid stands on payment 2 again, with the new amount.
        QCOMPARE(grid()->value(QStringLiteral("F_ID")).toLongLong(), 2);
        QCOMPARE(grid()->value(QStringLiteral("F_SKprice")).toDouble(), 2500.0);
        QVERIFY(messages->messages.isEmpty());
    }

    void remarksTitleDoesNotSort() {
        openWindow();
        untick(window.get(), "dtpFromDate");
        untick(window.get(), "dtpToDate");
        const QList<qint64> loaded = ids(grid());
        // Clicking the 备注 title leaves the order as loaded, while 经手人 reorders the rows.
        clickTitle(grid(), "备注");
        QCOMPARE(ids(grid()), loaded);
        clickTitle(grid(), "经手人");
        QVERIFY(ids(grid()) != loaded);
    }

    void auditStampsTheChosenRowsNotYetAudited() {
        openWindow();
        // Payment 2 is audited meanwhile on another seat.
        QVERIFY(dm().RunSQL("update t_SKrec set F_SHemp = '乙座', F_SHdate = '2020-01-01' where F_ID = 2"));
        clickRow(grid(), rowOf(grid(), 1));
        // Ctrl-click adds payment 2 to the selection, so rows 1 and 2 are chosen together.
        clickRow(grid(), rowOf(grid(), 2), Qt::ControlModifier);
        QCOMPARE(command(window.get(), "tbSH")->text(), QStringLiteral("审核"));
        click(window.get(), "tbSH");
        // Only payment 1 gets the operator's stamp with today's date; payment 2 keeps the other
        // seat's stamp, and payment 3 was not chosen.
        QCOMPARE(stamp(1), "审核甲|" + iso(today()));
        QCOMPARE(stamp(2), QStringLiteral("乙座|2020-01-01"));
        QCOMPARE(stamp(3), QStringLiteral("|"));
        // The rows stay under "未审核" until the list is read again, drawn as audited.
        QCOMPARE(sortedIds(grid()), QList<qint64>({1, 2, 3}));
        // Marked rows are the ones drawn as audited.
        QVERIFY(grid()->model()->isMarked(rowOf(grid(), 1)));
        QVERIFY(grid()->model()->isMarked(rowOf(grid(), 2)));
        QVERIFY(!grid()->model()->isMarked(rowOf(grid(), 3)));
        QCOMPARE(command(window.get(), "tbSH")->text(), QStringLiteral("撤消"));
        chooseAuditState(2);
        // Rereading under the audited state shows both new audits together with payment 6.
        QCOMPARE(sortedIds(grid()), QList<qint64>({1, 2, 6}));
    }

    void auditedPaymentIsProtectedUntilItsAuditIsCancelled() {
        ScriptedMessageService::Scope messages;
        openWindow();
        chooseAuditState(0);
        clickRow(grid(), rowOf(grid(), 6));
        // Payment 6 is drawn as audited, and both edit and delete refuse it with an Error message.
        QVERIFY(grid()->model()->isMarked(rowOf(grid(), 6)));
        click(window.get(), "tbEdit");
        QCOMPARE(messages->last(), QStringLiteral("收款记录已审核，不能再 \"修改\" ！"));
        click(window.get(), "tbDel");
        QCOMPARE(messages->last(), QStringLiteral("收款记录已审核，不能再 \"删除\" ！"));
        QCOMPARE(messages->messages.last().kind, int(MessageService::Error));
        QCOMPARE(dm().QueryInt("select count(*) from t_SKrec where F_ID = 6"), 1);

        QCOMPARE(command(window.get(), "tbSH")->text(), QStringLiteral("撤消"));
        // Yes confirms cancelling the audit.
        messages->answers.enqueue(MessageService::Yes);
        click(window.get(), "tbSH");
        QCOMPARE(messages->last(), QStringLiteral("真的撤消对当前收款经手人为 “李收”的收款记录的审核吗？"));
        // A cancelled audit leaves an empty auditor and the date 1900-08-14, not a null date.
        QCOMPARE(stamp(6), QStringLiteral("|1900-08-14"));
        QCOMPARE(command(window.get(), "tbSH")->text(), QStringLiteral("审核"));
        // After the cancel the row is no longer marked, and delete asks for confirmation again;
        // the answer No keeps the payment.
        QVERIFY(!grid()->model()->isMarked(rowOf(grid(), 6)));
        messages->answers.enqueue(MessageService::No);
        click(window.get(), "tbDel");
        QCOMPARE(messages->last(), QStringLiteral("真的要删除收款经手人为 李收 收款记录吗？"));
    }

    void withoutTheAuditRightNoAuditCommandButRedRows() {
        // An operator without the audit right: the audit command is hidden, but audited rows are
        // still marked.
        loginAs("收银", 0, false);
        openWindow();
        QVERIFY(!command(window.get(), "tbSH")->isVisible());
        chooseAuditState(0);
        QVERIFY(grid()->model()->isMarked(rowOf(grid(), 6)));
    }

    void searchTextFindsQuotesPercentAndUnderscoreAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("quote") << "'" << "O'Neil";
        QTest::newRow("percent") << "%" << "100%";
        // Each of these characters must match only itself: "ab" and "1000" would also match if %
        // or _ acted as wildcards.
        QTest::newRow("underscore") << "_" << "a_b";
    }
    void searchTextFindsQuotesPercentAndUnderscoreAsTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        // Ids from 10 up stay clear of the seeded trainees 1 and 2 and of the missing 99.
        int id = 10;
        for (const char* name : {"O'Neil", "100%", "a_b", "ab", "1000"}) {
            QVERIFY(dm().RunSQL("insert into T_employee (F_mainID, F_name, F_useFlag) values (?, ?, 0)", {id, name}));
            QVERIFY(dm().RunSQL("insert into t_SKrec (F_mainID, F_SKdate, F_SKemp, F_SHemp) values (?, ?, '张收', '')",
                                {id++, iso(today())}));
        }
        openWindow();
        choose(window->findChild<QComboBox*>("ComboBox1"), 0);
        typeText(searchText(), typed);
        // Exactly the one name containing the typed character is listed.
        QCOMPARE(column(grid(), "F_name"), QStringList({found}));
    }

    void paymentsRegisterTheirListCommand() {
        bool shown = false;
        // Running Action211 must open TfrmSKrecMan, whose grid starts on the three default
        // payments.
        QVERIFY(runCommand(dm(), "Action211", "TfrmSKrecMan", [&shown](QWidget* w) {
            shown = w->findChild<DataGrid*>("DBGridEh1")->rowCount() == 3;
        }));
        QVERIFY(shown);
    }
};

// Creates the application and runs the slots, each between init and cleanup.
QTEST_MAIN(TestSKrecMan)
#include "tst_skrecman.moc"
