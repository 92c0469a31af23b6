/*
 * Grows rows on demand, counts every allocated slot against the cap, and hands the rows to
 * sheetFromCells.
 */
#include "CellGrid.h"

namespace {

constexpr qint64 kCellLimit = 65536ll * 256;

}  // namespace

bool CellGrid::set(int row, int column, const QString& text) {
    if (cells_.size() <= row) cells_.resize(row + 1);
    QStringList& cellsOfRow = cells_[row];
    if (cellsOfRow.size() <= column) {
        // Gaps count too: setting column 9 of an empty row adds 10 slots.
        count_ += column + 1 - cellsOfRow.size();
        if (count_ > kCellLimit) return false;
        cellsOfRow.resize(column + 1);
    }
    cellsOfRow[column] = text;
    return true;
}

Sheet CellGrid::toSheet(const QString& name) {
    Sheet sheet = sheetFromCells(name, std::move(cells_));
    cells_.clear();
    count_ = 0;
    return sheet;
}
