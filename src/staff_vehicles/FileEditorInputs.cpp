#include "FileEditorInputs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "InputLimits.h"

namespace FileEditorInputs {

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
    return memo;
}

void PairGrid::add(const QString& label, QWidget* input) {
    grid_->addWidget(new QLabel(label), row_, column_ * 2);
    grid_->addWidget(input, row_, column_ * 2 + 1);
    if (++column_ == 2) {
        column_ = 0;
        ++row_;
    }
}

void PairGrid::addWide(const QString& label, QWidget* input) {
    row_ = nextRow();
    column_ = 0;
    grid_->addWidget(new QLabel(label), row_, 0);
    grid_->addWidget(input, row_, 1, 1, 3);
    ++row_;
}

}  // namespace FileEditorInputs
