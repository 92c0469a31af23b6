#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One worksheet as the import sees it: the first row gives the column
// headings, every row below it is data, every cell is text (dates as
// yyyy-MM-dd, numbers as written without a needless fraction).
struct Sheet {
    QString name;
    // Trimmed; a blank heading is named after its column, F1, F2..., as office
    // programs name a column without a title.
    QStringList headings;
    // The data rows in sheet order. A row holds its cells up to its last
    // non-empty one; the cells after that are empty.
    QList<QStringList> rows;

    QString cell(int row, int column) const;
    // The column whose heading matches, trimmed and without regard to case; -1 when none does.
    int columnOf(const QString& heading) const;
};

// Builds the sheet from its cells as read, row by row (the first row being the
// headings). Rows after the last one holding a value are dropped: formatting
// alone often stretches a sheet far below its data. Columns after the last
// one holding a heading or a value are dropped likewise.
Sheet sheetFromCells(const QString& name, QList<QStringList> cells);
