/*
 * Drives the due-reminder list window through real clicks and keys over a test database seeded
 * with three trainees and six dated reminders. The tests check which reminders count as due, which
 * trainees an operator sees, and how the list's tick and day count persist in the configuration's
 * set section. Each test gets a fresh TestHome with admin logged in. Cleanup closes any list still
 * shown, then the main window, and only then drops the database. Start-up behaviour is tested by
 * writing awokeflag and awokeday first and only then creating and showing the main window.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "CurrentOperator.h"
#include "DataGrid.h"
#include "FrmAwokeGl.h"
#include "FrmMain.h"
#include "ListWindowDriver.h"
#include "ModalDriver.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "TestOperator.h"

namespace {

// Dates are ISO strings relative to today, so the seeded reminders stay due whenever the test
// runs; for example, day(-1) is yesterday.
QString day(int fromToday) { return QDate::currentDate().addDays(fromToday).toString(Qt::ISODate); }

// Three trainees of two salesmen; each reminder's subject says when it is due.
void fillSchool(TdmData& dm) {
    // Trainees 1 and 3 belong to 业务甲 and trainee 2 to 业务乙, which the per-operator test relies on.
    QVERIFY(dm.RunSQL("insert into T_employee (F_mainID, F_code, F_name, F_empName, F_useFlag) values "
                      "(1, 'A001', '王一', '业务甲', 0), (2, 'A002', '李二', '业务乙', 0), (3, 'A003', '张三', '业务甲', 0)"));
    const QVariantList reminders[] = {
        {1, "今天", day(0)},   {1, "七天后", day(7)}, {2, "八天后", day(8)},
        {2, "昨天", day(-1)}, {3, "三天后", day(3)}, {3, "今天上午", day(0) + " 08:30:00"},
    };
    for (const QVariantList& r : reminders)
        QVERIFY(dm.RunSQL("insert into t_TXrec (F_mainID, F_caption, F_awokeDate) values (?, ?, ?)", r));
}


// The rows come in the database's order: compare as sets.
QStringList column(DataGrid* grid, const QString& field) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) out.append(grid->value(r, field).toString());
    // Sorting makes the comparison ignore row order but keep duplicates, so two rows for one
    // trainee still count twice.
    out.sort();
    return out;
}

// Sorts the expected texts the same way column() does, so both lists compare in one order.
QStringList sorted(QStringList texts) {
    texts.sort();
    return texts;
}

void clickRow(DataGrid* grid, int row) {
    QTableView* view = grid->view();
    // Selects the row by a real mouse click in one of its cells rather than by setting the current
    // index, so the window reacts as it would to a user.
    const QRect cell = view->visualRect(view->model()->index(row, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

void setDays(QWidget* window, const QString& days) {
    auto* spin = window->findChild<QSpinBox*>("SpinEdit1");
    spin->setFocus();
    // Ctrl+A selects the spin box's text so the typed digits replace the old count instead of
    // adding to it; 7 followed by "8" gives 8, not 78.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, days);
}

QAction* menuItem(TfrmAwokeGl* window, const char* name) {
    // Actions are looked up by object name among the grid's children, so an action with another
    // name makes this return null.
    return window->grid()->findChild<QAction*>(QLatin1String(name));
}

TfrmAwokeGl* openAwokeWindow() { return ListWindowDriver::shownWindow<TfrmAwokeGl>(); }

}  // namespace

class TestDueReminders : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<TFrmMain> main;

    TdmData& dm() { return home->dm(); }

    void createMain() {
        main = std::make_unique<TFrmMain>(dm());
        main->SetLimits();
    }

    void openMain() {
        createMain();
        main->show();
        // Waiting for exposure lets anything the main window opens at start appear before a test
        // looks for the list.
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }

    // The list alone, over a main window that need not be shown.
    std::unique_ptr<TfrmAwokeGl> openList() {
        if (!main) createMain();
        auto list = std::make_unique<TfrmAwokeGl>(dm(), *main, main.get());
        list->show();
        return list;
    }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        fillSchool(dm());
        loginAs("admin");
    }

    void cleanup() {
        if (TfrmAwokeGl* left = openAwokeWindow()) left->close();
        if (main) {
            ScriptedMessageService::Scope messages;
            // Closing the main window may ask a question; the queued scripted answer lets close()
            // return without waiting for input.
            messages->answers.enqueue(1);
            main->close();
        }
        main.reset();
        home.reset();
    }

    // Due means from today to the last day, both whole days; yesterday and the
    // day after the last are out.
    void listsRemindersDueWithinTheDays() {
        // With 7 days the due window runs from today through today+7: 今天, 今天上午 (0), 三天后 (3) and
        // 七天后 (7) are in, while 昨天 (-1) and 八天后 (8) are out.
        QVERIFY(dm().config().writeInt("set", "awokeday", 7));
        auto list = openList();
        QCOMPARE(list->findChild<QSpinBox*>("SpinEdit1")->value(), 7);
        QCOMPARE(column(list->grid(), "F_caption"), sorted({"三天后", "今天", "今天上午", "七天后"}));
        for (int r = 0; r < list->grid()->rowCount(); ++r) {
            const QString caption = list->grid()->value(r, "F_caption").toString();
            const int days = list->grid()->value(r, "F_num").toInt();
            // F_num holds the whole days until the reminder, so the 08:30 reminder counts as 0,
            // like the plain row for today.
            QCOMPARE(days, caption.startsWith("今天") ? 0 : caption == "三天后" ? 3 : 7);
            // Rows due today are drawn in red.
            const QVariant colour = list->grid()->model()->index(r, 0).data(Qt::ForegroundRole);
            QCOMPARE(colour.isValid() && colour.value<QBrush>().color() == Qt::red, days == 0);
        }
        // Changing the count refilters at once: 8 adds 八天后, and 1 keeps only today's two rows
        // because nothing is dated tomorrow.
        setDays(list.get(), "8");
        QCOMPARE(column(list->grid(), "F_caption"), sorted({"三天后", "八天后", "今天", "今天上午", "七天后"}));
        setDays(list.get(), "1");
        QCOMPARE(column(list->grid(), "F_caption"), sorted({"今天", "今天上午"}));
    }

    void scopeOneShowsOnlyTheOperatorsTrainees() {
        // Scope 1 limits rows to this operator's trainees: 王一 and 张三 each have two reminders
        // within 31 days, while 李二's belong to 业务乙.
        loginAs("业务甲", 1);
        QVERIFY(dm().config().writeInt("set", "awokeday", 31));
        auto list = openList();
        QCOMPARE(column(list->grid(), "F_name"), sorted({"张三", "张三", "王一", "王一"}));
    }

    void firstStartShowsNoListAndADayCountOfOne() {
        openMain();
        QVERIFY(!openAwokeWindow());
        auto list = openList();
        // With no saved settings the day count starts at 1 and the tick is off, which is also why
        // openMain above showed no list.
        QCOMPARE(list->findChild<QSpinBox*>("SpinEdit1")->value(), 1);
        QVERIFY(!list->findChild<QCheckBox*>("CheckBox1")->isChecked());
    }

    void closingKeepsTheTickAndTheDayCount() {
        auto list = openList();
        QTest::mouseClick(list->findChild<QCheckBox*>("CheckBox1"), Qt::LeftButton);
        setDays(list.get(), "5");
        // Button3 closes the list, and closing it writes the tick and the count back to the
        // configuration.
        QTest::mouseClick(list->findChild<QPushButton*>("Button3"), Qt::LeftButton);
        QVERIFY(!list->isVisible());
        QCOMPARE(dm().config().readBool("set", "awokeflag"), true);
        QCOMPARE(dm().config().readInt("set", "awokeday"), 5);
    }

    // At start the list stays beside a usable main window, above it.
    void popsUpAtStartWhenAsked() {
        QVERIFY(dm().config().writeBool("set", "awokeflag", true));
        openMain();
        TfrmAwokeGl* list = openAwokeWindow();
        QVERIFY(list);
        QVERIFY(!list->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(list->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // No awokeday is written here, so the default of 1 leaves only today's two reminders.
        QCOMPARE(list->grid()->rowCount(), 2);
    }

    void popUpAtStartClosesItselfWhenNothingIsDue() {
        // The string comparison deletes every reminder from today on, including 今天上午, whose
        // date-time text sorts after the plain date; only 昨天 is left, so nothing is due.
        QVERIFY(dm().RunSQL("delete from t_TXrec where F_awokeDate >= ?", {day(0)}));
        QVERIFY(dm().config().writeBool("set", "awokeflag", true));
        openMain();
        QVERIFY(!openAwokeWindow());
        // Runs posted deferred deletions now, so a list that removed itself no longer appears
        // among the main window's children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(main->findChildren<TfrmAwokeGl*>().isEmpty());
        // The tick survives closing by itself.
        QVERIFY(dm().config().readBool("set", "awokeflag"));
    }

    // 定位到此记录 from 学员提醒: the list gives way, the main list moves to the
    // trainee and the trainee editor opens on it.
    void locateOpensTheTraineeInTheMainWindow() {
        openMain();
        QCOMPARE(main->traineeGrid()->value("F_code").toString(), QString("A001"));
        QVERIFY(dm().config().writeInt("set", "awokeday", 3));
        bool listClosed = false;
        QString editedCode;
        // Action402 opens the list modally, so this handler runs once it appears and clicks from
        // inside its event loop; the nested handler records state while the trainee editor is
        // open, before either dialog returns.
        whenModal("TfrmAwokeGl", [&](QWidget* w) {
            auto* list = static_cast<TfrmAwokeGl*>(w);
            int row = 0;
            while (row < list->grid()->rowCount() && list->grid()->value(row, "F_code") != "A003") ++row;
            QVERIFY(row < list->grid()->rowCount());
            clickRow(list->grid(), row);
            whenModal("TfrmCltEdit", [&](QWidget*) {
                // Read while the editor is open, which proves the list was hidden before the
                // editor appeared.
                listClosed = !list->isVisible();
                editedCode = main->traineeGrid()->value("F_code").toString();
            });
            menuItem(list, "miLocate")->trigger();
        });
        main->command("Action402")->trigger();
        QVERIFY(listClosed);
        QCOMPARE(editedCode, QString("A003"));
        QCOMPARE(main->traineeGrid()->value("F_code").toString(), QString("A003"));
    }

    // Without 修改 the main list still moves, and the start-up list stays open.
    void locateWithoutEditPermissionOnlyMovesTheList() {
        loginAs("clerk");
        QVERIFY(dm().config().writeBool("set", "awokeflag", true));
        QVERIFY(dm().config().writeInt("set", "awokeday", 3));
        openMain();
        // clerk lacks the edit command, so locating can only move the main list; with nothing
        // modal opened, the start-up list stays visible.
        QVERIFY(!main->command("Action202")->isVisible());
        TfrmAwokeGl* list = openAwokeWindow();
        QVERIFY(list);
        int row = 0;
        while (row < list->grid()->rowCount() && list->grid()->value(row, "F_code") != "A003") ++row;
        clickRow(list->grid(), row);
        menuItem(list, "miLocate")->trigger();
        QVERIFY(list->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(main->traineeGrid()->value("F_code").toString(), QString("A003"));
    }

    // The admin check ignores letter case; any other name hides Button4.
    void reportSettingsForAdminInAnyCase_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("Admin") << "Admin" << true;
        QTest::newRow("clerk") << "clerk" << false;
    }
    void reportSettingsForAdminInAnyCase() {
        QFETCH(QString, name);
        QFETCH(bool, shown);
        loginAs(name);
        auto list = openList();
        QCOMPARE(list->findChild<QPushButton*>("Button4")->isVisible(), shown);
    }
};

QTEST_MAIN(TestDueReminders)
#include "tst_duereminders.moc"
