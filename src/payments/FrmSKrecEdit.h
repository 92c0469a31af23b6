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
    // Where the payment's trainee comes from: the main window's current
    // trainee (audit stamp shown and kept, collector required, one payment per
    // opening) or a trainee chosen in the payment list's editor (never an
    // audited payment, so it writes an empty stamp; continuous entry).
    enum class Source { CurrentTrainee, ChosenTrainee };
    TfrmSKrecEdit(TdmData& dm, RecordCursor& trainees, RecordCursor& records, Source source, QWidget* parent);

    bool check() override;
    QString editStamp() const override;
    QWidget* firstInput() const override;

private:
    void addAuditStamp();
    bool refuseAmount(const QString& message);

    QDateEdit* dtpSKdate_;
    QLineEdit* cbeSKemp_;
    MoneyEdit* ceSKprice_;
    QPlainTextEdit* memo1_;
    bool collectorRequired_;
};
