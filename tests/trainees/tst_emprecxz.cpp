/*
 * Tests the trainee picker that TDLGempRecXZ::pick opens over a fixture trainee list, with a
 * TraineeChoice panel built into a bare editor widget. Each test registers a step through
 * whenModal before calling pick, so the step runs inside the open picker, drives it with real keys
 * and clicks, copies what it sees into captured locals, and closes it. The assertions run once
 * pick has returned. init rebuilds fixture, editor and choice for every test and points the choice
 * at link 37. cleanup frees them in reverse order, so the choice goes before the editor and
 * fixture it was built on.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "DLGempRecXZ.h"
#include "DataGrid.h"
#include "ModalDriver.h"
#include "ScriptedMessageService.h"
#include "TraineeChoice.h"
#include "TraineeListFixture.h"
#include "TypeText.h"

// The trainee picker driven as a user does, handing its choice to an editor's trainee section.
class TestEmpRecXZ : public QObject {
    Q_OBJECT

    std::unique_ptr<TraineeListFixture> fixture;
    // Hosts the choice's panel; shown() and the checks read the panel's line edits from it by
    // object name.
    std::unique_ptr<QWidget> editor;
    // Holds the trainee link the editor shows; the pick starts from it and may replace it.
    std::unique_ptr<TraineeChoice> choice;
    TdmData& dm() { return fixture->dm(); }

    // Runs one pick with the step on the open picker; returns what the pick returned.
    qint64 pick(qint64 link, std::function<void(QWidget*)> step) {
        // Registered before the pick call because the picker runs modally and pick only returns
        // once it closes; waiting for the window to be active makes sure the step's keys and
        // clicks reach it.
        whenModal(QStringLiteral("TDLGempRecXZ"), [step](QWidget* picker) {
            QVERIFY(QTest::qWaitForWindowActive(picker));
            step(picker);
        });
        // okPutsTheTraineeIntoTheEditor expects the chosen trainee's id here, the Esc row expects
        // the link passed in (37), and OK on an empty list expects 0.
        return TDLGempRecXZ::pick(dm(), editor.get(), *choice, link);
    }
    // Returns null if the picker has no child named DBGridEh1.
    static DataGrid* grid(QWidget* picker) { return picker->findChild<DataGrid*>(QStringLiteral("DBGridEh1")); }
    // Codes are collected in displayed row order, so every comparison of them also checks the
    // ordering.
    static QStringList codes(QWidget* picker) {
        QStringList result;
        for (int row = 0; row < grid(picker)->rowCount(); ++row)
            result << grid(picker)->value(row, QStringLiteral("F_code")).toString();
        return result;
    }
    static void press(QWidget* picker, const char* button) {
        QTest::mouseClick(picker->findChild<QAbstractButton*>(QLatin1String(button)), Qt::LeftButton);
    }
    // Finds the value row by its F_name; with duplicates the last match wins, and a failed QVERIFY
    // returns only from this helper.
    static void clickValue(QWidget* picker, const QString& text) {
        auto* values = picker->findChild<DataGrid*>(QStringLiteral("lvValues"));
        int row = -1;
        for (int r = 0; r < values->rowCount(); ++r)
            if (values->value(r, QStringLiteral("F_name")).toString() == text) row = r;
        QVERIFY(row >= 0);
        QTableView* view = values->view();
        // Column 1 is the column whose caption valueListNarrowsToOneCoach reads as the list's
        // title.
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Reads a line edit of the editor's panel; the lookup is null if no such box exists.
    QString shown(const char* box) { return editor->findChild<QLineEdit*>(QLatin1String(box))->text(); }

private Q_SLOTS:
    void init() {
        // A fresh fixture for each test keeps rows inserted by one test, such as the one
        // f8SearchesAndThePanelToggles adds, out of the next.
        fixture = std::make_unique<TraineeListFixture>(QStringLiteral("t_SKrec"), QStringLiteral("r.F_ID"));
        editor = std::make_unique<QWidget>();
        choice = std::make_unique<TraineeChoice>(dm());
        choice->panel(editor.get(), QStringLiteral("学员档案信息"));
        // Link 37 is the starting trainee; every test that leaves the editor alone expects its
        // name 李四 to remain.
        choice->chooseLink(37);
    }
    void cleanup() {
        choice.reset();
        editor.reset();
        fixture.reset();
    }

    // Each search text finds what it holds anywhere in its column, taken literally, in file number order.
    void searchTextsFind_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // 12 sits inside A1012 and B1120 but not at their start, so this row shows a substring
        // match rather than a prefix match.
        QTest::newRow("file number 12") << "edtCode" << "12" << QStringList{"A1012", "B1120"};
        // a10 finds A1001 and A1012 only if case is ignored.
        QTest::newRow("file number, other case") << "edtCode" << "a10" << QStringList{"A1001", "A1012"};
        // % and _ would be wildcards in a LIKE pattern; the empty results show they are matched as
        // plain characters.
        QTest::newRow("percent sign taken literally") << "edtCode" << "%" << QStringList{};
        QTest::newRow("underscore taken literally") << "edtCode" << "A_0" << QStringList{};
        // A lone quote must find nothing and raise no message, which the check on messages at the
        // end confirms.
        QTest::newRow("quote") << "edtName" << "'" << QStringList{};
        QTest::newRow("name") << "edtName" << "李" << QStringList{"A1001"};
        QTest::newRow("address") << "edtJTaddress" << "幸福" << QStringList{"B1120"};
    }
    void searchTextsFind() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        // Collects every message shown while the scope lives, so a failed query that reports
        // itself would make the test fail.
        ScriptedMessageService::Scope messages;
        QStringList listed, atStart;
        pick(37, [&](QWidget* picker) {
            atStart = codes(picker);
            auto* input = picker->findChild<QLineEdit*>(box);
            input->setFocus();
            typeText(input, typed);
            listed = codes(picker);
            // Esc closes the picker without a choice, leaving the editor's trainee as it was.
            QTest::keyClick(picker, Qt::Key_Escape);
        });
        QCOMPARE(atStart, QStringList({"A1001", "A1012", "B1120"}));
        QCOMPARE(listed, found);
        QVERIFY(messages->messages.isEmpty());
    }

    // "教 练 员" lists the coaches; a coach lists only that coach's trainees, "全部" all of them again.
    void valueListNarrowsToOneCoach() {
        QStringList coach, all, titles;
        pick(37, [&](QWidget* picker) {
            auto* types = picker->findChild<QComboBox*>(QStringLiteral("cbbListType"));
            // The picker opens on 报考车型; one Down key moves the combo box to the next entry, 教 练 员.
            QCOMPARE(types->currentText(), QStringLiteral("报考车型"));
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Down);
            QCOMPARE(types->currentText(), QStringLiteral("教 练 员"));
            auto* values = picker->findChild<DataGrid*>(QStringLiteral("lvValues"));
            // The caption of value column 1 follows the chosen type, so it becomes the first
            // expected title.
            titles << values->columns().value(1).caption;
            // "全部" first, then the coaches numbered from 1.
            for (int i = 0; i < values->rowCount(); ++i) {
                const QString name = values->value(i, QStringLiteral("F_name")).toString();
                if (i == 0 || name == u"张教练" || name == u"刘教练") titles << name;
                // F_key equals the row index, so 全部 carries key 0 and the coaches 1, 2 and on.
                QCOMPARE(values->value(i, QStringLiteral("F_key")).toInt(), i);
            }
            clickValue(picker, QStringLiteral("张教练"));
            coach = codes(picker);
            clickValue(picker, QStringLiteral("全部"));
            all = codes(picker);
            // BitBtn2 closes the picker; its return value is not checked here.
            press(picker, "BitBtn2");
        });
        QCOMPARE(titles, QStringList({"教 练 员", "全部", "张教练", "刘教练"}));
        QCOMPARE(coach, QStringList({"A1001", "B1120"}));
        QCOMPARE(all, QStringList({"A1001", "A1012", "B1120"}));
    }

    void okPutsTheTraineeIntoTheEditor() {
        // The step picks code B11, which lands on B1120; the result is the fixture's trainee id
        // for link 39, while choice->link() holds the link itself.
        const qint64 result = pick(37, [](QWidget* picker) { pickByCode(picker, QStringLiteral("B11")); });
        QCOMPARE(result, fixture->traineeId(39));
        QCOMPARE(choice->link(), 39);
        // cbeCode belongs to the editor's panel, not the picker, so it shows the choice was handed
        // back.
        QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("cbeCode"))->text(), QStringLiteral("B1120"));
        QCOMPARE(shown("edtName"), QStringLiteral("赵一"));
        QCOMPARE(shown("edtJTaddress"), QStringLiteral("幸福路12号"));
        QCOMPARE(shown("edtJLemp"), QStringLiteral("张教练"));
    }

    void doubleClickOnARowChoosesIt() {
        const qint64 result = pick(37, [](QWidget* picker) {
            QTableView* view = grid(picker)->view();
            // Row 1 is the second row in file number order; the test expects the trainee of link
            // 38 from it.
            const QRect cell = view->visualRect(view->model()->index(1, 1));
            // A double-click arrives as a click followed by the double-click event.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        });
        QCOMPARE(result, fixture->traineeId(38));
        QCOMPARE(shown("edtName"), QStringLiteral("王二"));
        QCOMPARE(shown("edtSex"), QStringLiteral("女"));
    }

    // Without OK, or with OK on an empty list, the editor keeps its trainee.
    void noChoiceLeavesTheEditorAsItWas_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pressOk");
        QTest::addColumn<qint64>("result");
        // Esc gives back the link passed in; OK on a list emptied by ZZZ gives 0, yet both rows
        // keep the editor on link 37.
        QTest::newRow("Esc") << QString() << false << qint64(37);
        QTest::newRow("OK on an empty list") << QStringLiteral("ZZZ") << true << qint64(0);
    }
    void noChoiceLeavesTheEditorAsItWas() {
        QFETCH(QString, typed);
        QFETCH(bool, pressOk);
        QFETCH(qint64, result);
        // An empty typed string types nothing, so the Esc row only closes the picker.
        const qint64 returned = pick(37, [&](QWidget* picker) {
            auto* code = picker->findChild<QLineEdit*>(QStringLiteral("edtCode"));
            code->setFocus();
            typeText(code, typed);
            if (pressOk)
                press(picker, "BitBtn1");
            else
                QTest::keyClick(code, Qt::Key_Escape);
        });
        QCOMPARE(returned, result);
        QCOMPARE(choice->link(), 37);
        QCOMPARE(shown("edtName"), QStringLiteral("李四"));
    }

    // F8 searches as "查询(F8)" says, and the left panel hides and shows again.
    void f8SearchesAndThePanelToggles() {
        QStringList found;
        bool hidden = false, shownAgain = false;
        pick(37, [&](QWidget* picker) {
            // Rows that appeared since the last search show after F8.
            QVERIFY(dm().RunSQL(QStringLiteral("insert into T_employee (F_mainID, F_name, F_code) values (40, '孙七', 'C1')")));
            // F8 is sent to the name box, so the key works while a search box has focus.
            QTest::keyClick(picker->findChild<QLineEdit*>(QStringLiteral("edtName")), Qt::Key_F8);
            found = codes(picker);
            auto* panel = picker->findChild<QWidget*>(QStringLiteral("Panel1"));
            // SpeedButton4 toggles Panel1; visibility is read straight after each press.
            press(picker, "SpeedButton4");
            hidden = !panel->isVisible();
            press(picker, "SpeedButton4");
            shownAgain = panel->isVisible();
            press(picker, "BitBtn2");
        });
        // C1 sorts after B1120 in file number order.
        QCOMPARE(found, QStringList({"A1001", "A1012", "B1120", "C1"}));
        QVERIFY(hidden);
        QVERIFY(shownAgain);
    }
};

QTEST_MAIN(TestEmpRecXZ)
#include "tst_emprecxz.moc"
