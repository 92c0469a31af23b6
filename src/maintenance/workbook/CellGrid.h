#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "Sheet.h"

// A sheet's cells as a reader finds them, in any order. Rows grow to their last
// cell with a value, so memory follows the cells read, never a size a file
// claims; a sheet spread over more cells than an Excel 97 sheet at its fullest
// (65,536 rows of 256 columns) is refused.
class CellGrid {
public:
    // Row and column from 0. False when the sheet would spread over too many cells.
    bool set(int row, int column, const QString& text);
    Sheet toSheet(const QString& name);

private:
    QList<QStringList> cells_;
    qint64 count_ = 0;
};
