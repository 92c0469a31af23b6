/*
 * Lays out the shared frame for per-trainee record editors: a summary column beside a grid of
 * inputs, with the button bar beneath the grid. Subclasses fill the grid row by row through the
 * add helpers. Loading and resetting fill the binding, the record date and the operator from the
 * table row or from defaults, then hand the row, or an empty one, to afterLoad. Saving adds the
 * edit stamp, the operator and, when needed, the trainee's link number before the row is written,
 * followed by writeAlso. Afterwards the records cursor is reopened on the saved row.
 */
#include "TraineeRecordEditor.h"

#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "CurrentOperator.h"
#include "DataDm.h"
#include "RecordWriter.h"
#include "ShownBox.h"
#include "TraineeStore.h"
#include "TraineeSummary.h"

TraineeRecordEditor::TraineeRecordEditor(TdmData& dm, RecordCursor& trainees, RecordCursor& records,
                                         const QString& caption, const QString& table, QWidget* parent)
    : EditorFrame(dm, &records, caption, parent), trainees_(trainees), table_(table) {
    summary_ = new TraineeSummary(this);
    // Sixteen wide CJK characters of the current font, so the summary keeps one width however the
    // window is resized.
    summary_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("汉")) * 16);
    form_ = new QGridLayout;
    right_ = new QVBoxLayout;
    right_->addLayout(form_, 1);
    right_->addWidget(buttonBar());
    sides_ = new QHBoxLayout(this);
    sides_->addWidget(summary_);
    sides_->addLayout(right_, 1);
}

void TraineeRecordEditor::replaceTraineeSide(QWidget* side, const QString& recordTitle) {
    // Once summary_ is null, showTrainee does nothing, and the given side widget takes the
    // summary's place on the left.
    delete summary_;
    summary_ = nullptr;
    sides_->insertWidget(0, side);
    auto* record = new QGroupBox(recordTitle, this);
    // The grid must leave right_ and lose its parent before the group box can take it as its
    // layout. The box then goes in at index 0, above the buttons, with the stretch the bare grid
    // had.
    right_->removeItem(form_);
    form_->setParent(nullptr);
    record->setLayout(form_);
    right_->insertWidget(0, record, 1);
}

// Inserting at the button bar's index puts the line directly above it, even after
// replaceTraineeSide has put the record box first.
void TraineeRecordEditor::addAboveButtons(QWidget* line) { right_->insertWidget(right_->indexOf(buttonBar()), line); }

void TraineeRecordEditor::showTrainee() {
    if (summary_) summary_->show(TraineeStore::readTexts(dm(), traineeId()));
}

void TraineeRecordEditor::addRow(const QString& label, QWidget* input) {
    // Each call adds a row below the last one used, so rows appear in the order the subclass adds
    // them.
    const int row = form_->rowCount();
    form_->addWidget(new QLabel(label, this), row, 0, Qt::AlignTop | Qt::AlignLeft);
    form_->addWidget(input, row, 1);
}

QDateEdit* TraineeRecordEditor::addDate(const QString& label, const QString& name) {
    auto* date = new QDateEdit(this);
    date->setObjectName(name);
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date->setCalendarPopup(true);
    addRow(label, date);
    return date;
}

QPlainTextEdit* TraineeRecordEditor::addMemo(const QString& label, const QString& name) {
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(name);
    // ClickFocus keeps the box out of the tab chain, so Tab from other inputs skips it. Inside the
    // box, Tab and Enter are typed as text.
    memo->setTabChangesFocus(false);
    memo->setFocusPolicy(Qt::ClickFocus);
    addRow(label, memo);
    return memo;
}

QLineEdit* TraineeRecordEditor::shownBox(const QString& name) { return makeShownBox(name, this); }

void TraineeRecordEditor::addEditDate(const QString& label) { editDate_ = addDate(label, QStringLiteral("dtpEditDate")); }

void TraineeRecordEditor::addOperator(const QString& label) {
    operator_ = shownBox(QStringLiteral("edtOperName"));
    addRow(label, operator_);
}

// The trainee is taken from the trainees cursor's current row and reads as 0 when that row has no
// F_ID.
qint64 TraineeRecordEditor::traineeId() const { return trainees_.value(QStringLiteral("F_ID")).toLongLong(); }

void TraineeRecordEditor::loadCurrent() {
    showTrainee();
    // Only the key comes from the pane's current row. The inputs are filled from a fresh read of
    // the table by that key.
    key_ = records()->value(QStringLiteral("F_ID")).toLongLong();
    const QSqlRecord row = RecordWriter::read(dm().database(), table_, key_);
    binding_.load(row);
    if (editDate_) {
        // Only the first ten characters, the yyyy-MM-dd part, are parsed, so a stored time of day
        // is ignored. A missing or unreadable date shows today instead.
        const QDate stored = QDate::fromString(row.value(QStringLiteral("F_editDate")).toString().left(10), Qt::ISODate);
        editDate_->setDate(stored.isValid() ? stored : QDate::currentDate());
    }
    if (operator_) operator_->setText(row.value(QStringLiteral("F_operName")).toString());
    afterLoad(row);
}

void TraineeRecordEditor::resetInputs() {
    showTrainee();
    // Key 0 belongs with a new record; write sends 0 whenever the editor is not editing.
    key_ = 0;
    binding_.reset();
    if (editDate_) editDate_->setDate(QDate::currentDate());
    if (operator_) operator_->setText(currentOperator().name);
    // An empty record tells afterLoad that no stored row exists.
    afterLoad(QSqlRecord());
}

bool TraineeRecordEditor::write(QSqlDatabase db) {
    RecordWriter::Values values = binding_.values();
    // Every save restamps the row with editStamp() and the current operator's name, whatever was
    // loaded.
    values.append({QStringLiteral("F_editDate"), editStamp()});
    values.append({QStringLiteral("F_operName"), currentOperator().name});
    // A new record always takes the trainee's link number. An edited record takes it only after
    // letRecordsMove, so otherwise an edit keeps the record's original trainee.
    if (!isEditing() || recordsMove_)
        values.prepend({QStringLiteral("F_mainID"), trainees_.value(QStringLiteral("F_mainID")).toLongLong()});
    // writeAlso runs only when the row was written. A false result from either one makes the whole
    // save fail.
    return RecordWriter::write(db, table_, isEditing() ? key_ : 0, values) && writeAlso(db);
}

// The format has no AP marker, so hh is the 24-hour clock, and seconds are included.
QString TraineeRecordEditor::editStamp() const {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Edited records are found again by their F_ID. A new record passes a null value and leaves the
// position to the cursor.
void TraineeRecordEditor::showSaved() {
    // A new record: the pane's last row, as the pane's order has it.
    records()->reopenAt(QStringLiteral("F_ID"), isEditing() ? QVariant(key_) : QVariant());
}
