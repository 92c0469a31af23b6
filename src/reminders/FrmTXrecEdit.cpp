/*
 * Edits one reminder row of t_TXrec for the main window's current trainee, built on
 * TraineeRecordEditor's layout, binding and save flow. The constructor adds the inputs and binds
 * four of them to columns. The overrides are called by the base class: fillLists loads the two
 * pick lists, afterLoad fills the read-only edit date, check refuses an empty subject, editStamp
 * gives the stamp for the save, and showSaved reopens the records at the saved reminder date.
 */
#include "FrmTXrecEdit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>

#include "CodeCombo.h"
#include "CodeStore.h"
#include "DLGcodeNewXZ.h"
#include "InputLimits.h"
#include "ListControls.h"
#include "MessageService.h"

TfrmTXrecEdit::TfrmTXrecEdit(TdmData& dm, RecordCursor& trainees, RecordCursor& records, QWidget* parent)
    : TraineeRecordEditor(dm, trainees, records, QStringLiteral("学员提醒记录"), QStringLiteral("t_TXrec"), parent) {
    setObjectName(QStringLiteral("TfrmTXrecEdit"));
    dtpAwokeDate_ = addDate(QStringLiteral("提醒日期："), QStringLiteral("dtpAwokeDate"));
    // The time combo offers the awoketime code list, and TDLGcodeNewXZ lets the user add new codes
    // to that list from the combo.
    awokeTime_ = new CodeCombo(QStringLiteral("cbbAwokeTime"), QStringLiteral("sbawoketime"),
                               QStringLiteral("提醒时间资料"), this);
    TDLGcodeNewXZ::attach(dm, awokeTime_, QStringLiteral("awoketime"), QStringLiteral("提醒时间资料"));
    // Typed text is capped to what the F_awokeTime column can hold.
    limitToColumn(awokeTime_->combo(), QStringLiteral("t_TXrec"), QStringLiteral("F_awokeTime"));
    addRow(QStringLiteral("提醒时间："), awokeTime_);
    cbbCaption_ = new QComboBox(this);
    cbbCaption_->setObjectName(QStringLiteral("cbbCaption"));
    cbbCaption_->setEditable(true);
    limitToColumn(cbbCaption_, QStringLiteral("t_TXrec"), QStringLiteral("F_caption"));
    addRow(QStringLiteral("事务主题："), cbbCaption_);
    mem1_ = addMemo(QStringLiteral("详细描述："), QStringLiteral("Mem1"));
    addOperator(QStringLiteral("制 单 人："));
    edtEditDate_ = shownBox(QStringLiteral("edtEditDate"));
    addRow(QStringLiteral("制单日期："), edtEditDate_);

    binding().date(QStringLiteral("F_awokeDate"), dtpAwokeDate_);
    binding().comboText(QStringLiteral("F_awokeTime"), awokeTime_->combo());
    binding().comboText(QStringLiteral("F_caption"), cbbCaption_);
    binding().plainText(QStringLiteral("F_memo1"), mem1_, false);
    resize(620, 420);
}

void TfrmTXrecEdit::fillLists() {
    setItems(awokeTime_->combo(), CodeStore::pickItems(dm(), QStringLiteral("awoketime")));
    setItems(cbbCaption_, CodeStore::pickItems(dm(), QStringLiteral("caption")));
}

void TfrmTXrecEdit::afterLoad(const QSqlRecord& row) {
    // An edited row shows its stored edit date; a new row shows the current time with seconds,
    // though editStamp gives only the day.
    edtEditDate_->setText(isEditing() ? row.value(QStringLiteral("F_editDate")).toString()
                                      : QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

bool TfrmTXrecEdit::check() {
    // A subject of only spaces counts as empty, and focus returns to it so the user can type one.
    if (cbbCaption_->currentText().trimmed().isEmpty()) {
        ShowMess(QStringLiteral("事务主题不能为空！"), MessageService::Information);
        cbbCaption_->setFocus();
        return false;
    }
    return true;
}

// A reminder keeps the day of its last save; its column holds a plain date.
QString TfrmTXrecEdit::editStamp() const { return QDate::currentDate().toString(Qt::ISODate); }

void TfrmTXrecEdit::showSaved() {
    // The records list is reopened at the reminder date just saved, so the saved reminder is
    // located in the list.
    records()->reopenAt(QStringLiteral("F_awokeDate"), dtpAwokeDate_->date().toString(Qt::ISODate));
}

QWidget* TfrmTXrecEdit::firstInput() const { return dtpAwokeDate_; }
