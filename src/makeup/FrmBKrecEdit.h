#pragma once

#include "TraineeRecordEditor.h"

class CodeCombo;
class ExamWarningLine;
class OptionalDateEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;

// A make-up exam of the main window's current trainee, opened from the
// make-up pane. On request the result also goes into the trainee's own exam
// flag and date, in the same transaction as the record.
class TfrmBKrecEdit : public TraineeRecordEditor {
    Q_OBJECT
public:
    TfrmBKrecEdit(TdmData& dm, RecordCursor& trainees, RecordCursor& records, QWidget* parent = nullptr);

protected:
    // The person in charge's code picker: its code type and caption.
    struct PersonCodes {
        QString type, caption;
    };
    TfrmBKrecEdit(TdmData& dm, RecordCursor& trainees, RecordCursor& records, const PersonCodes& persons,
                  QWidget* parent);

    CodeCombo* itemName() const { return itemName_; }
    // The trainee's exam deadline warnings as stored, above the buttons.
    void showExamWarnings();
    void fillLists() override;
    void afterLoad(const QSqlRecord&) override;
    bool check() override;
    bool writeAlso(QSqlDatabase db) override;
    void showSaved() override;
    QWidget* firstInput() const override;

private:
    bool updateOffered() const;
    void showUpdateBox();

    CodeCombo* itemName_;
    OptionalDateEdit* dtpBKdate_;
    QButtonGroup* passed_;
    CodeCombo* fzemp_;
    QPlainTextEdit* memo1_;
    QCheckBox* cbGXflag_;
    ExamWarningLine* examWarning_;
    bool traineeUpdated_ = false;
};
