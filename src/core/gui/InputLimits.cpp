/*
 * Applies column text sizes from ColumnSizes as input length limits.
 */
#include "InputLimits.h"

#include <QComboBox>
#include <QLineEdit>

#include "ColumnSizes.h"

void limitToColumn(QLineEdit* edit, const QString& table, const QString& column) {
    // A size of 0 or less leaves the input's current limit in place.
    if (const int size = ColumnSizes::textSize(table, column); size > 0) edit->setMaxLength(size);
}

void limitToColumn(QComboBox* box, const QString& table, const QString& column) {
    if (box->lineEdit()) limitToColumn(box->lineEdit(), table, column);
}

void limitToSearchText(QLineEdit* edit) { edit->setMaxLength(ColumnSizes::searchTextSize); }
