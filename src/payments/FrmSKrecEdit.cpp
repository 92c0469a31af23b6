/*
 * Editor for one row of t_SKrec, built on TraineeRecordEditor. The constructor adds the date,
 * collector, amount and memo rows and binds each one to its column. The Source decides the rest:
 * for the current trainee, the collector is required, continuous entry is off and the audit stamp
 * is shown and bound; otherwise the stamp columns are bound to fixed empty values. check() refuses
 * an empty collector when one is required, and an amount that is missing, unreadable or negative.
 */
#include "FrmSKrecEdit.h"

#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "InputLimits.h"
#include "MessageService.h"
#include "MoneyEdit.h"
#include "PickButtons.h"

// The public form always works on the current trainee.
TfrmSKrecEdit::TfrmSKrecEdit(TdmData& dm, RecordCursor& trainees, RecordCursor& records, QWidget* parent)
    : TfrmSKrecEdit(dm, trainees, records, Source::CurrentTrainee, parent) {}

TfrmSKrecEdit::TfrmSKrecEdit(TdmData& dm, RecordCursor& trainees, RecordCursor& records, Source source,
                             QWidget* parent)
    : TraineeRecordEditor(dm, trainees, records, QStringLiteral("学员收款记录"), QStringLiteral("t_SKrec"), parent),
      collectorRequired_(source == Source::CurrentTrainee) {
    setObjectName(QStringLiteral("TfrmSKrecEdit"));
    addEditDate(QStringLiteral("日    期："));
    dtpSKdate_ = addDate(QStringLiteral("收款日期："), QStringLiteral("dtpSKdate"));
    cbeSKemp_ = new QLineEdit(this);
    cbeSKemp_->setObjectName(QStringLiteral("cbeSKemp"));
    limitToColumn(cbeSKemp_, QStringLiteral("t_SKrec"), QStringLiteral("F_SKemp"));
    attachStaffPicker(cbeSKemp_, dm);
    addRow(QStringLiteral("经 手 人："), cbeSKemp_);
    ceSKprice_ = new MoneyEdit(this);
    ceSKprice_->setObjectName(QStringLiteral("ceSKprice"));
    ceSKprice_->setDisplayFormat(QStringLiteral("￥,0.00##;-￥,0.00##"));
    addRow(QStringLiteral("收款金额："), ceSKprice_);
    memo1_ = addMemo(QStringLiteral("备    注："), QStringLiteral("memo1"));
    addOperator(QStringLiteral("制 单 人："));

    binding().date(QStringLiteral("F_SKdate"), dtpSKdate_);
    binding().text(QStringLiteral("F_SKemp"), cbeSKemp_);
    binding().money(QStringLiteral("F_SKprice"), ceSKprice_);
    binding().plainText(QStringLiteral("F_memo1"), memo1_, false);
    if (source == Source::CurrentTrainee) {
        withoutContinuousEntry();
        addAuditStamp();
    } else {
        // Not audited: an empty auditor (the list's filters compare with '') and no audit date.
        binding().fixed(QStringLiteral("F_SHdate"), QVariant());
        binding().fixed(QStringLiteral("F_SHemp"), QStringLiteral(""));
    }
    resize(620, 420);
}

void TfrmSKrecEdit::addAuditStamp() {
    auto* audit = new QWidget(this);
    auto* auditRow = new QHBoxLayout(audit);
    auditRow->setContentsMargins(0, 0, 0, 0);
    QLineEdit* edtSHdate = shownBox(QStringLiteral("edtSHdate"));
    QLineEdit* edtSHemp = shownBox(QStringLiteral("edtSHemp"));
    auditRow->addWidget(edtSHdate);
    auditRow->addWidget(new QLabel(QStringLiteral("审核人"), audit));
    auditRow->addWidget(edtSHemp);
    addRow(QStringLiteral("审核日期："), audit);
    binding().dateText(QStringLiteral("F_SHdate"), edtSHdate);
    binding().text(QStringLiteral("F_SHemp"), edtSHemp);
}

bool TfrmSKrecEdit::check() {
    // A collector of only blanks counts as empty.
    if (collectorRequired_ && cbeSKemp_->text().trimmed().isEmpty()) {
        ShowMess(QStringLiteral("收款经手人不能为空！"), MessageService::Information);
        cbeSKemp_->setFocus();
        return false;
    }
    // The amount is read as it shows, "￥1,280.00" included; anything else is not saved as some other number.
    const std::optional<double> amount = ceSKprice_->amount();
    if (!amount) return refuseAmount(QStringLiteral("收款金额必须是数字，例如 1,280.00！"));
    // Zero passes; only amounts below zero are refused.
    if (*amount < 0) return refuseAmount(QStringLiteral("收款金额不能是负数！"));
    return true;
}

// Always answers false, so check() can return its result directly.
bool TfrmSKrecEdit::refuseAmount(const QString& message) {
    ShowMess(message, MessageService::Information);
    ceSKprice_->setFocus();
    ceSKprice_->selectAll();
    return false;
}

QString TfrmSKrecEdit::editStamp() const {
    // The record date is the user's; the time of the save comes with it.
    return QDateTime(editDate()->date(), QTime::currentTime()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Focus starts on the edit date, the first row added.
QWidget* TfrmSKrecEdit::firstInput() const { return editDate(); }
