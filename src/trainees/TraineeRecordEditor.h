#pragma once

#include <QSqlRecord>

#include "EditorFrame.h"
#include "RecordBinding.h"

class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class TraineeSummary;

// The frame of the editors of one trainee's own records (make-up exams,
// payments, reminders), opened from the main window's detail panes: the
// trainee's summary on the left, the record's inputs on the right. A record
// belongs to the list's current trainee, carries the time of its last save and
// the operator who saved it, and after a save the pane stands on it.
class TraineeRecordEditor : public EditorFrame {
    Q_OBJECT
public:
    TraineeRecordEditor(TdmData& dm, RecordCursor& trainees, RecordCursor& records, const QString& caption,
                        const QString& table, QWidget* parent);

    // A pane's one call: mode 0 a new record of the current trainee, 1 the pane's current record.
    template <class Editor>
    static void run(TdmData& dm, int mode, RecordCursor& trainees, RecordCursor& records, QWidget* parent) {
        Editor editor(dm, trainees, records, parent);
        editor.prepare(Mode(mode));
        editor.runModal();
    }

protected:
    // The inputs' grid: label in column 0, input in column 1.
    QGridLayout* form() const { return form_; }
    void addRow(const QString& label, QWidget* input);
    RecordBinding& binding() { return binding_; }
    RecordCursor& trainees() const { return trainees_; }
    qint64 traineeId() const;
    // A date input that always holds a date, as a row of the form.
    QDateEdit* addDate(const QString& label, const QString& name);
    // Remarks: Enter starts a new line and Tab passes the box by.
    QPlainTextEdit* addMemo(const QString& label, const QString& name);
    // A read-only box the user cannot tab into, not yet placed on the form.
    QLineEdit* shownBox(const QString& name);
    // The record date and the operator box (read-only), as rows of the form.
    QDateEdit* editDate() const { return editDate_; }
    void addEditDate(const QString& label);
    void addOperator(const QString& label);
    // Editors of the list windows show their chosen trainee in a section of
    // their own instead of the summary, and frame the record's inputs under a title.
    void replaceTraineeSide(QWidget* side, const QString& recordTitle);
    // A line across the inputs' side, just above 确定 / 取消.
    void addAboveButtons(QWidget* line);
    // A record whose trainee can be changed writes its link number on every save, not only when new.
    void letRecordsMove() { recordsMove_ = true; }

    void loadCurrent() override;
    void resetInputs() override;
    bool write(QSqlDatabase db) override;
    void showSaved() override;
    // Statements that go with the record in its transaction.
    virtual bool writeAlso(QSqlDatabase) { return true; }
    // After the inputs were loaded from the row, or reset (an empty row).
    virtual void afterLoad(const QSqlRecord&) {}
    // What F_editDate receives: by default the time of the save, whatever the record date shows.
    virtual QString editStamp() const;

private:
    void showTrainee();

    RecordCursor& trainees_;
    QString table_;
    qint64 key_ = 0;
    RecordBinding binding_;
    TraineeSummary* summary_;
    QHBoxLayout* sides_;
    QVBoxLayout* right_;
    bool recordsMove_ = false;
    QGridLayout* form_;
    QDateEdit* editDate_ = nullptr;
    QLineEdit* operator_ = nullptr;
};
