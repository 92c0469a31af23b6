/*
 * Payment editor opened from the payment list. It owns a TraineeChoice that serves as the base
 * editor's trainee cursor, reloads that choice from each record, clears it for each new entry and
 * refuses to save over an audited payment.
 */
#include "FrmSKrecEdit1.h"

#include <QGroupBox>

#include "MessageService.h"
#include "TraineeChoice.h"

// The choice is built here so the base constructor can take a reference to it before trainee_ owns
// it; moving the pointer leaves that object where it is.
TfrmSKrecEdit1::TfrmSKrecEdit1(TdmData& dm, RecordCursor& records, QWidget* parent)
    : TfrmSKrecEdit1(dm, std::make_unique<TraineeChoice>(dm), records, parent) {}

TfrmSKrecEdit1::TfrmSKrecEdit1(TdmData& dm, std::unique_ptr<TraineeChoice> trainee, RecordCursor& records,
                               QWidget* parent)
    : TfrmSKrecEdit(dm, *trainee, records, Source::ChosenTrainee, parent), trainee_(std::move(trainee)) {
    setObjectName(QStringLiteral("TfrmSKrecEdit1"));
    replaceTraineeSide(trainee_->panel(this, QStringLiteral("  学员档案信息  ")), QStringLiteral("  学员收款记录  "));
    letRecordsMove();
    resize(760, 470);
}

// Defined here, where TraineeChoice is complete, as unique_ptr's deleter needs.
TfrmSKrecEdit1::~TfrmSKrecEdit1() = default;

void TfrmSKrecEdit1::loadCurrent() {
    // The choice follows the record's F_mainID before the base loads the rest.
    trainee_->chooseLink(records()->value(QStringLiteral("F_mainID")));
    TfrmSKrecEdit::loadCurrent();
}

void TfrmSKrecEdit1::resetInputs() {
    // Each payment of a continuous entry needs its trainee chosen anew.
    trainee_->clear();
    TfrmSKrecEdit::resetInputs();
}

bool TfrmSKrecEdit1::check() {
    // An audited payment is the audit's: the list row shows its auditor.
    if (isEditing() && !records()->value(QStringLiteral("F_SHemp")).toString().trimmed().isEmpty()) {
        ShowMess(QStringLiteral("收款记录已审核，不能再 \"修改\" 保存！"), MessageService::Error);
        return false;
    }
    // The base checks run only once a trainee is chosen.
    return trainee_->checkChosen() && TfrmSKrecEdit::check();
}
