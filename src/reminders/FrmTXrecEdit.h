#pragma once

#include "TraineeRecordEditor.h"

class CodeCombo;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// A reminder for the main window's current trainee, opened from the
// reminders pane: what to do for the trainee and on which day.
class TfrmTXrecEdit : public TraineeRecordEditor {
    Q_OBJECT
public:
    TfrmTXrecEdit(TdmData& dm, RecordCursor& trainees, RecordCursor& records, QWidget* parent = nullptr);

protected:
    void fillLists() override;
    void afterLoad(const QSqlRecord& row) override;
    bool check() override;
    QString editStamp() const override;
    void showSaved() override;
    QWidget* firstInput() const override;

private:
    QDateEdit* dtpAwokeDate_;
    CodeCombo* awokeTime_;
    QComboBox* cbbCaption_;
    QPlainTextEdit* mem1_;
    QLineEdit* edtEditDate_;
};
