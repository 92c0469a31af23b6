#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "SqlStatement.h"
#include "TraineeSearch.h"

class OptionalDateEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class TdmData;

// "学员档案查询对话框", the main window's advanced search: any combination of
// text patterns, choices and date ranges over the trainee files, turned into
// one statement within the operator's trainee scope. Every opening starts from
// the same inputs (finished flag "未通过": trainees still in training).
class TDlgCltCx : public QDialog {
    Q_OBJECT
public:
    TDlgCltCx(TdmData& dm, QWidget* parent = nullptr);

    // Shows the dialog; after "查询(&P)" the statement without order, after
    // "关闭(&C)" or Esc nothing.
    std::optional<SqlStatement> Query();
    // The inputs as they stand.
    TraineeSearch values() const;

private:
    QLineEdit* textInput(const char* name);
    void addDateRange(QGridLayout* grid, int range, const QString& caption);

    TdmData& dm_;
    QLineEdit *edtName_, *edtcode_, *edtSFZcode_, *edtJTaddress_, *edtLXphone_;
    QLineEdit *cbeJLemp_, *cbeCPcode_, *cbeEmpName_, *memMemo1_;
    QComboBox* cbbBKcarType_;
    QButtonGroup *sex_, *finished_, *subject1_, *pileTest_, *sevenOfThree_, *subject3_, *payment_;
    std::array<QCheckBox*, 6> rangeOn_{};
    std::array<OptionalDateEdit*, 6> from_{}, to_{};
};
