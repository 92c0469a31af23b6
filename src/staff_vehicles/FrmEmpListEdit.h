#pragma once

#include "FileRecordEditor.h"

class OptionalDateEdit;
class PictureBox;
class QComboBox;
class QLineEdit;

// 员工档案信息: one staff member's file, new or the staff list's current one.
// The staff number is proposed, never typed; a number another member took
// meanwhile is replaced by the next free one when saving.
class TfrmEmpListEdit : public FileRecordEditor {
    Q_OBJECT
public:
    TfrmEmpListEdit(TdmData& dm, RecordCursor& list, QWidget* parent = nullptr);

    // 发件: a new mail to the address through the desktop's mail program.
    void sendMail();

protected:
    void loadOwn(const QSqlRecord& row) override;
    void resetOwn() override;
    RecordWriter::Values ownValues() const override;
    bool check() override;
    QWidget* firstInput() const override;

private:
    void buildInputs();
    void loadBirthday(const QVariant& stored);

    // A birthday an import left in another form than yyyy-mm-dd: kept as it
    // was unless the user sets a date.
    QString unreadBirthday_;

    QLineEdit *edtName_, *edtEmail_;
    QComboBox* cbbSex_;
    OptionalDateEdit* dtpBirthday_;
    PictureBox* Image1_;
};
