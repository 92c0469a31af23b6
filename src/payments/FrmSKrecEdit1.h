#pragma once

#include <memory>

#include "FrmSKrecEdit.h"

class TraineeChoice;

// A payment of any trainee, opened from the payment list: the trainee is
// chosen with the trainee picker, and choosing another one while editing moves
// the payment to that trainee. An audited payment is not changed here.
class TfrmSKrecEdit1 : public TfrmSKrecEdit {
    Q_OBJECT
public:
    TfrmSKrecEdit1(TdmData& dm, RecordCursor& records, QWidget* parent = nullptr);
    ~TfrmSKrecEdit1() override;

protected:
    void loadCurrent() override;
    void resetInputs() override;
    bool check() override;

private:
    TfrmSKrecEdit1(TdmData& dm, std::unique_ptr<TraineeChoice> trainee, RecordCursor& records, QWidget* parent);

    std::unique_ptr<TraineeChoice> trainee_;
};
