// The import window driven as the office drives it: typing the file name,
// stepping with 下一步 and 上一步, choosing headings in the field grid, typing
// into the preview, picking rows by their row titles and using the grid's
// pop-up menu, then 完成.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "CommandRegistry.h"
#include "FrmExcelImport.h"
#include "ImportCommands.h"
#include "PortableSql.h"
#include "ModalDriver.h"
#include "NoMainWindow.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "TypeText.h"
#include "WorkbookFixtures.h"

namespace {

// Records a test failure naming the missing control and returns null; qFail does not leave the
// calling test, so click checks for null before using the button.
template <typename T>
T* child(QWidget* window, const QString& name) {
    T* w = window->findChild<T*>(name);
    if (!w) QTest::qFail(qPrintable(QStringLiteral("no ") + name), __FILE__, __LINE__);
    return w;
}

void click(QWidget* window, const char* name) {
    auto* b = child<QPushButton>(window, QLatin1String(name));
    if (b) QTest::mouseClick(b, Qt::LeftButton);
}

QString scalar(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// Types into the cell as the user does: the cell clicked, F2, the text, Enter.
void typeIntoCell(QTableView* view, int row, int column, const QString& text) {
    const QModelIndex index = view->model()->index(row, column);
    // Scrolling first keeps visualRect on screen, so the click lands on the cell even in a wide
    // grid such as the 34-column preview.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QTest::keyClick(view, Qt::Key_F2);
    // With the editor open, indexWidget returns it; a null here means F2 did not start editing.
    QWidget* editor = view->indexWidget(index);
    QVERIFY(editor);
    // Ctrl+A selects the cell's old text so the typed text replaces it instead of being added to
    // it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The grid takes the value once the editor has closed.
    QTRY_VERIFY(!view->indexWidget(index));
}

// Picks rows by clicking their row titles, the later ones with Ctrl held.
void pickRows(QTableView* view, const QList<int>& rows) {
    // Each click lands in the middle of the row's section of the vertical header. The first click
    // is plain so earlier picks are dropped, and the rest hold Ctrl to add to the pick.
    QHeaderView* header = view->verticalHeader();
    for (int i = 0; i < rows.size(); ++i) {
        const QPoint at(header->width() / 2, header->sectionViewportPosition(rows[i]) + header->sectionSize(rows[i]) / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier, at);
    }
}

// Right-clicks the cell and chooses the pop-up menu's entry.
void popUp(QTableView* view, int row, int column, const char* action) {
    // Pressing and releasing the right button alone does not open the menu in a test, so a
    // context-menu event is sent for the same point, in viewport and global coordinates.
    const QPoint at = view->visualRect(view->model()->index(row, column)).center();
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, at);
    const QString name = QLatin1String(action);
    // The timer is queued before the event is sent, so it can run while a menu opened by that
    // event waits for a choice. It clicks the entry found by object name among the view's
    // children, and does nothing if no pop-up or entry is there.
    QTimer::singleShot(0, [view, name] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* entry = view->findChild<QAction*>(name);
        if (!menu || !entry) return;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
}

}  // namespace

// The fixtures member is shared by every test and filled once in initTestCase; each test builds
// its own TestHome and window.
class TestExcelImport : public QObject {
    Q_OBJECT

    WorkbookFixtures fixtures;

    // Opens the workbook on the first page by typing its name and pressing 下一步.
    void openWorkbook(TfrmExcelImport& w, const QString& file) {
        // Clears the old name first, so a second call does not append to the first path. The page
        // reached is left for the caller to check.
        auto* name = child<QLineEdit>(&w, "edtFileName");
        QVERIFY(name);
        name->clear();
        QTest::mouseClick(name, Qt::LeftButton);
        typeText(name, fixtures.path(file));
        click(&w, "btnNext");
    }

    // From the first page to the preview with the stored map.
    void toPreview(TfrmExcelImport& w, const QString& file) {
        // Three presses of btnNext with the map as stored. Each step is checked, so a refused page
        // stops the test where it happened.
        openWorkbook(w, file);
        QCOMPARE(w.step(), TfrmExcelImport::Source);
        click(&w, "btnNext");
        QCOMPARE(w.step(), TfrmExcelImport::Fields);
        click(&w, "btnNext");
        QCOMPARE(w.step(), TfrmExcelImport::Preview);
    }

private Q_SLOTS:
    // The workbooks must exist before any test opens one.
    void initTestCase() { QVERIFY(fixtures.make()); }

    // The message is compared with startsWith, so the third row also requires the extra line
    // saying the file is not an Excel file.
    void firstPageRefusesWhatIsNoWorkbook_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing typed") << "" << "请选择要导入的excel源文件！";
        QTest::newRow("no such file") << "nothing.xls" << "请选择要导入的excel源文件！";
        QTest::newRow("not a workbook") << "make_workbooks.py" << "请选择要导入的excel源文件！\n不是Excel文件";
    }
    void firstPageRefusesWhatIsNoWorkbook() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        ScriptedMessageService::Scope messages;
        TestHome home;
        TfrmExcelImport w(home.dm(), ImportTarget::of(ImportTarget::Trainees));
        w.show();
        QVERIFY(!child<QPushButton>(&w, "btnPrior")->isEnabled());
        // The fixture script is copied under an .xls name, so it passes the name check but not the
        // reading; the copy is removed at the end.
        if (file == u"make_workbooks.py")
            QVERIFY(QFile::copy(QStringLiteral(WORKBOOK_FIXTURE_SCRIPT), fixtures.path("script.xls")));
        if (!file.isEmpty()) openWorkbook(w, file == u"make_workbooks.py" ? QStringLiteral("script.xls") : file);
        else click(&w, "btnNext");
        // Every refusal leaves the window on its first page.
        QCOMPARE(w.step(), TfrmExcelImport::Preparation);
        QVERIFY2(messages->last().startsWith(message), qPrintable(messages->last()));
        QCOMPARE(messages->messages.last().kind, 0);
        QFile::remove(fixtures.path("script.xls"));
    }

    // For vehicles the sample box shows sample2.xls in the home folder, and once that file is
    // removed the sample button only warns. The queued file answers the file chooser, whose title
    // and filter are recorded. The chosen path lands in the name box, and 下一步 reaches the sheet
    // page.
    void fileChooserAndSample() {
        ScriptedMessageService::Scope messages;
        TestHome home;
        TfrmExcelImport w(home.dm(), ImportTarget::of(ImportTarget::Vehicles));
        w.show();
        QCOMPARE(child<QLineEdit>(&w, "edtSample")->text(), home.path("sample2.xls"));
        QFile::remove(home.path("sample2.xls"));
        click(&w, "btnOpenSample");
        QCOMPARE(messages->last(), QStringLiteral("例子Excel文件不存在，请检查！"));
        messages->files.enqueue(fixtures.path("vehicles.xlsx"));
        click(&w, "btnOpenFile");
        QCOMPARE(messages->lastTitle, QStringLiteral("请选择excel源文件"));
        QVERIFY(messages->lastFilter.contains("*.xls") && messages->lastFilter.contains("*.xlsx"));
        QCOMPARE(child<QLineEdit>(&w, "edtFileName")->text(), fixtures.path("vehicles.xlsx"));
        click(&w, "btnNext");
        QCOMPARE(w.step(), TfrmExcelImport::Source);
    }

    // mixed.xlsx has two sheets: the first has six rows with 报名时间 as its second heading, and the
    // second has two rows under 编号.
    void sheetsAndFieldsPages() {
        ScriptedMessageService::Scope messages;
        TestHome home;
        TfrmExcelImport w(home.dm(), ImportTarget::of(ImportTarget::Trainees));
        w.show();
        openWorkbook(w, "mixed.xlsx");
        auto* sheets = child<QComboBox>(&w, "cbbSheet");
        auto* grid = child<QTableView>(&w, "gridSheet");
        // The tester checks the model's consistency on every change while it lives and reports
        // through QtTest.
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(sheets->count(), 2);
        QCOMPARE(grid->model()->rowCount(), 6);
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("报名时间"));
        QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("2012-05-20"));
        QCOMPARE(grid->columnWidth(0), 75);
        // Choosing the other sheet reads it.
        QTest::mouseClick(sheets, Qt::LeftButton);
        QTest::keyClick(sheets->view(), Qt::Key_Down);
        QTest::keyClick(sheets->view(), Qt::Key_Return);
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("编号"));

        click(&w, "btnNext");
        auto* fields = child<QTableWidget>(&w, "gridMapping");
        // The fields page lists 33 target fields, 档案编号 first, with the field names read-only.
        QCOMPARE(fields->rowCount(), 33);
        QCOMPARE(fields->item(0, 0)->text(), QStringLiteral("档案编号"));
        // The second sheet has only 编号: every stored heading is missing, so each is cleared and named.
        auto* code = qobject_cast<QComboBox*>(fields->cellWidget(0, 1));
        QCOMPARE(code->currentText(), QString());
        QCOMPARE(code->count(), 2);
        QVERIFY(child<QLabel>(&w, "lblMissing")->text().contains(QStringLiteral("档案编号、姓名")));
        QVERIFY(!(fields->item(0, 0)->flags() & Qt::ItemIsEditable));

        // Back to the sheet and to its first sheet: the stored map comes back.
        click(&w, "btnPrior");
        QCOMPARE(w.step(), TfrmExcelImport::Source);
        QTest::mouseClick(sheets, Qt::LeftButton);
        QTest::keyClick(sheets->view(), Qt::Key_Up);
        QTest::keyClick(sheets->view(), Qt::Key_Return);
        click(&w, "btnNext");
        QCOMPARE(qobject_cast<QComboBox*>(fields->cellWidget(1, 1))->currentText(), QStringLiteral("姓名"));
        QCOMPARE(qobject_cast<QComboBox*>(fields->cellWidget(3, 1))->currentText(), QStringLiteral("报名时间"));
        // Two presses of 上一步 return to the first page, where 上一步 is disabled again.
        click(&w, "btnPrior");
        click(&w, "btnPrior");
        QCOMPARE(w.step(), TfrmExcelImport::Preparation);
        QVERIFY(!child<QPushButton>(&w, "btnPrior")->isEnabled());
    }

    void traineesThroughEveryStep() {
        ScriptedMessageService::Scope messages;
        TestHome home;
        QSqlDatabase db = home.dm().database();
        // The stored map is read before the run so the test can show at the end that clearing 性别
        // here does not change it.
        const QString mapRows = "select coalesce(F_Field, '-') from cfg_import order by F_ID";
        const QString map = joinedRows(db, mapRows, "|");
        TfrmExcelImport w(home.dm(), ImportTarget::of(ImportTarget::Trainees));
        w.show();
        openWorkbook(w, "trainees.xlsx");
        click(&w, "btnNext");
        // 性别 is not to be taken from the sheet: its heading is cleared with the keyboard.
        auto* fields = child<QTableWidget>(&w, "gridMapping");
        auto* sex = fields->findChild<QComboBox*>("cbbField_F_Sex");
        QCOMPARE(sex->currentText(), QStringLiteral("性别"));
        sex->setFocus();
        // Home picks the box's first entry, the empty one, which takes 性别 out of this import.
        QTest::keyClick(sex, Qt::Key_Home);
        QCOMPARE(sex->currentText(), QString());
        click(&w, "btnNext");
        QCOMPARE(w.step(), TfrmExcelImport::Preview);
        QCOMPARE(child<QPushButton>(&w, "btnNext")->text(), QStringLiteral("完成"));

        auto* preview = child<QTableView>(&w, "gridPreview");
        QAbstractItemModel* model = preview->model();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Four sheet rows give four preview rows. The 34 columns are one more than the 33 fields,
        // and column 0 carries each row's status text, as the duplicate tests read it.
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->columnCount(), 34);
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("姓名"));
        // Row titles carry sheet row numbers: the first data row is sheet row 2, below the
        // headings.
        QCOMPARE(model->headerData(0, Qt::Vertical).toInt(), 2);
        QCOMPARE(model->index(1, 4).data().toString(), QStringLiteral("2012-05-21"));
        QCOMPARE(model->index(0, 7).data().toString(), QString());  // 性别, no longer taken

        typeIntoCell(preview, 0, 2, QStringLiteral("张三丰"));
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("张三丰"));
        // A typed date that is no date is refused and the cell keeps its value.
        typeIntoCell(preview, 0, 4, QStringLiteral("2012-02-30"));
        QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("2012-05-20"));
        QVERIFY(messages->last().contains(QStringLiteral("“2012-02-30”不是有效的日期")));
        // A date written in Chinese form is stored in ISO form, 2012-06-01.
        typeIntoCell(preview, 1, 4, QStringLiteral("2012年6月1日"));
        QCOMPARE(model->index(1, 4).data().toString(), QStringLiteral("2012-06-01"));

        // The empty sheet row is picked by its row title and deleted.
        pickRows(preview, {2});
        // The queued Yes answers the deletion question the menu entry asks.
        messages->answers.enqueue(MessageService::Yes);
        popUp(preview, 2, 2, "actDeleteRows");
        QCOMPARE(messages->last(), QStringLiteral("真的要删除当前选中的多行数据吗？"));
        QCOMPARE(model->rowCount(), 3);
        // Titles are not renumbered after a deletion: the former fourth row keeps title 5.
        QCOMPARE(model->headerData(2, Qt::Vertical).toInt(), 5);

        // Nothing is stored before 完成.
        QCOMPARE(scalar(db, "select count(*) from T_employee"), QStringLiteral("0"));
        // 完成 writes the three rows, closes the window as accepted and reports success. Each stored
        // row has F_mainID equal to its F_ID and F_Sex left empty, the quote in O'Brien is stored
        // as typed, and the map table is unchanged.
        click(&w, "btnNext");
        QCOMPARE(messages->last(), QStringLiteral("导入非常成功，请检查资料表核对！"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(!w.isVisible());
        QCOMPARE(joinedRows(db, "select F_name || ':' || F_BMdate || ':' || coalesce(F_Sex, '-') || ':' || "
                                "case when F_mainID = F_ID then 1 else 0 end from T_employee order by F_ID"),
                 QStringLiteral("张三丰:2012-05-20:-:1,李四:2012-06-01:-:1,O'Brien:2012-05-22:-:1"));
        QCOMPARE(joinedRows(db, mapRows, "|"), map);

        // The next import starts at the first page with the stored map.
        TfrmExcelImport again(home.dm(), ImportTarget::of(ImportTarget::Trainees));
        again.show();
        QCOMPARE(again.step(), TfrmExcelImport::Preparation);
        toPreview(again, "trainees.xls");
        QCOMPARE(again.findChild<QTableView*>("gridPreview")->model()->index(0, 7).data().toString(),
                 QStringLiteral("男"));
    }

    void bulkChange() {
        ScriptedMessageService::Scope messages;
        TestHome home;
        TfrmExcelImport w(home.dm(), ImportTarget::of(ImportTarget::Staff));
        w.show();
        toPreview(w, "staff.xlsx");
        auto* preview = child<QTableView>(&w, "gridPreview");
        QAbstractItemModel* model = preview->model();
        QCOMPARE(model->rowCount(), 2);
        // The staff preview has two rows, and column 5 holds 职务.
        const int duty = 5;
        QCOMPARE(model->headerData(duty, Qt::Horizontal).toString(), QStringLiteral("职务"));

        // Without picked rows only the hint shows.
        QTest::mouseClick(preview->viewport(), Qt::LeftButton, {}, preview->visualRect(model->index(0, 2)).center());
        popUp(preview, 0, duty, "actBulkChange");
        QCOMPARE(messages->last(), QStringLiteral("请选中要更新的行，前面的固定行显示为箭头，\r表示选中行！"));

        pickRows(preview, {0, 1});
        // Registers a handler for the next modal TDLGeditCurList dialog that types the text and
        // presses OK or Cancel, then opens the bulk change on row 1's duty cell.
        const auto bulk = [&](const QString& text, bool confirm) {
            whenModal("TDLGeditCurList", [text, confirm](QWidget* dialog) {
                auto* value = dialog->findChild<QLineEdit*>("edtValue");
                typeText(value, text);
                QTest::mouseClick(dialog->findChild<QPushButton*>(confirm ? "btnOK" : "btnCancel"), Qt::LeftButton);
            });
            popUp(preview, 1, duty, "actBulkChange");
        };
        // Cancel leaves the values, and OK with an empty value also leaves both rows as they were,
        // 教练员 and 业务员. A typed value is written to every picked row.
        bulk(QStringLiteral("教练员"), false);
        QCOMPARE(model->index(1, duty).data().toString(), QStringLiteral("业务员"));
        bulk(QString(), true);
        QCOMPARE(model->index(0, duty).data().toString(), QStringLiteral("教练员"));
        QCOMPARE(model->index(1, duty).data().toString(), QStringLiteral("业务员"));
        bulk(QStringLiteral("安全员"), true);
        QCOMPARE(model->index(0, duty).data().toString(), QStringLiteral("安全员"));
        QCOMPARE(model->index(1, duty).data().toString(), QStringLiteral("安全员"));
        // The picked rows survived the right clicks; 编号 changed in bulk makes both rows repeat each other.
        QCOMPARE(preview->selectionModel()->selectedRows().size(), 2);
        // Changing 编号 in bulk to 200 makes the two rows repeat each other. Row 0's status reads
        // that the code repeats in the table, row 1's cells get a background, and 完成 is refused
        // with the page kept.
        whenModal("TDLGeditCurList", [](QWidget* dialog) {
            typeText(dialog->findChild<QLineEdit*>("edtValue"), QStringLiteral("200"));
            QTest::mouseClick(dialog->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        });
        popUp(preview, 0, 1, "actBulkChange");
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("编号在表中重复"));
        QVERIFY(model->index(1, 3).data(Qt::BackgroundRole).isValid());
        click(&w, "btnNext");
        QVERIFY(messages->last().contains(QStringLiteral("有2行的编号或身份证号重复")));
        QCOMPARE(w.step(), TfrmExcelImport::Preview);
        // Giving row 1 the code 201 lifts the marks from both rows. The import then stores both
        // rows with the bulk duty.
        typeIntoCell(preview, 1, 1, QStringLiteral("201"));
        QVERIFY(!model->index(0, 3).data(Qt::BackgroundRole).isValid());
        click(&w, "btnNext");
        QCOMPARE(messages->last(), QStringLiteral("导入非常成功，请检查资料表核对！"));
        QCOMPARE(joinedRows(home.dm().database(), "select F_code || F_duty from EmpList order by F_ID"),
                 QStringLiteral("200安全员,201安全员"));
    }

    void deleteTheCurrentRow() {
        ScriptedMessageService::Scope messages;
        TestHome home;
        TfrmExcelImport w(home.dm(), ImportTarget::of(ImportTarget::Vehicles));
        w.show();
        toPreview(w, "vehicles.xls");
        auto* preview = child<QTableView>(&w, "gridPreview");
        // With no picked row the deletion asks about the current row only. No keeps both rows, and
        // Yes removes row 1, leaving the first vehicle.
        QTest::mouseClick(preview->viewport(), Qt::LeftButton, {}, preview->visualRect(preview->model()->index(1, 1)).center());
        messages->answers.enqueue(MessageService::No);
        popUp(preview, 1, 1, "actDeleteRows");
        QCOMPARE(messages->last(), QStringLiteral("真的要删除当前行吗？"));
        QCOMPARE(preview->model()->rowCount(), 2);
        messages->answers.enqueue(MessageService::Yes);
        popUp(preview, 1, 1, "actDeleteRows");
        QCOMPARE(preview->model()->rowCount(), 1);
        QCOMPARE(preview->model()->index(0, 1).data().toString(), QStringLiteral("京A12345"));
    }

    void badCellKeepsTheFieldsPage() {
        ScriptedMessageService::Scope messages;
        TestHome home;
        TfrmExcelImport w(home.dm(), ImportTarget::of(ImportTarget::Trainees));
        w.show();
        // bad-date.xls has an impossible date in sheet row 3 of the enrolment column. Leaving the
        // fields page reads the columns, so the step fails and keeps the fields page, with a
        // message naming the field, the row and the text.
        openWorkbook(w, "bad-date.xls");
        click(&w, "btnNext");
        click(&w, "btnNext");
        QCOMPARE(w.step(), TfrmExcelImport::Fields);
        QCOMPARE(messages->last(), QStringLiteral("字段“报名时间”出错，导入失败！\n第3行的“2012-13-45”不是有效的日期。"));
        QCOMPARE(messages->messages.last().kind, 3);
        // Leaving the bad column out lets the rest through.
        auto* date = child<QTableWidget>(&w, "gridMapping")->findChild<QComboBox*>("cbbField_F_BMdate");
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Home);
        click(&w, "btnNext");
        QCOMPARE(w.step(), TfrmExcelImport::Preview);
        QCOMPARE(child<QTableView>(&w, "gridPreview")->model()->rowCount(), 2);
    }

    void duplicatesMarkedAndHeldBack() {
        ScriptedMessageService::Scope messages;
        TestHome home;
        QSqlDatabase db = home.dm().database();
        // One trainee with code EXIST is stored first. In the sheet, row 2 repeats a code within
        // the sheet and row 4 repeats the stored EXIST. Only marked rows get a background, and 完成
        // is refused without storing anything, as the count of 1 shows.
        QVERIFY(QSqlQuery(db).exec("insert into T_employee (F_code, F_name) values ('EXIST', '旧学员')"));
        TfrmExcelImport w(home.dm(), ImportTarget::of(ImportTarget::Trainees));
        w.show();
        toPreview(w, "duplicates.xlsx");
        auto* preview = child<QTableView>(&w, "gridPreview");
        QAbstractItemModel* model = preview->model();
        QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("档案编号在表中重复"));
        QCOMPARE(model->index(4, 0).data().toString(), QStringLiteral("档案编号已存在"));
        QVERIFY(model->index(4, 2).data(Qt::BackgroundRole).isValid());
        QVERIFY(!model->index(5, 2).data(Qt::BackgroundRole).isValid());
        click(&w, "btnNext");
        QCOMPARE(messages->messages.last().kind, 2);
        QCOMPARE(scalar(db, "select count(*) from T_employee"), QStringLiteral("1"));

        // Retyping row 2's code and deleting rows 3 and 4 clears every status cell. The import
        // then stores the four remaining rows after EXIST.
        typeIntoCell(preview, 2, 1, QStringLiteral("D003"));
        pickRows(preview, {3, 4});
        messages->answers.enqueue(MessageService::Yes);
        popUp(preview, 3, 1, "actDeleteRows");
        for (int r = 0; r < model->rowCount(); ++r) QCOMPARE(model->index(r, 0).data().toString(), QString());
        click(&w, "btnNext");
        QCOMPARE(messages->last(), QStringLiteral("导入非常成功，请检查资料表核对！"));
        QCOMPARE(joinedRows(db, "select F_code from T_employee order by F_ID"),
                 QStringLiteral("EXIST,D001,D002,D003,D006"));
    }

    void cancelWritesNothing() {
        ScriptedMessageService::Scope messages;
        TestHome home;
        TfrmExcelImport w(home.dm(), ImportTarget::of(ImportTarget::Trainees));
        w.show();
        // Ten thousand rows reach the preview. Cancel rejects the dialog and writes nothing.
        toPreview(w, "big.xlsx");
        QCOMPARE(child<QTableView>(&w, "gridPreview")->model()->rowCount(), 10000);
        click(&w, "btnCancel");
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(scalar(home.dm().database(), "select count(*) from T_employee"), QStringLiteral("0"));
    }

    void commandsOpenTheirTable_data() {
        // Each menu command name is paired with the sample file its window shows.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("sample");
        QTest::newRow("trainees") << "Action501" << "sample3.xls";
        QTest::newRow("staff") << "Action506" << "sample1.xls";
        QTest::newRow("vehicles") << "Action507" << "sample2.xls";
    }
    void commandsOpenTheirTable() {
        QFETCH(QString, command);
        QFETCH(QString, sample);
        ScriptedMessageService::Scope messages;
        TestHome home;
        CommandRegistry registry;
        registerImportCommands(registry);
        NoMainWindow main;
        QString shown;
        // The handler registered for the name opens the import window modally. whenModal catches
        // it by class name, records its title and sample path, and cancels it so the call returns.
        whenModal("TfrmExcelImport", [&shown](QWidget* w) {
            shown = w->windowTitle() + u'|' + w->findChild<QLineEdit*>("edtSample")->text();
            click(w, "btnCancel");
        });
        registry.handler(command)(CommandContext{home.dm(), nullptr, main});
        QCOMPARE(shown, QStringLiteral("Excel 数据导入|") + home.path(sample));
    }
};

QTEST_MAIN(TestExcelImport)
#include "tst_excelimport.moc"
