/*
 * Builds the advanced trainee search dialog and turns its inputs into one SQL statement. The
 * constructor lays out text inputs, a car-type combo, radio groups and six optional date ranges,
 * and records the ranges in the rangeOn_, from_ and to_ arrays by their TraineeSearch range index.
 * values() reads every input into a TraineeSearch, mapping an unchecked radio group to 0. Query()
 * positions and runs the dialog modally. Only on accept does it combine the list columns, values()
 * and the current operator's trainee scope condition into a statement.
 */
#include "DlgCltCx.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "CurrentOperator.h"
#include "DataDm.h"
#include "DateRange.h"
#include "DispFormPos.h"
#include "EnterNavigation.h"
#include "InputLimits.h"
#include "OptionalDateEdit.h"
#include "PickButtons.h"
#include "RadioGroup.h"
#include "TableColumns.h"
#include "TraineeScope.h"

namespace {

// The button ids are cast straight to TraineeSearch::Choice by choiceOf, so this order has to
// match that enum: id 0 is "全部". The finished group's default index is TraineeSearch::No.
const QStringList passItems = {QStringLiteral("全  部"), QStringLiteral("通  过"), QStringLiteral("未通过")};

// checkedId() is -1 when no button is checked. The clamp turns that into 0, the "全部" choice.
TraineeSearch::Choice choiceOf(const QButtonGroup* group) {
    return static_cast<TraineeSearch::Choice>(std::max(0, group->checkedId()));
}

}  // namespace

TDlgCltCx::TDlgCltCx(TdmData& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("TDlgCltCx"));
    setWindowTitle(QStringLiteral("学员档案查询对话框"));

    auto* personal = new QGroupBox(QStringLiteral("学员资料"), this);
    personal->setObjectName(QStringLiteral("GroupBox1"));
    auto* upper = new QGridLayout(personal);
    // Each logical column takes two grid columns, label then input. Two pairs therefore fill grid
    // columns 0–3; for example, pair(2, 1, …) puts its label at column 2 and its input at column
    // 3.
    const auto pair = [upper, personal](int row, int column, const QString& label, QWidget* input) {
        upper->addWidget(new QLabel(label, personal), row, column * 2);
        upper->addWidget(input, row, column * 2 + 1);
    };
    edtName_ = textInput("edtName");
    edtcode_ = textInput("edtcode");
    edtSFZcode_ = textInput("edtSFZcode");
    edtJTaddress_ = textInput("edtJTaddress");
    sex_ = radioGroup(this, "RadioGroup2", QString(), {QStringLiteral("全部"), QStringLiteral("男"), QStringLiteral("女")}, 0);
    cbbBKcarType_ = new QComboBox(this);
    cbbBKcarType_->setObjectName(QStringLiteral("cbbBKcarType"));
    cbbBKcarType_->setEditable(true);
    cbbBKcarType_->setInsertPolicy(QComboBox::NoInsert);
    // Fills the combo with the distinct non-empty names of code type "bkcartype", ordered by the
    // lowest F_ID of each name.
    cbbBKcarType_->addItems(
        dm_.FillItems(QStringLiteral("select F_name from t_code where (F_name <> '') and F_type = ? group by F_name order by min(F_ID)"),
                      {QStringLiteral("bkcartype")}));
    // The combo starts with no selection, so currentText() stays empty, meaning no car-type
    // condition, until the user picks or types one.
    cbbBKcarType_->setCurrentIndex(-1);
    edtLXphone_ = textInput("edtLXphone");
    cbeJLemp_ = textInput("cbeJLemp");
    attachStaffPicker(cbeJLemp_, dm_);
    cbeCPcode_ = textInput("cbeCPcode");
    attachVehiclePicker(cbeCPcode_, dm_);
    cbeEmpName_ = textInput("cbeEmpName");
    attachStaffPicker(cbeEmpName_, dm_);
    finished_ = radioGroup(this, "RadioGroup1", QString(), passItems, TraineeSearch::No);
    memMemo1_ = textInput("memMemo1");
    pair(0, 0, QStringLiteral("姓    名："), edtName_);
    pair(0, 1, QStringLiteral("档案编号："), edtcode_);
    pair(1, 0, QStringLiteral("身份证号："), edtSFZcode_);
    pair(1, 1, QStringLiteral("家庭住址："), edtJTaddress_);
    // The radio buttons live in a container widget made by radioGroup, and that container is what
    // gets laid out. The same goes for the finished, exam and payment groups.
    pair(2, 0, QStringLiteral("性    别："), sex_->button(0)->parentWidget());
    pair(2, 1, QStringLiteral("报考车型："), cbbBKcarType_);
    pair(3, 0, QStringLiteral("联系方式："), edtLXphone_);
    pair(3, 1, QStringLiteral("教 练 员："), cbeJLemp_);
    pair(4, 0, QStringLiteral("车牌号码："), cbeCPcode_);
    pair(4, 1, QStringLiteral("业 务 员："), cbeEmpName_);
    // The finished group has no caption of its own. It sits alone at row 5, column 3, under the
    // right-hand inputs.
    upper->addWidget(finished_->button(0)->parentWidget(), 5, 3);
    upper->addWidget(new QLabel(QStringLiteral("备    注："), personal), 6, 0);
    upper->addWidget(memMemo1_, 6, 1, 1, 3);
    upper->setColumnStretch(1, 1);
    upper->setColumnStretch(3, 1);

    auto* exams = new QGroupBox(QStringLiteral("考试及日期"), this);
    exams->setObjectName(QStringLiteral("GroupBox2"));
    auto* lower = new QVBoxLayout(exams);
    auto* subjects = new QHBoxLayout;
    subject1_ = radioGroup(this, "rgKemu1", QStringLiteral(" 科目一 "), passItems, 0);
    pileTest_ = radioGroup(this, "rgZK", QStringLiteral(" 桩考 "), passItems, 0);
    sevenOfThree_ = radioGroup(this, "rg7x3", QStringLiteral(" 七选三 "), passItems, 0);
    subject3_ = radioGroup(this, "rgKemu3", QStringLiteral(" 科目三 "), passItems, 0);
    for (QButtonGroup* g : {subject1_, pileTest_, sevenOfThree_, subject3_}) subjects->addWidget(g->button(0)->parentWidget());
    lower->addLayout(subjects);
    auto* dates = new QGridLayout;
    // The range constants decide the grid cell, as addDateRange shows, so the on-screen order
    // comes from the enum values, not from the order of these calls.
    addDateRange(dates, TraineeSearch::Enrolment, QStringLiteral("报名时间：  自"));
    addDateRange(dates, TraineeSearch::AdmissionTicket, QStringLiteral("准考证时间：自"));
    addDateRange(dates, TraineeSearch::Subject1, QStringLiteral("科目一通过日期："));
    addDateRange(dates, TraineeSearch::PileTest, QStringLiteral("桩考日期：  自"));
    addDateRange(dates, TraineeSearch::SevenOfThree, QStringLiteral("七选三日期：自"));
    addDateRange(dates, TraineeSearch::Subject3, QStringLiteral("科目三通过日期："));
    lower->addLayout(dates);

    payment_ = radioGroup(this, "rgSKflag", QStringLiteral("收款状态"),
                      {QStringLiteral("全  部"), QStringLiteral("未付清"), QStringLiteral("已付清"), QStringLiteral("其  他")},
                      0);

    auto* find = new QPushButton(QStringLiteral("查询(&P)"), this);
    find->setObjectName(QStringLiteral("Button1"));
    find->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("关闭(&C)"), this);
    close->setObjectName(QStringLiteral("Button2"));
    close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(find);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(personal);
    layout->addWidget(exams);
    layout->addWidget(payment_->button(0)->parentWidget());
    layout->addLayout(buttons);

    connect(find, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Ctrl+S clicks the query button, so it accepts the dialog just as a mouse click does. Esc
    // goes through the close button to reject.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, find, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, close, &QPushButton::click);
    enterMovesFocus(this);
    edtName_->setFocus();
}

// Every text input is limited by limitToSearchText and named, so it can be found by object name.
QLineEdit* TDlgCltCx::textInput(const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    limitToSearchText(edit);
    return edit;
}

void TDlgCltCx::addDateRange(QGridLayout* grid, int range, const QString& caption) {
    // Two ranges a row.
    const int row = range / 2;
    const int column = (range % 2) * 4;
    auto* on = new QCheckBox(caption, this);
    // Check boxes are numbered from 1, while the date edits of range 0 have no suffix. That gives
    // dtpfromDate, dtpfromDate1, dtpfromDate2 and so on.
    on->setObjectName(QStringLiteral("CheckBox%1").arg(range + 1));
    const QString suffix = range == 0 ? QString() : QString::number(range);
    auto* from = new OptionalDateEdit(this);
    from->setObjectName(QStringLiteral("dtpfromDate") + suffix);
    auto* to = new OptionalDateEdit(this);
    to->setObjectName(QStringLiteral("dtptoDate") + suffix);
    // The range starts at the month's first day and ends now, both marks cleared.
    setMonthSoFar({from, to}, false);
    // Both dates stay disabled until the range's check box is ticked. The toggled signal then
    // enables or disables them together.
    from->setEnabled(false);
    to->setEnabled(false);
    connect(on, &QCheckBox::toggled, from, &QWidget::setEnabled);
    connect(on, &QCheckBox::toggled, to, &QWidget::setEnabled);
    grid->addWidget(on, row, column);
    grid->addWidget(from, row, column + 1);
    grid->addWidget(new QLabel(QStringLiteral("至"), this), row, column + 2);
    grid->addWidget(to, row, column + 3);
    // values() reads these slots for every index below the size of TraineeSearch::ranges. Each of
    // the six slots is filled only when addDateRange is called with that index.
    rangeOn_[range] = on;
    from_[range] = from;
    to_[range] = to;
}

// Radio groups with nothing checked are clamped to 0. The car type is the combo's current text,
// typed or chosen.
TraineeSearch TDlgCltCx::values() const {
    TraineeSearch s;
    s.name = edtName_->text();
    s.code = edtcode_->text();
    s.sfzCode = edtSFZcode_->text();
    s.address = edtJTaddress_->text();
    s.sex = std::max(0, sex_->checkedId());
    s.paymentState = std::max(0, payment_->checkedId());
    s.carType = cbbBKcarType_->currentText();
    s.phone = edtLXphone_->text();
    s.coach = cbeJLemp_->text();
    s.plate = cbeCPcode_->text();
    s.salesman = cbeEmpName_->text();
    s.finished = choiceOf(finished_);
    s.remarks = memMemo1_->text();
    s.subject1 = choiceOf(subject1_);
    s.pileTest = choiceOf(pileTest_);
    s.sevenOfThree = choiceOf(sevenOfThree_);
    s.subject3 = choiceOf(subject3_);
    for (int i = 0; i < int(s.ranges.size()); ++i) {
        s.ranges[i].on = rangeOn_[i]->isChecked();
        // An unset date leaves that end of the range at its TraineeSearch default. The on flag is
        // copied whether or not the dates are set.
        if (from_[i]->isSet()) s.ranges[i].from = from_[i]->date();
        if (to_[i]->isSet()) s.ranges[i].to = to_[i]->date();
    }
    return s;
}

// A rejected dialog gives nullopt. An accepted one builds the statement from the list columns of
// T_employee, the current inputs and the current operator's trainee scope.
std::optional<SqlStatement> TDlgCltCx::Query() {
    DispFormPos(this, 1);
    if (exec() != QDialog::Accepted) return std::nullopt;
    // The photos stay out of the list.
    return traineeSearchStatement(TableColumns::selectList(dm_.database(), QStringLiteral("T_employee")), values(),
                                  traineeScopeCondition(currentOperator()));
}
