/*
 * Adapts a DataGrid to the RecordCursor moves, working on the grid's current row. reopenAt first
 * offers the owner's single-record refresh and falls back to the full reopen callback only when
 * that refresh is absent or returns false.
 */
#include "GridCursor.h"

#include "DataGrid.h"

GridCursor::GridCursor(DataGrid* grid, std::function<void()> reopen, RefreshOne refreshOne)
    : grid_(grid), reopen_(std::move(reopen)), refreshOne_(std::move(refreshOne)) {}

int GridCursor::rowCount() const { return grid_->rowCount(); }

QVariant GridCursor::value(const QString& column) const {
    return grid_->currentRow() < 0 ? QVariant() : grid_->value(column);
}

bool GridCursor::move(Move to) {
    // Last needs every row, so a progressive grid reads the rest first.
    if (to == Move::Last) grid_->finishLoading();
    const int rows = grid_->rowCount(), row = grid_->currentRow();
    int target = row;
    switch (to) {
        case Move::First: target = 0; break;
        case Move::Prior: target = row - 1; break;
        case Move::Next: target = row + 1; break;
        case Move::Last: target = rows - 1; break;
    }
    // False when the move would leave the rows or stay put, e.g. Next on the last row or First
    // when row 0 is already current.
    if (rows == 0 || target < 0 || target >= rows || target == row) return false;
    grid_->setCurrentRow(target);
    return true;
}

void GridCursor::reopenAt(const QString& column, const QVariant& value) {
    if (refreshOne_ && refreshOne_(column, value)) return;
    reopen_();
    // A null value makes the last row current after reading again.
    if (value.isNull())
        grid_->setCurrentRow(grid_->rowCount() - 1);
    else
        grid_->locate(column, value);
}
