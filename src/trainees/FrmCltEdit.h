#pragma once

#include <QSqlRecord>

#include "EditorFrame.h"
#include "ExamWarnings.h"
#include "PictureBox.h"
#include "RecordBinding.h"

class CodeCombo;
class ExamWarningLine;
class MoneyEdit;
class OptionalDateEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class TdmData;

// The trainee editor: the one window in which a trainee's row is created or
// changed. New and copy enter a new trainee; edit changes the main list's
// current trainee and can walk that list with its record navigator.
class TfrmCltEdit : public EditorFrame {
    Q_OBJECT
public:
    enum Mode { NewTrainee = 0, EditTrainee = 1, CopyTrainee = 2 };

    TfrmCltEdit(TdmData& dm, RecordCursor& list, QWidget* parent = nullptr);

    // The main window's one call per command: 新增 NewTrainee, 修改 and the
    // grid's double-click EditTrainee, 复制 CopyTrainee. The editor refreshes
    // the list itself after saving.
    static void run(TdmData& dm, Mode mode, RecordCursor& list, QWidget* parent);

    // Fills the inputs for the mode; run() then shows the window modally.
    void prepare(Mode mode);
    qint64 linkNumber() const { return linkNumber_; }
    QString pictureName() const { return Image1_->pictureName(); }
    const QImage& picture() const { return Image1_->picture(); }

    void loadPicture() { Image1_->load(); }  // 载入图片

protected:
    void showEvent(QShowEvent* event) override;
    void loadCurrent() override;
    void resetInputs() override;
    bool check() override;
    bool write(QSqlDatabase db) override;
    void showSaved() override;
    QWidget* firstInput() const override;

private:
    void buildInputs();
    void bindInputs();
    // Each input takes no more than its column holds.
    void limitInputs();
    void loadTrainee(const QSqlRecord& row);
    void numberForNew();
    void lockFileNumber(bool locked);
    // Takes the next automatic file number; false (told to the user) when the month is full.
    bool takeNextFileNumber();
    // The exam deadline line follows the inputs as they are typed, with the
    // trainee's stored make-up exams and payments.
    void watchExamInputs();
    void showExamWarnings();

    RecordBinding binding_;
    qint64 rowKey_ = 0;
    qint64 savedKey_ = 0;  // the record the last save wrote
    qint64 linkNumber_ = 0;
    QVariant storedPaymentState_;
    ExamRules examRules_;
    ExamFacts storedFacts_;  // of the record as loaded; none for a new trainee

    QLineEdit *edtName_, *edtcode_, *edtSFZcode_, *edtJTaddress_, *edtLXphone_;
    QLineEdit *cbeJLemp_, *cbeCPcode_, *cbeEmpName_;
    QDateEdit* dtpBMdate_;
    QButtonGroup* sex_;
    CodeCombo* carType_;
    QComboBox* cbbBKcarType_;
    OptionalDateEdit *dtpZKZdate_, *dtpSKdate_, *dtpTKdate_, *dtpKm1Date_, *dtpZKdate_, *dtpKM3date_, *dtp7x3date_;
    OptionalDateEdit* dtpRQ_[3];
    MoneyEdit *ceSKprice_, *ceTKprice_;
    QSpinBox* rceKemu1CJ_;
    QDoubleSpinBox* rceSZ_[3];
    QLineEdit* edtZF_[5];
    QLabel* customLabels_[11];
    QCheckBox *cbKemu1_, *cbZK1_, *cbKemu3_, *cb7x3_, *cbUseFlag_;
    QPlainTextEdit* memo1_;
    QButtonGroup* rgSKflag_;
    QWidget* rgSKflagBox_;
    PictureBox* Image1_;
    ExamWarningLine* examWarning_;
};
