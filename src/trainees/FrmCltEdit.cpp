/*
 * Edits one trainee row of T_employee in an EditorFrame. The constructor builds the widgets, binds
 * them to columns through binding_, limits text lengths to the columns, and connects the exam
 * inputs to the warning line. prepare() chooses among three paths: a blank new trainee, the
 * current list row for editing, or a copy that keeps the loaded inputs but drops the row key. The
 * state shared between loading, checking and writing is rowKey_, linkNumber_, storedPaymentState_
 * and storedFacts_. check() rejects duplicate file or ID-card numbers, write() stores the row and
 * keeps its key in savedKey_, and showSaved() reopens the list at that key.
 */
#include "FrmCltEdit.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CodeCombo.h"
#include "CodeStore.h"
#include "CurrentOperator.h"
#include "DLGcodeNewXZ.h"
#include "DataDm.h"
#include "DisplayRules.h"
#include "ExamWarningLine.h"
#include "InputLimits.h"
#include "ListControls.h"
#include "MessageService.h"
#include "MoneyEdit.h"
#include "OptionalDateEdit.h"
#include "PickButtons.h"
#include "RecordWriter.h"
#include "TraineeStore.h"

namespace {

const QString kMale = QStringLiteral("男");
const QString kFemale = QStringLiteral("女");

// Sets the object name and returns the same pointer typed as W, so a widget can be created, named
// and assigned in one expression.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLineEdit* lineEdit(const char* name, QWidget* parent) { return named(new QLineEdit(parent), name); }

OptionalDateEdit* optionalDate(const char* name, QWidget* parent) {
    return named(new OptionalDateEdit(parent), name);
}

QCheckBox* checkBox(const char* name, const QString& text, QWidget* parent) {
    return named(new QCheckBox(text, parent), name);
}

// Four decimals in a range of plus or minus 1e12, with no spin arrows. These inputs are typed, not
// stepped.
QDoubleSpinBox* numberInput(const QString& name, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(4);
    box->setRange(-1e12, 1e12);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

// Reached only with the mouse, as the office wants Tab to stay on the daily inputs.
void skipTab(QWidget* widget) {
    widget->setFocusPolicy(Qt::ClickFocus);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->setFocusPolicy(Qt::ClickFocus);
}

// Button ids equal the item index. The F_Sex choice binding and the F_SKflag payment state both
// rely on these ids.
QButtonGroup* radioGroup(QGroupBox* box, const QStringList& items, Qt::Orientation orientation) {
    auto* group = new QButtonGroup(box);
    QBoxLayout* layout = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(box))
                                                        : static_cast<QBoxLayout*>(new QVBoxLayout(box));
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    return group;
}

QLabel* label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

}  // namespace

// buildInputs must run first, because the binding, the length limits and the signal connections
// all use the widget pointers it sets.
TfrmCltEdit::TfrmCltEdit(TdmData& dm, RecordCursor& list, QWidget* parent)
    : EditorFrame(dm, &list, QStringLiteral("学员档案"), parent) {
    setObjectName(QStringLiteral("TfrmCltEdit"));
    setWindowTitle(QStringLiteral("学员资料编辑"));
    buildInputs();
    bindInputs();
    limitInputs();
    watchExamInputs();
}

// Builds a fresh editor for each call, prepares it for the mode, and blocks until the modal run
// ends.
void TfrmCltEdit::run(TdmData& dm, Mode mode, RecordCursor& list, QWidget* parent) {
    TfrmCltEdit editor(dm, list, parent);
    editor.prepare(mode);
    editor.runModal();
}

// Only EditTrainee counts as editing. A copy is treated as new by check() and write(): its own id
// is 0, and it claims numbers. Missing exam rules fall back to a default ExamRules.
void TfrmCltEdit::prepare(Mode mode) {
    setItems(cbbBKcarType_, CodeStore::pickItems(dm(), QStringLiteral("bkcartype")));
    examRules_ = ExamRuleStore::load(dm().database()).value_or(ExamRules{});
    setEditing(mode == EditTrainee);
    if (mode == NewTrainee) return resetInputs();
    loadCurrent();
    if (mode == CopyTrainee) {
        // The copy keeps the loaded row's linkNumber_, which write() passes to claimNumbers. It
        // gets no row key, and gets a new file number or an empty one.
        rowKey_ = 0;
        if (currentOperator().autoNumbering)
            numberForNew();
        else
            edtcode_->clear();
        // The copy has no make-up exams or payments of its own yet.
        storedFacts_ = ExamFacts{};
        showExamWarnings();
    }
}

// Maps columns to widgets. F_Sex stores "男" for button 0 and "女" for button 1. F_code, F_mainID,
// F_SKflag and the photo are written separately in write().
void TfrmCltEdit::bindInputs() {
    RecordBinding& b = binding_;
    b.text(QStringLiteral("F_name"), edtName_);
    b.text(QStringLiteral("F_SFZcode"), edtSFZcode_);
    b.date(QStringLiteral("F_BMdate"), dtpBMdate_);
    b.text(QStringLiteral("F_JTaddress"), edtJTaddress_);
    b.comboText(QStringLiteral("F_BKcarType"), cbbBKcarType_);
    b.choice(QStringLiteral("F_Sex"), sex_, {kMale, kFemale});
    b.optionalDate(QStringLiteral("F_ZKZdate"), dtpZKZdate_);
    b.text(QStringLiteral("F_LXphone"), edtLXphone_);
    b.text(QStringLiteral("F_JLemp"), cbeJLemp_);
    b.text(QStringLiteral("F_CPcode"), cbeCPcode_);
    b.optionalDate(QStringLiteral("F_SKdate"), dtpSKdate_);
    b.money(QStringLiteral("F_SKprice"), ceSKprice_);
    b.optionalDate(QStringLiteral("F_TKdate"), dtpTKdate_);
    b.money(QStringLiteral("F_TKprice"), ceTKprice_);
    b.plainText(QStringLiteral("F_memo1"), memo1_, true);
    b.tick(QStringLiteral("F_useFlag"), cbUseFlag_);
    b.tick(QStringLiteral("F_kemu1"), cbKemu1_);
    b.number(QStringLiteral("F_kemu1CJ"), rceKemu1CJ_);
    b.optionalDate(QStringLiteral("F_KM1date"), dtpKm1Date_);
    b.tick(QStringLiteral("F_ZK1"), cbZK1_);
    b.optionalDate(QStringLiteral("F_ZKdate"), dtpZKdate_);
    b.tick(QStringLiteral("F_7x3"), cb7x3_);
    b.optionalDate(QStringLiteral("F_7x3date"), dtp7x3date_);
    b.tick(QStringLiteral("F_kemu3"), cbKemu3_);
    b.optionalDate(QStringLiteral("F_KM3date"), dtpKM3date_);
    b.text(QStringLiteral("F_empName"), cbeEmpName_);
    // The custom texts are stored as typed.
    for (int i = 0; i < 5; ++i) b.text(QStringLiteral("F_ZF%1").arg(i + 1), edtZF_[i], false);
    for (int i = 0; i < 3; ++i) b.number(QStringLiteral("F_SZ%1").arg(i + 1), rceSZ_[i]);
    for (int i = 0; i < 3; ++i) b.optionalDate(QStringLiteral("F_RQ%1").arg(i + 1), dtpRQ_[i]);
}

// A new trainee gets a fresh link number, a file number (generated or left empty), the binding's
// defaults and car type "C1".
void TfrmCltEdit::resetInputs() {
    rowKey_ = 0;
    linkNumber_ = TraineeStore::nextLinkNumber(dm());
    if (currentOperator().autoNumbering)
        numberForNew();
    else
        edtcode_->clear();
    binding_.reset();
    cbbBKcarType_->setCurrentText(QStringLiteral("C1"));
    // A stored state of 0 means an operator without the audit right writes 0, matching the checked
    // "未付清" button 0.
    storedPaymentState_ = 0;
    rgSKflag_->button(0)->setChecked(true);
    Image1_->clear();
    storedFacts_ = ExamFacts{};
    showExamWarnings();
}

void TfrmCltEdit::loadCurrent() {
    loadTrainee(TraineeStore::read(dm(), records()->value(QStringLiteral("F_ID")).toLongLong()));
}

void TfrmCltEdit::loadTrainee(const QSqlRecord& row) {
    rowKey_ = row.value(QStringLiteral("F_ID")).toLongLong();
    linkNumber_ = row.value(QStringLiteral("F_mainID")).toLongLong();
    // The field is unlocked before the loaded number goes in, so a number shown as read-only after
    // auto numbering becomes editable again.
    lockFileNumber(false);
    edtcode_->setText(row.value(QStringLiteral("F_code")).toString());
    binding_.load(row);
    storedPaymentState_ = row.value(QStringLiteral("F_SKflag"));
    // NULL shows as state 2, states 0 and 1 show as themselves, and any other value, such as 5,
    // selects button 2 "其 他". The raw value stays in storedPaymentState_ for write().
    const int state = storedPaymentState_.isNull() ? 2 : storedPaymentState_.toInt();
    rgSKflag_->button(state == 0 || state == 1 ? state : 2)->setChecked(true);
    Image1_->showStored(row.value(QStringLiteral("F_empImage")), row.value(QStringLiteral("F_ImagePath")).toString());
    // Stored facts for this row, evaluated under the loaded rules. A failed read leaves default
    // facts.
    storedFacts_ = ExamWarnings::storedFacts(dm().database(), examRules_, rowKey_).value_or(ExamFacts{});
    showExamWarnings();
}

// Only the inputs copied into the typed facts by showExamWarnings are connected. Changing any one
// of them recomputes the warning line.
void TfrmCltEdit::watchExamInputs() {
    for (OptionalDateEdit* date : {dtpZKZdate_, dtpKM3date_}) {
        connect(date->checkBox(), &QCheckBox::toggled, this, &TfrmCltEdit::showExamWarnings);
        connect(date->dateEdit(), &QDateEdit::dateChanged, this, &TfrmCltEdit::showExamWarnings);
    }
    for (QCheckBox* passed : {cbUseFlag_, cbKemu1_, cbZK1_, cb7x3_, cbKemu3_})
        connect(passed, &QCheckBox::toggled, this, &TfrmCltEdit::showExamWarnings);
    connect(cbbBKcarType_, &QComboBox::currentTextChanged, this, &TfrmCltEdit::showExamWarnings);
    connect(ceSKprice_, &QDoubleSpinBox::valueChanged, this, &TfrmCltEdit::showExamWarnings);
}

// Starts from the stored facts and overwrites the fields that have inputs here. An unset date
// becomes a null QDate, and the result is evaluated against today's date.
void TfrmCltEdit::showExamWarnings() {
    ExamFacts typed = storedFacts_;
    typed.permit = dtpZKZdate_->isSet() ? dtpZKZdate_->date() : QDate();
    typed.licenceClass = cbbBKcarType_->currentText().trimmed();
    typed.finished = cbUseFlag_->isChecked();
    typed.subject1 = cbKemu1_->isChecked();
    typed.pileTest = cbZK1_->isChecked();
    typed.sevenOfThree = cb7x3_->isChecked();
    typed.subject3 = cbKemu3_->isChecked();
    typed.subject3Date = dtpKM3date_->isSet() ? dtpKM3date_->date() : QDate();
    typed.fee = ceSKprice_->value();
    examWarning_->showWarnings(ExamWarnings::evaluate(typed, examRules_, QDate::currentDate()));
}

// The field is locked only when a number was obtained. On failure it stays empty and editable for
// manual entry.
void TfrmCltEdit::numberForNew() {
    edtcode_->clear();
    lockFileNumber(takeNextFileNumber());
}

// A NumberingError shows its text as an error and gives false. A nullopt result means this month's
// 999 generated numbers are used up; the user is warned and gets false.
bool TfrmCltEdit::takeNextFileNumber() {
    std::optional<QString> next;
    try {
        next = TraineeStore::nextFileNumber(dm());
    } catch (const NumberingError& e) {
        ShowMess(QStringLiteral("无法生成档案编号：") + QString::fromStdString(e.what()), MessageService::Error);
        return false;
    }
    if (!next) {
        ShowMess(QStringLiteral("本月自动生成的档案编号已经用完（999个），请手工输入档案编号！"),
                 MessageService::Warning);
        return false;
    }
    edtcode_->setText(*next);
    return true;
}

// A locked number is read-only, reached only by mouse, and shown on a coloured background.
// Unlocking clears the style sheet.
void TfrmCltEdit::lockFileNumber(bool locked) {
    edtcode_->setReadOnly(locked);
    edtcode_->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
    edtcode_->setStyleSheet(locked ? QStringLiteral("QLineEdit { background: rgb(163, 149, 242); }") : QString());
}

// When editing, the row's own id is excluded from the duplicate tests. An edited row with no link
// number (below 1) takes its own key as link.
bool TfrmCltEdit::check() {
    const qint64 ownId = isEditing() ? rowKey_ : 0;
    if (isEditing() && linkNumber_ < 1) linkNumber_ = rowKey_;

    if (TraineeStore::fileNumberTaken(dm(), edtcode_->text(), ownId)) {
        // With auto numbering, a duplicate file number is replaced by the next generated number,
        // and the check goes on to the ID card. Without auto numbering the user must retype it.
        if (!currentOperator().autoNumbering) {
            ShowMess(QStringLiteral("档案编号重复，请重新输入！"), MessageService::Information);
            edtcode_->setFocus();
            return false;
        }
        if (!takeNextFileNumber()) {
            edtcode_->setFocus();
            return false;
        }
    }
    if (TraineeStore::idCardTaken(dm(), edtSFZcode_->text(), ownId)) {
        ShowMess(QStringLiteral("身份证号重复，请检查输入！"), MessageService::Information);
        edtSFZcode_->setFocus();
        return false;
    }
    return true;
}

// For rows that are not being edited, claimNumbers may change both the link and the file number,
// so both are written back before the values are assembled. A claim failure shows the problem and
// stops the write.
bool TfrmCltEdit::write(QSqlDatabase db) {
    if (!isEditing()) {
        TraineeStore::NewNumbers numbers{linkNumber_, edtcode_->text().trimmed()};
        QString problem;
        if (!TraineeStore::claimNumbers(dm(), numbers, currentOperator().autoNumbering, &problem)) {
            ShowMess(problem, MessageService::Warning);
            return false;
        }
        linkNumber_ = numbers.link;
        edtcode_->setText(numbers.file);
    }
    const PictureStore::Stored photo = Image1_->stored();
    RecordWriter::Values values = binding_.values();
    values.append({QStringLiteral("F_mainID"), linkNumber_});
    values.append({QStringLiteral("F_code"), edtcode_->text().trimmed()});
    values.append({QStringLiteral("F_empImage"), photo.blob});
    values.append({QStringLiteral("F_ImagePath"), photo.fileName});
    // Without the audit right the stored state goes back exactly as it was read, NULL included.
    values.append({QStringLiteral("F_SKflag"),
                   currentOperator().canAuditPayments ? QVariant(rgSKflag_->checkedId()) : storedPaymentState_});
    // A key of 0 writes a new row. The written row's key lands in savedKey_ for showSaved().
    return RecordWriter::write(db, QStringLiteral("T_employee"), isEditing() ? rowKey_ : 0, values, &savedKey_);
}

// By its key: a school has many trainees of the same name, and a file number may be left empty.
void TfrmCltEdit::showSaved() { records()->reopenAt(QStringLiteral("F_ID"), savedKey_); }

QWidget* TfrmCltEdit::firstInput() const { return edtName_; }

// Refreshed on every show from the current operator. The payment box is enabled only with the
// audit right. All 11 custom labels are taken from the settings list, and a missing entry gives
// just "：". The money fields take the operator's format.
void TfrmCltEdit::showEvent(QShowEvent* event) {
    const OperatorValues& op = currentOperator();
    rgSKflagBox_->setEnabled(op.canAuditPayments);
    for (int i = 0; i < 11; ++i) customLabels_[i]->setText(op.customSettings.value(i) + QStringLiteral("："));
    ceSKprice_->setDisplayFormat(op.moneyFormat);
    ceTKprice_->setDisplayFormat(op.moneyFormat);
    EditorFrame::showEvent(event);
}

// Caps each text input at its T_employee column's size, so typed text fits the column the binding
// writes it to.
void TfrmCltEdit::limitInputs() {
    const QString table = QStringLiteral("T_employee");
    const std::pair<QLineEdit*, const char*> inputs[] = {
        {edtName_, "F_name"},     {edtcode_, "F_code"},       {edtSFZcode_, "F_SFZcode"},
        {edtJTaddress_, "F_JTaddress"}, {edtLXphone_, "F_LXphone"}, {cbeJLemp_, "F_JLemp"},
        {cbeCPcode_, "F_CPcode"}, {cbeEmpName_, "F_empName"},
    };
    for (const auto& [input, column] : inputs) limitToColumn(input, table, QLatin1String(column));
    for (int i = 0; i < 5; ++i) limitToColumn(edtZF_[i], table, QStringLiteral("F_ZF%1").arg(i + 1));
    limitToColumn(cbbBKcarType_, table, QStringLiteral("F_BKcarType"));
}

void TfrmCltEdit::buildInputs() {
    // Widgets are created in the order Tab walks them.
    edtName_ = lineEdit("edtName", this);
    edtcode_ = lineEdit("edtcode", this);
    edtSFZcode_ = lineEdit("edtSFZcode", this);
    dtpBMdate_ = named(new QDateEdit(this), "dtpBMdate");
    dtpBMdate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpBMdate_->setCalendarPopup(true);
    edtJTaddress_ = lineEdit("edtJTaddress", this);
    auto* sexBox = named(new QGroupBox(this), "RadioGroup1");
    sex_ = radioGroup(sexBox, {kMale, kFemale}, Qt::Horizontal);
    // A row as high as the inputs beside it.
    sexBox->setFlat(true);
    sexBox->layout()->setContentsMargins(0, 0, 0, 0);
    // The combo sits inside a CodeCombo. cbbBKcarType_ is the inner combo used by the binding and
    // the warnings, and the attach call ties the code type "bkcartype" to it.
    carType_ = new CodeCombo(QStringLiteral("cbbBKcarType"), QStringLiteral("sbBKcarType"),
                             QStringLiteral("报考车型资料"), this);
    cbbBKcarType_ = carType_->combo();
    TDLGcodeNewXZ::attach(dm(), carType_, QStringLiteral("bkcartype"), QStringLiteral("报考车型资料"));
    dtpZKZdate_ = optionalDate("dtpZKZdate", this);
    edtLXphone_ = lineEdit("edtLXphone", this);
    cbeJLemp_ = lineEdit("cbeJLemp", this);
    attachStaffPicker(cbeJLemp_, dm());
    cbeCPcode_ = lineEdit("cbeCPcode", this);
    attachVehiclePicker(cbeCPcode_, dm());
    dtpSKdate_ = optionalDate("dtpSKdate", this);
    ceSKprice_ = named(new MoneyEdit(this), "ceSKprice");
    dtpTKdate_ = optionalDate("dtpTKdate", this);
    ceTKprice_ = named(new MoneyEdit(this), "ceTKprice");
    cbeEmpName_ = lineEdit("cbeEmpName", this);
    attachStaffPicker(cbeEmpName_, dm());
    cbKemu1_ = checkBox("cbKemu1", QStringLiteral("科目一通过"), this);
    rceKemu1CJ_ = named(new QSpinBox(this), "rceKemu1CJ");
    // The subject-one score accepts 0 to 1000.
    rceKemu1CJ_->setRange(0, 1000);
    rceKemu1CJ_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    cbZK1_ = checkBox("cbZK1", QStringLiteral("桩考通过"), this);
    cbKemu3_ = checkBox("cbKemu3", QStringLiteral("科目三通过"), this);
    cbUseFlag_ = checkBox("cbUseFlag", QStringLiteral("已通过"), this);
    skipTab(cbUseFlag_);

    auto* pages = named(new QTabWidget(this), "PageControl1");
    auto* memoPage = new QWidget(pages);
    auto* customPage = new QWidget(pages);
    pages->addTab(memoPage, QStringLiteral(" 备注信息 "));
    pages->addTab(customPage, QStringLiteral(" 自定义项 "));
    memo1_ = named(new QPlainTextEdit(memoPage), "memo1");
    skipTab(memo1_);
    // The remarks fill the page they get but do not make the window taller than the custom items need.
    memo1_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    (new QVBoxLayout(memoPage))->addWidget(memo1_);
    auto* custom = new QGridLayout(customPage);
    // Labels 0–4 go with the five texts, 5–7 with the three numbers and 8–10 with the three dates.
    // showEvent sets their text.
    for (int i = 0; i < 11; ++i) customLabels_[i] = label(QString(), customPage);
    // The custom texts (a class name, a school's own code) stay readable: they
    // take the page's spare width and never shrink below ten characters.
    const int customTextWidth = fontMetrics().horizontalAdvance(QStringLiteral("汉")) * 10;
    for (int i = 0; i < 5; ++i) {
        edtZF_[i] = new QLineEdit(customPage);
        edtZF_[i]->setObjectName(QStringLiteral("edtZF%1").arg(i + 1));
        edtZF_[i]->setMinimumWidth(customTextWidth);
        custom->addWidget(customLabels_[i], i, 0);
        custom->addWidget(edtZF_[i], i, 1);
    }
    custom->setColumnStretch(1, 1);
    for (int i = 0; i < 3; ++i) {
        rceSZ_[i] = numberInput(QStringLiteral("rceSZ%1").arg(i + 1), customPage);
        custom->addWidget(customLabels_[5 + i], i, 2);
        custom->addWidget(rceSZ_[i], i, 3);
    }
    for (int i = 0; i < 3; ++i) {
        dtpRQ_[i] = new OptionalDateEdit(customPage);
        dtpRQ_[i]->setObjectName(QStringLiteral("dtpRQ%1").arg(i + 1));
        skipTab(dtpRQ_[i]);
        custom->addWidget(customLabels_[8 + i], i, 4);
        custom->addWidget(dtpRQ_[i], i, 5);
    }

    cb7x3_ = checkBox("cb7x3", QStringLiteral("七选三通过"), this);
    dtpKm1Date_ = optionalDate("dtpKm1Date", this);
    dtpZKdate_ = optionalDate("dtpZKdate", this);
    dtpKM3date_ = optionalDate("dtpKM3date", this);
    dtp7x3date_ = optionalDate("dtp7x3date", this);
    auto* paymentBox = named(new QGroupBox(this), "rgSKflag");
    rgSKflagBox_ = paymentBox;
    rgSKflag_ = radioGroup(paymentBox, {QStringLiteral("未付清"), QStringLiteral("已付清"), QStringLiteral("其  他")},
                           Qt::Horizontal);

    Image1_ = new PictureBox(QStringLiteral("Image1"), this);

    // Personal data and licence class in two columns, the photo on the right.
    auto* top = new QGridLayout;
    // span lets the address stretch over three grid columns, covering the right-hand pair's label
    // and input.
    const auto pair = [top](int row, int column, const QString& caption, QWidget* input, int span = 1) {
        top->addWidget(new QLabel(caption), row, column * 2);
        top->addWidget(input, row, column * 2 + 1, 1, span);
    };
    pair(0, 0, QStringLiteral("姓    名："), edtName_);
    pair(0, 1, QStringLiteral("档案编号："), edtcode_);
    pair(1, 0, QStringLiteral("身份证号："), edtSFZcode_);
    pair(1, 1, QStringLiteral("报名时间："), dtpBMdate_);
    pair(2, 0, QStringLiteral("家庭住址："), edtJTaddress_, 3);
    pair(3, 0, QStringLiteral("性    别："), sexBox);
    pair(3, 1, QStringLiteral("报考车型："), carType_);
    pair(4, 0, QStringLiteral("准考证时间："), dtpZKZdate_);
    pair(4, 1, QStringLiteral("联系方式："), edtLXphone_);
    pair(5, 0, QStringLiteral("教 练 员："), cbeJLemp_);
    pair(5, 1, QStringLiteral("车牌号码："), cbeCPcode_);
    pair(6, 0, QStringLiteral("收款日期："), dtpSKdate_);
    pair(6, 1, QStringLiteral("收款金额："), ceSKprice_);
    pair(7, 0, QStringLiteral("退款日期："), dtpTKdate_);
    pair(7, 1, QStringLiteral("退款金额："), ceTKprice_);
    pair(8, 0, QStringLiteral("业 务 员："), cbeEmpName_);
    // The photo column spans all nine input rows at grid column 4, to the right of both pairs.
    top->addLayout(photoColumn(Image1_), 0, 4, 9, 1);

    auto* exams = new QGridLayout;
    // Each exam row has the pass box at column 0 and the date at column 4. Columns 1–2 are left
    // for the subject-one score.
    const auto examRow = [exams](int row, QCheckBox* passed, OptionalDateEdit* date) {
        exams->addWidget(passed, row, 0);
        exams->addWidget(new QLabel(QStringLiteral("考试日期：")), row, 3);
        exams->addWidget(date, row, 4);
    };
    examRow(0, cbKemu1_, dtpKm1Date_);
    exams->addWidget(new QLabel(QStringLiteral("成    绩：")), 0, 1);
    exams->addWidget(rceKemu1CJ_, 0, 2);
    examRow(1, cbZK1_, dtpZKdate_);
    examRow(2, cb7x3_, dtp7x3date_);
    examRow(3, cbKemu3_, dtpKM3date_);
    // The finished box shares the subject-three row at column 5. Column 6 then takes the spare
    // width.
    exams->addWidget(cbUseFlag_, 3, 5);
    exams->setColumnStretch(6, 1);

    auto* lower = new QHBoxLayout;
    lower->addWidget(pages, 1);
    // The tabs take the spare width, and the payment box sits at their bottom edge.
    lower->addWidget(paymentBox, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(exams);
    layout->addLayout(lower, 1);
    examWarning_ = new ExamWarningLine(this);
    layout->addWidget(examWarning_);
    layout->addWidget(buttonBar());
    resize(720, 640);
}
