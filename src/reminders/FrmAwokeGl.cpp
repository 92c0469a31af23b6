/*
 * The dialog builds its widgets in the constructor but reads nothing until first shown, when it
 * restores the saved grid layout and runs refresh, which takes its rows from dueRemindersStatement
 * and reopens the grid. The spin box and the refresh button both lead to refresh. Every way of
 * closing passes through done, which writes the tick and the day count back. Locating a row hands
 * its F_code to the main window.
 */
#include "FrmAwokeGl.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "CommandRegistry.h"
#include "CurrentOperator.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "DispFormPos.h"
#include "DueReminders.h"
#include "GridLayout.h"
#include "GridSource.h"
#include "OperatorWidgets.h"
#include "ReportCommands.h"
#include "ReportTemplates.h"
#include "StartUpLists.h"
#include "TraineeScope.h"

namespace {

// Config key for the day count under the start-up section, read in the constructor and written in
// done.
const QString kDaysKey = QStringLiteral("awokeday");
// The layout menu saves the grid layout under this key and showEvent restores it from there.
const QString kLayoutKey = QStringLiteral("awokegl1");

// The field names must match the column names selected by dueRemindersStatement; every column
// starts 80 wide.
GridColumns designColumns() {
    static const char* const columns[][2] = {
        {"F_code", "档案编号"},      {"F_name", "姓名"},           {"F_SFZcode", "身份证号"},  {"F_BMdate", "报名时间"},
        {"F_JTaddress", "家庭住址"}, {"F_BKcarType", "报考车型"},  {"F_sex", "性别"},          {"F_ZKZdate", "准考证时间"},
        {"F_LXphone", "联系方式"},   {"F_JLemp", "教练员"},        {"F_CPcode", "车牌号码"},   {"F_SKdate", "收款日期"},
        {"F_kemu1", "科目一"},       {"F_ZK1", "桩考"},            {"F_7X3", "七选三"},        {"F_kemu3", "科目三"},
        {"F_empName", "业务员"},     {"F_awokeDate", "提醒日期"},  {"F_awokeTime", "提醒时间"}, {"F_caption", "提醒主题"},
        {"F_memo1", "备注"},         {"F_num", "天数"}};
    GridColumns out;
    for (const auto& c : columns) out.append(GridColumn::forField(QLatin1String(c[0]), QString::fromUtf8(c[1]), 80));
    return out;
}

}  // namespace

TfrmAwokeGl::TfrmAwokeGl(TdmData& dm, MainWindowLink& main, QWidget* parent)
    : QDialog(parent), dm_(dm), main_(main) {
    setObjectName(QStringLiteral("TfrmAwokeGl"));
    setWindowTitle(QStringLiteral("学员提醒"));

    popUp_ = new QCheckBox(QStringLiteral("每次启动弹出提醒窗口"), this);
    popUp_->setObjectName(QStringLiteral("CheckBox1"));
    popUp_->setChecked(StartUpLists::asked(dm_, StartUpLists::dueRemindersKey));
    days_ = new QSpinBox(this);
    days_->setObjectName(QStringLiteral("SpinEdit1"));
    days_->setRange(1, 31);
    // The range is set first, so the stored count is held to 1..31 and a missing key, read as 0,
    // becomes 1. No query runs here, because valueChanged is connected further down.
    days_->setValue(dm_.config().readInt(StartUpLists::section, kDaysKey, 0));
    auto* refreshButton = plainButton(this, "Button1", QStringLiteral("刷新(&R)"));
    auto* printButton = plainButton(this, "Button2", QStringLiteral("打印(&P)"));
    settings_ = plainButton(this, "Button4", QStringLiteral("报表设置"));
    settings_->setVisible(currentOperator().isAdmin());
    auto* closeButton = plainButton(this, "Button3", QStringLiteral("关闭(&C)"));

    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->setColumns(designColumns());
    grid_->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setRowRule([](const ResultModel::RowValues& row) { return row.value(QStringLiteral("F_num")).toInt() == 0; });
    createMenu();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("提醒天数："), this));
    top->addWidget(days_);
    top->addWidget(new QLabel(QStringLiteral("天"), this));
    top->addSpacing(16);
    top->addWidget(popUp_);
    top->addStretch();
    for (QPushButton* b : {refreshButton, printButton, settings_, closeButton}) top->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    resize(1000, 560);

    connect(days_, &QSpinBox::valueChanged, this, &TfrmAwokeGl::refresh);
    connect(refreshButton, &QPushButton::clicked, this, &TfrmAwokeGl::refresh);
    connect(printButton, &QPushButton::clicked, this, &TfrmAwokeGl::print);
    connect(settings_, &QPushButton::clicked, this, &TfrmAwokeGl::design);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmAwokeGl::createMenu() {
    addGridLayoutMenu(dm_, grid_, kLayoutKey);
    auto* locate = new QAction(QStringLiteral("定位到此记录"), grid_);
    locate->setObjectName(QStringLiteral("miLocate"));
    connect(locate, &QAction::triggered, this, &TfrmAwokeGl::locateTrainee);
    grid_->addAction(locate);
}

void TfrmAwokeGl::run(const CommandContext& context) {
    TfrmAwokeGl window(context.dm, context.main, context.parent);
    DispFormPos(&window, 0);
    window.exec();
}

TfrmAwokeGl* TfrmAwokeGl::popUpAtStart(const CommandContext& context) {
    if (!StartUpLists::asked(context.dm, StartUpLists::dueRemindersKey)) return nullptr;
    auto* window = new TfrmAwokeGl(context.dm, context.main, context.parent);
    // StartUpLists::show gets a callback returning the grid's row count; its boolean answer
    // decides whether the caller gets the window or nullptr.
    return StartUpLists::show(window, [window] { return window->grid()->rowCount(); }) ? window : nullptr;
}

void TfrmAwokeGl::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show loads the layout and the rows, and the layout comes before the first
    // query; showing the dialog again keeps the list as it was.
    if (shownOnce_) return;
    shownOnce_ = true;
    LoadGridLayout(dm_, grid_, kLayoutKey);
    refresh();
}

void TfrmAwokeGl::refresh() {
    // Today is read on each refresh, so a window left open past midnight shifts its range at the
    // next refresh. With 3 days on a Monday, the range runs from Monday through Thursday.
    const SqlStatement s = dueRemindersStatement(days_->value(), QDate::currentDate(),
                                                 traineeScopeCondition(currentOperator(), QStringLiteral("t.F_empName")));
    grid_->open(dm_, s.sql, s.params);
}

void TfrmAwokeGl::done(int result) {
    // QDialog sends accept, reject and the window's close button through done, so the tick and the
    // count are saved however the dialog ends.
    StartUpLists::remember(dm_, StartUpLists::dueRemindersKey, popUp_->isChecked());
    dm_.config().writeInt(StartUpLists::section, kDaysKey, days_->value());
    QDialog::done(result);
}

void TfrmAwokeGl::print() {
    // Print and design share report_ and the reminder template, and both offer the grid's rows
    // under the name frxDM.
    ReportCommands::preview(dm_, report_, ReportTemplates::reminderList, gridSource(*grid_, QStringLiteral("frxDM")), {},
                            this);
}

void TfrmAwokeGl::design() {
    ReportCommands::design(dm_, report_, ReportTemplates::reminderList, gridSource(*grid_, QStringLiteral("frxDM")),
                           this);
}

void TfrmAwokeGl::locateTrainee() {
    // Without a current row there is nothing to locate; the code is read before the dialog may
    // close.
    if (grid_->currentRow() < 0) return;
    const QVariant code = grid_->value(QStringLiteral("F_code"));
    // Opened modally it gives way to the trainee editor; the start-up list stays open.
    if (isModal()) close();
    // Action202 runs only when the main window has found the trainee.
    if (main_.locateTrainee(QStringLiteral("F_code"), code)) main_.runIfVisible(QStringLiteral("Action202"));
}
