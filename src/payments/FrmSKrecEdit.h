#pragma once

#include "TraineeRecordEditor.h"

class MoneyEdit;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// A payment of the main window's current trainee, opened from the payments
// pane. The audit stamp is the payment list's business: shown here read-only
// and written back as it was, so an audited payment stays audited.
class TfrmSKrecEdit : public TraineeRecordEditor {
    Q_OBJECT
public:
    TfrmSKrecEdit(TdmData& dm, RecordCursor& trainees, RecordCursor& records, QWidget* parent = nullptr);

protected:
    bool check() override;
    QString editStamp() const override;
    QWidget* firstInput() const override;

private:
    bool refuseAmount(const QString& message);

    QDateEdit* dtpSKdate_;
    QLineEdit* cbeSKemp_;
    MoneyEdit* ceSKprice_;
    QPlainTextEdit* memo1_;
    QLineEdit* edtSHdate_;
    QLineEdit* edtSHemp_;
};
