// 学员考试期限提醒 and 考试期限规则 as the office uses them, over a main window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>

#include "CurrentOperator.h"
#include "DataGrid.h"
#include "FrmDeadlineGl.h"
#include "FrmDeadlineRules.h"
#include "FrmMain.h"
#include "FrmReportPreview.h"
#include "ListWindowDriver.h"
#include "ModalDriver.h"
#include "OpenMainWindow.h"
#include "Report.h"
#include "ReportDocument.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "TestOperator.h"
#include "TypeText.h"
#include "UrlCatcher.h"

using namespace ListWindowDriver;

namespace {

QString day(const QDate& d) { return d.toString(Qt::ISODate); }

// Six trainees around today with the delivered rules (C1 waits 30 days):
// D01 permit run out ten days ago, D02 科目三 booked inside the waiting time,
// D03 and D06 (another salesman's) owing part of the fee, D04 finished with
// everything wrong, D05 科目三 taken 29 days after the permit, 16 days ago.
void fillSchool(TdmData& dm) {
    const QDate today = QDate::currentDate();
    const QVariantList trainees[] = {
        {1, "D01", "王一", "C3", day(today.addDays(-10).addYears(-3)), "1900-08-14", 0, 0, "业务甲"},
        {2, "D02", "李二", "C1", day(today.addDays(-10)), day(today.addDays(5)), 0, 0, "业务甲"},
        {3, "D03", "张三", "C3", "1900-08-14", "1900-08-14", 3000, 0, "业务甲"},
        {4, "D04", "赵四", "C1", day(today.addYears(-5)), day(today.addYears(-5)), 3000, 1, "业务甲"},
        {5, "D05", "钱五", "C1", day(today.addDays(-45)), day(today.addDays(-16)), 0, 0, "业务甲"},
        {6, "D06", "孙六", "C3", "1900-08-14", "1900-08-14", 2000, 0, "业务乙"},
    };
    for (const QVariantList& t : trainees)
        QVERIFY(dm.RunSQL("insert into T_employee (F_mainID, F_code, F_name, F_BKcarType, F_ZKZdate, F_km3date, "
                          "F_SKprice, F_useFlag, F_empName) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          t));
    QVERIFY(dm.RunSQL("insert into t_SKrec (F_mainID, F_SKprice, F_SHemp, F_SHdate) values (3, 1000, 'admin', ?)",
                      {day(today)}));
}

int rowOf(DataGrid* grid, const QString& field, const QString& value) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->value(r, field).toString() == value) return r;
    return -1;
}

bool isRed(DataGrid* grid, int row) {
    const QVariant colour = grid->model()->index(row, 0).data(Qt::ForegroundRole);
    return colour.isValid() && colour.value<QBrush>().color() == Qt::red;
}

TfrmDeadlineGl* shownList() { return ListWindowDriver::shownWindow<TfrmDeadlineGl>(); }

// Types over the number in a rules table's cell, as the user does: click, F2, type, Enter.
void typeCell(QTableWidget* table, int row, int column, const QString& text) {
    const QRect cell = table->visualRect(table->model()->index(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(table, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != table);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

}  // namespace

class TestDeadlines : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<TFrmMain> main;
    TdmData& dm() { return home->dm(); }

    // The list alone over a main window that need not be shown, without blocking.
    std::unique_ptr<TfrmDeadlineGl> openList() {
        if (!main) {
            main = std::make_unique<TFrmMain>(dm());
            main->SetLimits();
        }
        auto list = std::make_unique<TfrmDeadlineGl>(dm(), *main, main.get());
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
        if (TfrmDeadlineGl* left = shownList()) left->close();
        closeMainWindow(main);
        home.reset();
    }

    // One row per trainee and reason: the deadlines still ahead first, the
    // nearest on top, then those passed (red), the latest first.
    void listsEachReasonMostUrgentFirst() {
        ScriptedMessageService::Scope messages;
        auto list = openList();
        DataGrid* grid = list->grid();
        QCOMPARE(column(grid, "F_code"), QStringList({"D02", "D01", "D05", "D03", "D06"}));
        QCOMPARE(column(grid, "F_reason"), QStringList({"科目三等待期", "证明到期", "科目三等待期", "收款不足", "收款不足"}));
        const QDate today = QDate::currentDate();
        const QDate expiry = today.addDays(-10).addYears(-3).addYears(3);
        QCOMPARE(column(grid, "F_days"),
                 QStringList({"20", QString::number(today.daysTo(expiry)), "-15", "", ""}));
        QCOMPARE(grid->value(1, "F_detail").toString(),
                 QStringLiteral("学习驾驶证明 %1 已过期 %2 天").arg(day(expiry)).arg(expiry.daysTo(today)));
        QCOMPARE(grid->value(3, "F_detail").toString(), QStringLiteral("已审核收款 1000.00 元，学费 3000.00 元，尚欠 2000.00 元"));
        for (int r = 0; r < grid->rowCount(); ++r) QCOMPARE(isRed(grid, r), r == 1 || r == 2);
        QCOMPARE(list->findChild<QLabel*>("lblRecordCount")->text(), QStringLiteral("记录数：5"));
        QVERIFY(messages->messages.isEmpty());
    }

    // The list frame's value list and search narrow the rows; a title click sorts them.
    void narrowsAndSortsAsTheOtherLists() {
        auto list = openList();
        DataGrid* values = list->findChild<DataGrid*>("vleList");
        QCOMPARE(column(values, "F_name"), QStringList({"全部", "证明到期", "补考次数", "科目三等待期", "收款不足"}));
        clickRow(values, rowOf(values, "F_name", "收款不足"));
        QCOMPARE(column(list->grid(), "F_code"), QStringList({"D03", "D06"}));
        clickRow(values, 0);
        choose(list->findChild<QComboBox*>("ComboBox1"), 0);
        typeText(list->findChild<QLineEdit*>("Edit1"), QStringLiteral("钱"));
        QCOMPARE(column(list->grid(), "F_code"), QStringList({"D05"}));
        QTest::keyClick(list->findChild<QLineEdit*>("Edit1"), Qt::Key_Backspace);

        clickTitle(list->grid(), QStringLiteral("档案编号"));
        QCOMPARE(column(list->grid(), "F_code"), QStringList({"D01", "D02", "D03", "D05", "D06"}));
        clickTitle(list->grid(), QStringLiteral("档案编号 ▲"));
        QCOMPARE(column(list->grid(), "F_code"), QStringList({"D06", "D05", "D03", "D02", "D01"}));
    }

    void onlyTheOperatorsTrainees() {
        loginAs("业务乙", 1);
        auto list = openList();
        QCOMPARE(column(list->grid(), "F_code"), QStringList({"D06"}));
    }

    // 打印 shows the rows, also for a school whose folder predates the template
    // (the program adds it at start); 导出 writes them to a workbook.
    void printsAndExportsTheRows() {
        ScriptedMessageService::Scope messages;
        const QString templateFile = Report::templatePath(dm().home(), "frDeadlineFx");
        QVERIFY(QFile::remove(templateFile));
        main = openMainWindow(dm());
        QVERIFY(QFile::exists(templateFile));
        auto list = openList();
        click(list.get(), "tbPrint");
        auto* preview = list->findChild<TfrmReportPreview*>();
        QVERIFY(preview && preview->isVisible());
        const QString text = preview->document().bodyDocument()->toPlainText();
        QVERIFY2(text.contains("学员考试期限提醒") && text.contains("钱五") && text.contains("收款不足"), qPrintable(text));
        preview->close();

        UrlCatcher desktop;
        const QString workbook = home->path("期限提醒.xlsx");
        messages->files.enqueue(workbook);
        click(list.get(), "ToolButton1");
        QProcess unzip;
        unzip.start("unzip", {"-p", workbook});
        QVERIFY(unzip.waitForFinished());
        const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
        QVERIFY2(strings.contains("学习驾驶证明") && strings.contains("孙六"), qPrintable(strings));
        QVERIFY2(messages->texts_of(MessageService::Error).isEmpty(), qPrintable(messages->last()));
    }

    // 定位到此记录 from the command's list: the list gives way and the trainee
    // editor opens on the trainee, its warning line saying the same.
    void locateOpensTheTraineeEditor() {
        main = openMainWindow(dm());
        QString editedCode, line;
        whenModal("TfrmDeadlineGl", [&](QWidget* w) {
            auto* list = static_cast<TfrmDeadlineGl*>(w);
            clickRow(list->grid(), rowOf(list->grid(), "F_code", "D02"));
            whenModal("TfrmCltEdit", [&](QWidget* editor) {
                editedCode = editor->findChild<QLineEdit*>("edtcode")->text();
                line = editor->findChild<QLabel*>("lblExamWarning")->text();
            });
            click(list, "tbLocate");
        });
        main->command("Action408")->trigger();
        QCOMPARE(editedCode, QStringLiteral("D02"));
        const QDate today = QDate::currentDate();
        QCOMPARE(line, QStringLiteral("科目三日期 %1 在等待期内，C1 须满 30 天，%2 起可考")
                           .arg(day(today.addDays(5)), day(today.addDays(20))));
        QCOMPARE(main->traineeGrid()->value("F_code").toString(), QStringLiteral("D02"));
        QVERIFY(!shownList());
    }

    // The tick keeps the list coming at start, beside a usable main window, for
    // operators who may see it.
    void opensAtStartWhenAsked() {
        auto list = openList();
        auto* tick = list->findChild<QCheckBox*>("CheckBox1");
        QVERIFY(!tick->isChecked());
        QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(5, tick->height() / 2));
        click(list.get(), "tbExit");
        QVERIFY(dm().config().readBool("set", "deadlineflag"));
        list.reset();
        main.reset();

        main = openMainWindow(dm());
        TfrmDeadlineGl* shown = shownList();
        QVERIFY(shown);
        QVERIFY(!shown->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(shown->grid()->rowCount(), 5);
        shown->close();
        closeMainWindow(main);

        // An operator without the list's permission is not shown it.
        loginAs("前台");
        main = openMainWindow(dm());
        QVERIFY(!shownList());
        QVERIFY(!main->command("Action408")->isVisible());
    }

    // 考试期限规则 has a permission of its own: the list's does not open it.
    void rulesEditorHasItsOwnPermission() {
        QVERIFY(dm().RunSQL("insert into OperLimit (F_OperName, F_lmtName) values ('前台', '学员考试期限提醒')"));
        loginAs("前台");
        main = openMainWindow(dm());
        QVERIFY(main->command("Action408")->isVisible());
        QVERIFY(!main->command("Action106")->isVisible());
        QVERIFY(dm().RunSQL("insert into OperLimit (F_OperName, F_lmtName) values ('前台', '考试期限规则')"));
        main->SetLimits();
        QVERIFY(main->command("Action106")->isVisible());
    }

    // A region where C1 waits 29 days: D05's 科目三 is then in time. A class
    // named twice is refused and nothing is stored.
    void anEditedRuleTakesEffectInTheList() {
        ScriptedMessageService::Scope messages;
        {
            TfrmDeadlineRules rules(dm());
            rules.show();
            QVERIFY(QTest::qWaitForWindowActive(&rules));
            QCOMPARE(rules.findChild<QSpinBox*>("spnPermitYears")->value(), 3);
            QCOMPARE(rules.findChild<QSpinBox*>("spnWarnMonths")->value(), 6);
            auto* waiting = rules.findChild<QTableWidget*>("gridWaiting");
            QCOMPARE(waiting->item(1, 0)->text(), QStringLiteral("C1"));
            typeCell(waiting, 1, 1, "29");

            QTest::mouseClick(rules.findChild<QPushButton*>("btnAddClass"), Qt::LeftButton);
            QWidget* name = QApplication::focusWidget();
            QVERIFY(name && name != waiting);
            typeText(name, "c1");
            QTest::keyClick(name, Qt::Key_Return);
            QTest::mouseClick(rules.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
            QCOMPARE(messages->texts_of(MessageService::Information),
                     QStringList({QStringLiteral("报考车型“c1”重复，请检查输入！")}));
            QVERIFY(rules.isVisible());
            QCOMPARE(dm().QueryInt("select F_value from t_ExamRule where F_kind = 'wait' and F_name = 'C1'"), 30);

            QTest::mouseClick(rules.findChild<QPushButton*>("btnDeleteClass"), Qt::LeftButton);
            QTest::mouseClick(rules.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
            QVERIFY(!rules.isVisible());
            QCOMPARE(messages->last(), QStringLiteral("考试期限规则保存成功！"));
        }
        QCOMPARE(dm().QueryInt("select F_value from t_ExamRule where F_kind = 'wait' and F_name = 'C1'"), 29);
        QCOMPARE(dm().QueryInt("select count(*) from t_ExamRule where F_kind = 'wait'"), 7);
        auto list = openList();
        QCOMPARE(column(list->grid(), "F_code"), QStringList({"D02", "D01", "D03", "D06"}));
    }
};

QTEST_MAIN(TestDeadlines)
#include "tst_deadlines.moc"
