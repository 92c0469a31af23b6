/*
 * Extends the make-up editor so the trainee is picked in the dialog rather than taken from the
 * main window. A TraineeChoice owned here acts as the base class's trainee cursor and supplies the
 * left-side panel. Loading a record first chooses its trainee by F_mainID, and choosing a trainee
 * refreshes the exam warnings.
 */
#include "FrmBKrecEdit1.h"

#include <QComboBox>
#include <QGroupBox>

#include "CodeCombo.h"
#include "CodeStore.h"
#include "ListControls.h"
#include "TraineeChoice.h"

// The picker is created here and passed to the private constructor. The base class gets a
// reference to it before trainee_ takes ownership, and the object stays at the same address after
// the move.
TfrmBKrecEdit1::TfrmBKrecEdit1(TdmData& dm, RecordCursor& records, QWidget* parent)
    : TfrmBKrecEdit1(dm, std::make_unique<TraineeChoice>(dm), records, parent) {}

TfrmBKrecEdit1::TfrmBKrecEdit1(TdmData& dm, std::unique_ptr<TraineeChoice> trainee, RecordCursor& records,
                               QWidget* parent)
    : TfrmBKrecEdit(dm, *trainee, records, {QStringLiteral("empname"), QStringLiteral("负责人资料")}, parent),
      trainee_(std::move(trainee)) {
    setObjectName(QStringLiteral("TfrmBKrecEdit1"));
    replaceTraineeSide(trainee_->panel(this, QStringLiteral("  学员档案信息  ")), QStringLiteral("  学员补考记录  "));
    letRecordsMove();
    trainee_->onChosen([this] { showExamWarnings(); });
    resize(760, 470);
}

TfrmBKrecEdit1::~TfrmBKrecEdit1() = default;

void TfrmBKrecEdit1::fillLists() {
    // The person in charge is typed or picked; the list starts empty.
    setItems(itemName()->combo(), CodeStore::pickItems(dm(), QStringLiteral("itemname")));
}

void TfrmBKrecEdit1::loadCurrent() {
    // The trainee is chosen before the base load, so the load and its warnings work on the
    // record's own trainee.
    trainee_->chooseLink(records()->value(QStringLiteral("F_mainID")));
    TfrmBKrecEdit::loadCurrent();
}

void TfrmBKrecEdit1::resetInputs() {
    // Each record of a continuous entry needs its trainee chosen anew.
    trainee_->clear();
    TfrmBKrecEdit::resetInputs();
}

// Checks only that a trainee is chosen.
bool TfrmBKrecEdit1::check() { return trainee_->checkChosen(); }
