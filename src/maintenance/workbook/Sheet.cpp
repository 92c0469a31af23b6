/*
 * Holds one sheet's text cells and builds them from raw rows. Trailing empty cells and rows are
 * dropped, the first remaining row becomes the headings, and the rest become the data.
 */
#include "Sheet.h"

#include <algorithm>

QString Sheet::cell(int row, int column) const {
    // Out-of-range positions, and cells cut off by trimming, read as an empty text.
    if (row < 0 || row >= rows.size() || column < 0) return {};
    const QStringList& cells = rows[row];
    return column < cells.size() ? cells[column] : QString();
}

int Sheet::columnOf(const QString& heading) const {
    const QString wanted = heading.trimmed();
    if (wanted.isEmpty()) return -1;
    for (int i = 0; i < headings.size(); ++i)
        if (headings[i].compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

// Drops the empty cells at the end of a row; returns how many cells are left.
qsizetype trimRow(QStringList& cells) {
    while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
    return cells.size();
}

}  // namespace

Sheet sheetFromCells(const QString& name, QList<QStringList> cells) {
    Sheet sheet;
    sheet.name = name;
    qsizetype width = 0;
    // Width is the longest trimmed row, headings included: headings ["Name", "", ""] over a data
    // row ["a", "b"] give width 2 and headings Name and F2.
    for (QStringList& row : cells) width = std::max(width, trimRow(row));
    while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
    if (cells.isEmpty()) return sheet;

    const QStringList& titles = cells.first();
    sheet.headings.reserve(width);
    for (qsizetype c = 0; c < width; ++c) {
        const QString title = c < titles.size() ? titles[c].trimmed() : QString();
        sheet.headings.append(title.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : title);
    }
    cells.removeFirst();
    sheet.rows = std::move(cells);
    return sheet;
}
