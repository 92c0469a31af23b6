#pragma once

#include <memory>

#include "FrmBKrecEdit.h"

class TraineeChoice;

// A make-up exam of any trainee, opened from the make-up exam list: the
// trainee is chosen with the trainee picker, and choosing another one while
// editing moves the record to that trainee. The result goes into the file of
// the trainee the record belongs to after the save.
class TfrmBKrecEdit1 : public TfrmBKrecEdit {
    Q_OBJECT
public:
    TfrmBKrecEdit1(TdmData& dm, RecordCursor& records, QWidget* parent = nullptr);
    ~TfrmBKrecEdit1() override;

protected:
    void fillLists() override;
    void loadCurrent() override;
    void resetInputs() override;
    bool check() override;

private:
    TfrmBKrecEdit1(TdmData& dm, std::unique_ptr<TraineeChoice> trainee, RecordCursor& records, QWidget* parent);

    std::unique_ptr<TraineeChoice> trainee_;
};
