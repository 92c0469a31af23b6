/*
 * Qt Test cases for the code maintenance window TFrmCodeMan, run against a fresh TestHome database
 * for each case, with t_code reduced to two department rows. init rebuilds the database and the
 * window, and cleanup destroys the window. Helpers read the whole table back as joined text, find
 * commands, tabs and grid cells by object name, and list the names the grid shows. The cases cover
 * the opening tab, new rows held until saved, typing into the mnemonic cell, cancel and re-edit,
 * delete confirmation and refusals on an empty type. ScriptedMessageService scopes record every
 * message shown and queue the answers to questions.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "CodeStore.h"
#include "DataGrid.h"
#include "FrmCodeMan.h"
#include "PortableSql.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "TypeText.h"

class TestCodeMan : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<TFrmCodeMan> window;
    TdmData& dm() { return home->dm(); }

    QString allCodes() {
        // Each row is flattened as id|type|name|code, and rows are joined with ";", so any change
        // to t_code produces a different string.
        return joinedRows(dm().database(),
                          QStringLiteral("select F_ID || '|' || F_type || '|' || coalesce(F_name, '') || '|' || "
                                         "coalesce(F_code, '') from t_code order by F_ID"),
                          QStringLiteral(";"));
    }
    QAction* command(const char* name) { return window->findChild<QAction*>(QLatin1String(name)); }
    void tab(const char* name) { window->findChild<QToolButton*>(QLatin1String(name))->click(); }
    QLineEdit* cell(const QString& field, int row) {
        // Grid cells are line edits named field_row, so F_name_0 is the first row's name cell.
        return window->findChild<QLineEdit*>(QStringLiteral("%1_%2").arg(field).arg(row));
    }
    QStringList gridNames() {
        auto* grid = window->findChild<DataGrid*>(QStringLiteral("DBGridEh1"));
        QStringList names;
        // Reads the grid's own rows rather than the table, so it shows what the window displays.
        for (int row = 0; row < grid->rowCount(); ++row) names << grid->value(row, QStringLiteral("F_name")).toString();
        return names;
    }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        // The rows are inserted with type DEPT in capitals, while the dept tab reports its key as
        // dept; the grid check in the first case still expects to see them there.
        QVERIFY(dm().RunSQL(QStringLiteral("delete from t_code")));
        for (const char* name : {"销售部", "财务部"})
            QVERIFY(dm().RunSQL(QStringLiteral("insert into t_code (F_type, F_name, F_code) values (?, ?, ?)"),
                                {QStringLiteral("DEPT"), QString::fromUtf8(name), QStringLiteral("x")}));
        window = std::make_unique<TFrmCodeMan>(dm());
        window->show();
    }
    void cleanup() { window.reset(); }

    void opensOnLicenceClassesWithExamSubjectsHidden() {
        // On opening, the licence-class tab is current, the exam-subject tab button is hidden, and
        // the car-status one is visible.
        QCOMPARE(window->typeKey(), QStringLiteral("bkcartype"));
        QVERIFY(!window->findChild<QToolButton*>(QStringLiteral("titemname"))->isVisible());
        QVERIFY(window->findChild<QToolButton*>(QStringLiteral("tcarStatus"))->isVisible());
        tab("tdept");
        QCOMPARE(window->typeKey(), QStringLiteral("dept"));
        QCOMPARE(gridNames(), QStringList({QStringLiteral("销售部"), QStringLiteral("财务部")}));
    }

    // New rows have no type while typed; saving gives them the tab's key.
    void newRowsAreHeldUntilSaved() {
        ScriptedMessageService::Scope messages;
        tab("txueLi");
        // Taken before New, so the comparison below proves that nothing reached the table while
        // typing.
        const QString before = allCodes();
        command("tbNew")->trigger();
        QVERIFY(window->isEditing());
        // While editing, both leaving the window and switching tabs are disabled.
        QVERIFY(!command("tbExit")->isEnabled());
        QVERIFY(!window->findChild<QToolButton*>(QStringLiteral("tdept"))->isEnabled());
        cell("F_name", 0)->setText(QStringLiteral("本科"));
        cell("F_code", 0)->setText(QStringLiteral("bk"));
        // Down on the only new row adds a second new row, which the next line fills in.
        QTest::keyClick(cell("F_code", 0), Qt::Key_Down);
        cell("F_name", 1)->setText(QStringLiteral("大专"));
        QCOMPARE(allCodes(), before);
        // Ctrl+S saves from inside a cell, without using the toolbar.
        QTest::keyClick(cell("F_name", 1), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!window->isEditing());
        QVERIFY(command("tbNew")->isEnabled() && !command("tbSave")->isEnabled());
        // The query asks for type xueli and finds the rows stored as xueLi, the tab's own
        // spelling.
        QCOMPARE(joinedRows(dm().database(),
                            QStringLiteral("select F_type || ':' || F_name || ':' || F_code from t_code "
                                           "where F_type = ? order by F_ID"),
                            QStringLiteral(" "), {QStringLiteral("xueli")}),
                 QStringLiteral("xueLi:本科:bk xueLi:大专:"));
        // pickItems finds the rows by another spelling of the key and returns a blank first entry
        // ahead of the names.
        QCOMPARE(CodeStore::pickItems(dm(), QStringLiteral("xueLI")),
                 QStringList({QString(), QStringLiteral("本科"), QStringLiteral("大专")}));
        QVERIFY(messages->messages.isEmpty());
    }

    // The office reaches the 助记码 cell by Tab, Enter or a click and types into it;
    // what it types must land there, not at the end of the name.
    void mnemonicCellTakesWhatIsTyped_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("tab") << QStringLiteral("tab");
        QTest::newRow("enter") << QStringLiteral("enter");
        QTest::newRow("click") << QStringLiteral("click");
    }
    void mnemonicCellTakesWhatIsTyped() {
        QFETCH(QString, way);
        ScriptedMessageService::Scope messages;
        // Keystrokes go to the focus widget, so the window has to be active before any are sent.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        tab("tdept");
        // Ctrl+A on the two-row dept tab adds a third row, index 2, and puts focus in its name
        // cell.
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
        QLineEdit* name = cell("F_name", 2);
        QVERIFY(name && name->hasFocus());
        typeText(name, QStringLiteral("人事部"));
        QLineEdit* code = cell("F_code", 2);
        if (way == QLatin1String("tab"))
            QTest::keyClick(name, Qt::Key_Tab);
        else if (way == QLatin1String("enter"))
            QTest::keyClick(name, Qt::Key_Return);
        else
            QTest::mouseClick(code, Qt::LeftButton);
        // Whichever way was used to move, the code cell must hold focus before anything is typed.
        QVERIFY(code->hasFocus());
        // Keys are sent to whatever has focus, so text landing anywhere else fails the two
        // comparisons below.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("rsb"));
        QCOMPARE(name->text(), QStringLiteral("人事部"));
        QCOMPARE(code->text(), QStringLiteral("rsb"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!window->isEditing());
        // The newest dept row by F_ID is the one just saved.
        QCOMPARE(dm().QueryText(QStringLiteral("select F_name || ':' || F_code from t_code where F_type = ? "
                                               "order by F_ID desc limit 1"),
                                {QStringLiteral("dept")}),
                 QStringLiteral("人事部:rsb"));
        QVERIFY(messages->messages.isEmpty());
    }

    void cancelDiscardsEveryChange() {
        tab("tdept");
        const QString before = allCodes();
        // A rename, a new row and then Escape; the table and the grid must both be as they were.
        command("tbEdit")->trigger();
        cell("F_name", 0)->setText(QStringLiteral("改名"));
        QTest::keyClick(cell("F_name", 1), Qt::Key_Down);
        cell("F_name", 2)->setText(QStringLiteral("新部门"));
        QTest::keyClick(cell("F_name", 2), Qt::Key_Escape);
        QVERIFY(!window->isEditing());
        QCOMPARE(allCodes(), before);
        QCOMPARE(gridNames(), QStringList({QStringLiteral("销售部"), QStringLiteral("财务部")}));
        // Editing again and saving writes the rename over the same row.
        command("tbEdit")->trigger();
        cell("F_name", 0)->setText(QStringLiteral("市场部"));
        command("tbSave")->trigger();
        QCOMPARE(gridNames(), QStringList({QStringLiteral("市场部"), QStringLiteral("财务部")}));
        // Still two rows, so the rename updated the existing row instead of inserting a new one.
        QCOMPARE(dm().QueryInt(QStringLiteral("select count(*) from t_code")), 2);
    }

    void deleteAsksWithTheCaptionAndWritesAtOnce_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        // Answer 1 confirms and removes the first row; answer 2 declines and keeps both.
        QTest::newRow("yes") << 1 << QStringList({QStringLiteral("财务部")});
        QTest::newRow("no") << 2 << QStringList({QStringLiteral("销售部"), QStringLiteral("财务部")});
    }
    void deleteAsksWithTheCaptionAndWritesAtOnce() {
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(answer);
        tab("tdept");
        // Delete on the grid view acts on the current row, which is the first one, 销售部.
        QTest::keyClick(window->findChild<DataGrid*>(QStringLiteral("DBGridEh1"))->view(), Qt::Key_Delete);
        // The question quotes the tab's caption, with its padding, before the row's name.
        QCOMPARE(messages->texts_of(1), QStringList({QStringLiteral("真的要删除 \" 部    门 \"销售部吗？")}));
        QCOMPARE(gridNames(), left);
        // The table count matches the grid, so the delete was written immediately, without a save.
        QCOMPARE(dm().QueryInt(QStringLiteral("select count(*) from t_code")), left.size());
    }

    void emptyTypeRefusesEditAndDelete() {
        ScriptedMessageService::Scope messages;
        // The car-status tab has no rows, because init cleared t_code apart from the two
        // department rows.
        tab("tcarStatus");
        command("tbEdit")->trigger();
        command("tbDel")->trigger();
        // Each command answers with its own refusal text, and editing never starts.
        QCOMPARE(messages->texts_of(3), QStringList({QStringLiteral("此表为空，没有记录需要修改！")}));
        QCOMPARE(messages->texts_of(0), QStringList({QStringLiteral("此表是空表，不需要删除！")}));
        QVERIFY(!window->isEditing());
        // Escape while not editing closes the window.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(TestCodeMan)
#include "tst_codeman.moc"
