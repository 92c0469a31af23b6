#pragma once

#include <QString>

class QDoubleSpinBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Inputs and layout the staff and vehicle editors share.
namespace FileEditorInputs {

// A text input named after its component, holding no more than its column.
QLineEdit* text(const char* name, const QString& table, const char* column, QWidget* parent);
// A measured number (load, mileage) kept to four places, shown without trailing zeros.
QDoubleSpinBox* number(const char* name, QWidget* parent);
// "备注信息：": multi-line remarks, stored as typed.
QPlainTextEdit* remarks(QWidget* parent);

// Label and input pairs in two columns, filled left to right and row by row;
// a wide input takes a row of its own.
class PairGrid {
public:
    explicit PairGrid(QGridLayout* grid) : grid_(grid) {}
    void add(const QString& label, QWidget* input);
    void addWide(const QString& label, QWidget* input);
    int nextRow() const { return row_ + (column_ > 0 ? 1 : 0); }

private:
    QGridLayout* grid_;
    int row_ = 0;
    int column_ = 0;
};

}  // namespace FileEditorInputs
