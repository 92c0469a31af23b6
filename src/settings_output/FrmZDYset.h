#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class TdmData;

// 自定义设置: the school names its eleven custom trainee fields, sets the decimal
// places of quantities, unit prices and amounts, and switches automatic file
// numbers for new trainees on or off. Saved settings take effect for the
// current operator at once: the trainee editor shows them at its next opening.
class TfrmZDYset : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZDYset(TdmData& dm, QWidget* parent = nullptr);

    // Opens the window modally, placed as small dialogs are.
    static void run(TdmData& dm, QWidget* parent);

private:
    QWidget* placesPage();
    QWidget* captionsPage();
    void fill();
    void save();

    TdmData& dm_;
    QLineEdit* captions_[11] = {};
    QSpinBox* places_[3] = {};
    QCheckBox* autoNumbering_ = nullptr;
};
