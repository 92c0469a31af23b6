/*
 * Makes the inputs that the staff and vehicle editors share and places label and input pairs in a
 * grid. PairGrid keeps the next free cell in row_ and column_, so add and addWide must be called
 * in display order.
 */
#include "FileEditorInputs.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "InputLimits.h"

namespace FileEditorInputs {

namespace {

class MeasureEdit : public QDoubleSpinBox {
public:
    explicit MeasureEdit(QWidget* parent) : QDoubleSpinBox(parent) {}

    // Trailing zeros are stripped first, then a bare decimal point: with four decimals, 12.5000
    // shows as 12.5 and 3.0000 as 3. Text without the locale's decimal point is returned as it is,
    // so an integer such as 100 keeps its zeros.
    QString textFromValue(double value) const override {
        QString text = QDoubleSpinBox::textFromValue(value);
        const QString point = locale().decimalPoint();
        if (!text.contains(point)) return text;
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(point)) text.chop(point.size());
        return text;
    }
};

}  // namespace

QDoubleSpinBox* number(const char* name, QWidget* parent) {
    auto* box = new MeasureEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(4);
    box->setRange(0, 1e9);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

QLineEdit* text(const char* name, const QString& table, const char* column, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    limitToColumn(edit, table, QLatin1String(column));
    return edit;
}

QPlainTextEdit* remarks(QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("memo1"));
    memo->setTabChangesFocus(true);
    // The remarks take the height the window has to spare, four lines at the least.
    memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // Four text lines plus the frame above and below. Under the Ignored vertical policy, this
    // minimum is the only floor on the memo's height.
    memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * 4 + 2 * memo->frameWidth());
    return memo;
}

void PairGrid::add(const QString& label, QWidget* input) {
    grid_->addWidget(new QLabel(label), row_, column_ * 2);
    grid_->addWidget(input, row_, column_ * 2 + 1);
    // Two pairs fit in a row, so the second pair of a row moves the next one to column 0 of the
    // following row.
    if (++column_ == 2) {
        column_ = 0;
        ++row_;
    }
}

void PairGrid::addWide(const QString& label, QWidget* input) {
    // A half-filled row is skipped, so the wide input starts at column 0 of a fresh row and spans
    // the three columns after its label.
    row_ = nextRow();
    column_ = 0;
    grid_->addWidget(new QLabel(label), row_, 0);
    grid_->addWidget(input, row_, 1, 1, 3);
    ++row_;
}

}  // namespace FileEditorInputs
