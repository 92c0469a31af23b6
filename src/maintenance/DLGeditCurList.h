#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;

// "批量修改当前列": the value to put into the chosen column of every picked preview row.
class TDLGeditCurList : public QDialog {
    Q_OBJECT
public:
    explicit TDLGeditCurList(QWidget* parent = nullptr);

    // Shows the dialog modally; the text as typed when confirmed with 确定.
    std::optional<QString> run();

private:
    QLineEdit* edtValue_;
};
