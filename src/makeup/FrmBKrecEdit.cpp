/*
 * Edits one make-up exam record on the TraineeRecordEditor frame. The constructor lays out the
 * inputs and binds them to t_BKrec columns, and the base class drives loading, checking and saving
 * through the overridden hooks. After a load, the update box and the exam warnings are refreshed.
 * On save, writeAlso may copy the result into the trainee's own exam flag and date through the
 * same database handle. showSaved then reopens the trainee list at that trainee so the new flags
 * show. The protected constructor lets a subclass pick the code type of the person in charge.
 */
#include "FrmBKrecEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>

#include "CodeCombo.h"
#include "CodeStore.h"
#include "DLGcodeNewXZ.h"
#include "DataDm.h"
#include "ExamWarningLine.h"
#include "ExamWarnings.h"
#include "ListControls.h"
#include "MakeUpResult.h"
#include "MessageService.h"
#include "OptionalDateEdit.h"

// The public form takes the person in charge from the "fzemp" codes.
TfrmBKrecEdit::TfrmBKrecEdit(TdmData& dm, RecordCursor& trainees, RecordCursor& records, QWidget* parent)
    : TfrmBKrecEdit(dm, trainees, records, {QStringLiteral("fzemp"), QStringLiteral("补考负责人资料")}, parent) {
    // The subjects are picked from the list only; their codes are kept elsewhere.
    itemName_->button()->hide();
}

TfrmBKrecEdit::TfrmBKrecEdit(TdmData& dm, RecordCursor& trainees, RecordCursor& records, const PersonCodes& persons,
                             QWidget* parent)
    : TraineeRecordEditor(dm, trainees, records, QStringLiteral("学员补考记录"), QStringLiteral("t_BKrec"), parent) {
    setObjectName(QStringLiteral("TfrmBKrecEdit"));
    addEditDate(QStringLiteral("日    期："));
    itemName_ = new CodeCombo(QStringLiteral("cbbItemName"), QStringLiteral("sbItemName"), QStringLiteral("考试项目资料"), this);
    TDLGcodeNewXZ::attach(dm, itemName_, QStringLiteral("itemname"), QStringLiteral("考试项目资料"));
    addRow(QStringLiteral("项    目："), itemName_);
    dtpBKdate_ = new OptionalDateEdit(this);
    dtpBKdate_->setObjectName(QStringLiteral("dtpBKdate"));
    addRow(QStringLiteral("补考日期："), dtpBKdate_);
    auto* passedBox = new QGroupBox(this);
    passedBox->setObjectName(QStringLiteral("RadioGroup1"));
    passedBox->setFlat(true);
    auto* passedRow = new QHBoxLayout(passedBox);
    passedRow->setContentsMargins(0, 0, 0, 0);
    passed_ = new QButtonGroup(passedBox);
    for (const QString& text : {QStringLiteral("通  过"), QStringLiteral("未通过")}) {
        auto* radio = new QRadioButton(text, passedBox);
        passed_->addButton(radio, int(passed_->buttons().size()));
        passedRow->addWidget(radio);
    }
    passedRow->addStretch();
    addRow(QStringLiteral("通 过 否："), passedBox);
    fzemp_ = new CodeCombo(QStringLiteral("cbbFZemp"), QStringLiteral("sbEmpName"), QStringLiteral("业务员资料"), this);
    TDLGcodeNewXZ::attach(dm, fzemp_, persons.type, persons.caption);
    addRow(QStringLiteral("负 责 人："), fzemp_);
    memo1_ = addMemo(QStringLiteral("备    注："), QStringLiteral("memo1"));
    addOperator(QStringLiteral("制 单 人："));
    cbGXflag_ = new QCheckBox(QStringLiteral("将补考记录更新到学员档案中"), this);
    cbGXflag_->setObjectName(QStringLiteral("cbGXflag"));
    // Hidden at first; showUpdateBox shows it only while updateOffered holds. It sits in column 1
    // under the form's last row.
    cbGXflag_->hide();
    form()->addWidget(cbGXflag_, form()->rowCount(), 1);
    examWarning_ = new ExamWarningLine(this);
    addAboveButtons(examWarning_);

    binding().comboText(QStringLiteral("F_ItemName"), itemName_->combo());
    binding().optionalDate(QStringLiteral("F_BKdate"), dtpBKdate_);
    // Radio id 0 (通  过) maps to F_IFtg 1, and id 1 (未通过) maps to 0.
    binding().choice(QStringLiteral("F_IFtg"), passed_, {1, 0}, 1);
    binding().comboText(QStringLiteral("F_FZemp"), fzemp_->combo());
    binding().plainText(QStringLiteral("F_memo1"), memo1_, false);

    // Any change to whether the make-up date is set, to the date itself, or to the pass choice
    // re-checks whether the update box is offered.
    connect(dtpBKdate_->checkBox(), &QCheckBox::toggled, this, &TfrmBKrecEdit::showUpdateBox);
    connect(dtpBKdate_->dateEdit(), &QDateEdit::dateChanged, this, &TfrmBKrecEdit::showUpdateBox);
    connect(passed_, &QButtonGroup::idClicked, this, &TfrmBKrecEdit::showUpdateBox);
    resize(620, 420);
}

void TfrmBKrecEdit::fillLists() {
    setItems(itemName_->combo(), CodeStore::pickItems(dm(), QStringLiteral("itemname")));
    setItems(fzemp_->combo(), CodeStore::pickItems(dm(), QStringLiteral("fzemp")));
}

bool TfrmBKrecEdit::updateOffered() const {
    // The update is offered only when a make-up date is set and a subject is named. Whether the
    // subject is one the trainee file keeps is checked only at save.
    return dtpBKdate_->isSet() && !itemName_->combo()->currentText().trimmed().isEmpty();
}

void TfrmBKrecEdit::showUpdateBox() { cbGXflag_->setVisible(updateOffered()); }

void TfrmBKrecEdit::afterLoad(const QSqlRecord&) {
    showUpdateBox();
    showExamWarnings();
}

void TfrmBKrecEdit::showExamWarnings() {
    const qint64 trainee = traineeId();
    // A trainee key of 0 or less means no trainee, so an empty list clears the warning line.
    examWarning_->showWarnings(trainee > 0 ? ExamWarnings::ofTrainee(dm().database(), trainee, QDate::currentDate())
                                           : QList<ExamWarning>());
}

bool TfrmBKrecEdit::check() {
    if (itemName_->combo()->currentText().trimmed().isEmpty()) {
        ShowMess(QStringLiteral("项目名称不能为空！"), MessageService::Information);
        itemName_->combo()->setFocus();
        return false;
    }
    return true;
}

bool TfrmBKrecEdit::writeAlso(QSqlDatabase db) {
    const QString subject = itemName_->combo()->currentText().trimmed();
    // Kept for showSaved. The box must be ticked, the date and subject must still be present, and
    // the subject must be one of the four tracked ones. Otherwise only the record is written and
    // the save goes on.
    traineeUpdated_ = cbGXflag_->isChecked() && updateOffered() && MakeUpResult::isTracked(subject);
    if (!traineeUpdated_) return true;
    // checkedId 0 is the 通  过 radio. With no radio checked the id is -1, so the result is written
    // as not passed.
    return MakeUpResult::copyToTrainee(db, subject, passed_->checkedId() == 0, dtpBKdate_->date(), traineeId());
}

void TfrmBKrecEdit::showSaved() {
    // The trainee list shows the exam flags: it reads the trainee again first.
    if (traineeUpdated_) trainees().reopenAt(QStringLiteral("F_ID"), traineeId());
    TraineeRecordEditor::showSaved();
}

QWidget* TfrmBKrecEdit::firstInput() const { return editDate(); }
