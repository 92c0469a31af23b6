/*
 * Qt Test cases drive the staff list window on a fresh TestHome for every test. init builds the
 * home, logs in as admin and inserts four staff rows, one of them flagged as left. Each test then
 * opens the window and works it through its widgets, looked up by object name, and checks the
 * grid's F_code column. cleanup destroys the window before the home whose data module it was
 * opened on.
 */
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QTextDocument>

#include "CommandDriver.h"
#include "FileWindows.h"
#include "FrmEmpListMan.h"
#include "FrmReportPreview.h"
#include "TestOperator.h"

using namespace ListWindowDriver;
using namespace FileWindows;

// The staff list: 001 张敏, 002 王芳, 003 李强 (left the school) and 004 O'Neil.
class TestEmpListMan : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<TfrmEmpListMan> window;

    TdmData& dm() { return home->dm(); }
    DataGrid* grid() { return window->grid(); }
    // Codes come back in the grid's current row order, so the comparisons below also check the
    // sort.
    QStringList numbers() { return column(grid(), QStringLiteral("F_code")); }
    void open() { QVERIFY((window = openList<TfrmEmpListMan>(dm()))); }
    // Index 0 is matched against codes, 1 against names and 2 against phones, as the calls below
    // show.
    void chooseField(int field) { choose(window->findChild<QComboBox*>(QStringLiteral("ComboBox1")), field); }
    void search(const QString& text) {
        auto* edit = window->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        // Delete would delete the current record: the window sees its keys first.
        QTest::mouseClick(edit, Qt::LeftButton);
        // Select-all plus Backspace empties the edit, so the new text replaces any earlier search
        // rather than adding to it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        typeText(edit, text);
    }
    void includeLeft() {
        auto* box = window->findChild<QCheckBox*>(QStringLiteral("cbIncludeFlagged"));
        QCOMPARE(box->text(), QStringLiteral("包含已离职"));
        // Each click toggles the box, so calling this a second time hides the staff who left
        // again.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    DataGrid* values() { return window->findChild<DataGrid*>(QStringLiteral("vleList")); }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        loginAs(QStringLiteral("admin"));
        // The last value is F_flag: 1 marks 003 as having left. 002's birthday 1900-08-14 is the
        // date the grid is expected to show blank.
        const QVariantList staff[] = {
            {"001", "张敏", "男", "教练部", "13800000001", "1980-12-24", 0},
            {"002", "王芳", "女", "招生部", "13900000002", "1900-08-14", 0},
            {"003", "李强", "男", "教练部", "13900000003", "1975-01-02", 1},
            {"004", "O'Neil", "女", "办公室", "13700000004", "1990-05-06", 0},
        };
        for (const QVariantList& s : staff)
            QVERIFY(dm().RunSQL("insert into EmpList (F_code, F_name, F_sex, F_dept, F_phone, F_birthday, F_flag) "
                                "values (?, ?, ?, ?, ?, ?, ?)",
                                s));
    }
    void cleanup() {
        // The window goes first because it was opened on the home's data module.
        window.reset();
        home.reset();
    }

    void opensOnStaffStillHereWithTheSexesListed() {
        open();
        // 003 is missing because its flag is 1.
        QCOMPARE(numbers(), QStringList({"001", "002", "004"}));
        QCOMPARE(window->windowTitle(), QStringLiteral("员工资料管理"));
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lblRecordCount"))->text(), QStringLiteral("记录数：3"));
        QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("cbbListType"))->currentText(), QStringLiteral("性    别"));
        QCOMPARE(column(values(), QStringLiteral("F_name")), QStringList({"全部", "男", "女"}));
        // The value list cannot be hidden, the grid has no footer, and the no-date birthday shows blank.
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("SpeedButton2")));
        QVERIFY(!grid()->findChild<QWidget*>(QStringLiteral("gridFooter"))->isVisible());
        // Row 1 is 002, whose 1900-08-14 birthday shows as an empty cell.
        QCOMPARE(cellText(grid(), 1, QStringLiteral("出生日期")), QString());
        QCOMPARE(cellText(grid(), 0, QStringLiteral("出生日期")), QStringLiteral("1980-12-24"));
    }

    // Typing and choosing a field leave the list alone; "查询" runs the search.
    void searchRunsOnTheSearchButton() {
        open();
        chooseField(1);  // 姓    名
        search(QStringLiteral("王"));
        QCOMPARE(numbers(), QStringList({"001", "002", "004"}));
        press(window.get(), "SpeedButton1");
        // Only the pressed button applies the name filter, leaving 王芳 alone.
        QCOMPARE(numbers(), QStringList({"002"}));
        chooseField(2);  // 电    话
        // Changing the field clears the edit but keeps the last search's result in the grid.
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QString());
        QCOMPARE(numbers(), QStringList({"002"}));
        search(QStringLiteral("139"));
        press(window.get(), "SpeedButton1");
        QCOMPARE(numbers(), QStringList({"002"}));
        includeLeft();  // another filter: the search runs with it
        // The 139 phone search is rerun with the left staff included: 002 and 003 match, while 001
        // (138…) and 004 (137…) do not.
        QCOMPARE(numbers(), QStringList({"002", "003"}));
        chooseField(1);
        // The apostrophe checks that a quote in the search text still finds the row.
        search(QStringLiteral("O'"));
        press(window.get(), "SpeedButton1");
        QCOMPARE(column(grid(), QStringLiteral("F_name")), QStringList({"O'Neil"}));
    }

    void staffWhoLeftAreListedRedOnRequest() {
        open();
        includeLeft();
        QCOMPARE(numbers(), QStringList({"001", "002", "003", "004"}));
        for (int row = 0; row < grid()->rowCount(); ++row)
            QCOMPARE(grid()->model()->isMarked(row), row == 2);
        includeLeft();
        QCOMPARE(numbers(), QStringList({"001", "002", "004"}));
    }

    void valueListNarrowsToOneValue() {
        open();
        // Row 0 of the value list is 全部, so row 2 is 女.
        clickRow(values(), 2);  // 女
        QCOMPARE(numbers(), QStringList({"002", "004"}));
        choose(window->findChild<QComboBox*>(QStringLiteral("cbbListType")), 1);  // 部    门, from the code dictionary
        QVERIFY(column(values(), QStringLiteral("F_name")).contains(QStringLiteral("教练部")));
        // Switching the list type resets the filter to all values.
        QCOMPARE(numbers(), QStringList({"001", "002", "004"}));
        clickRow(values(), int(column(values(), QStringLiteral("F_name")).indexOf(QStringLiteral("教练部"))));
        QCOMPARE(numbers(), QStringList({"001"}));
        includeLeft();
        // 003 is also in 教练部 and appears once the left staff are included.
        QCOMPARE(numbers(), QStringList({"001", "003"}));
    }

    void deleteAsksByNameAndRemovesTheRecord() {
        ScriptedMessageService::Scope messages;
        open();
        clickRow(grid(), 1);
        // The first answer is No, so the record must survive; the count of 4 includes 003, which
        // the grid hides.
        messages->answers.enqueue(MessageService::No);
        click(window.get(), "tbDel");
        QCOMPARE(messages->last(), QStringLiteral("真的要删除员工 \"王芳\" 的资料吗？"));
        QCOMPARE(messages->messages.last().kind, int(MessageService::Question));
        QCOMPARE(dm().QueryInt("select count(*) from EmpList"), 4);
        messages->answers.enqueue(MessageService::Yes);
        // The Delete key on the grid is a second route to the same question, answered Yes this
        // time.
        QTest::keyClick(grid()->view(), Qt::Key_Delete);
        QCOMPARE(dm().QueryInt("select count(*) from EmpList where F_code = '002'"), 0);
        QCOMPARE(numbers(), QStringList({"001", "004"}));
    }

    // 打印 previews the staff as listed: the one who left is not in it.
    void printShowsTheListedStaff() {
        ScriptedMessageService::Scope messages;
        open();
        click(window.get(), "tbPrint");
        auto* preview = window->findChild<TfrmReportPreview*>();
        QVERIFY(preview && preview->isVisible());
        const QString text = preview->document().bodyDocument()->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("张敏")) && text.contains(QStringLiteral("O'Neil")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("李强")));
        // Printing must finish without raising any message.
        QVERIFY(messages->messages.isEmpty());
        preview->close();
    }

    void changeOnAnEmptyListIsRefused() {
        ScriptedMessageService::Scope messages;
        open();
        chooseField(0);
        // No code contains 999, so the grid ends up empty.
        search(QStringLiteral("999"));
        press(window.get(), "SpeedButton1");
        QCOMPARE(grid()->rowCount(), 0);
        click(window.get(), "tbEdit");
        QCOMPARE(messages->texts_of(MessageService::Error), QStringList({"此表为空，没有记录需要修改！"}));
    }

    // Each row gives the command name, the window class it should open and that window's caption.
    void commandsOpenTheStaffAndVehicleLists_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("员工档案") << "Action209" << "TfrmEmpListMan" << "员工资料管理";
        QTest::newRow("车辆档案") << "Action210" << "TfrmCarListMan" << "车辆档案管理";
    }
    void commandsOpenTheStaffAndVehicleLists() {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QString shownCaption;
        // The callback receives the window the command shows, so its title can be checked after
        // runCommand returns.
        QVERIFY(runCommand(dm(), command, window, [&shownCaption](QWidget* w) { shownCaption = w->windowTitle(); }));
        QCOMPARE(shownCaption, caption);
    }
};

QTEST_MAIN(TestEmpListMan)
#include "tst_empman.moc"
