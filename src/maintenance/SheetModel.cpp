/*
 * Presents a Sheet through Qt's read-only table model. The sheet is held only by pointer, so
 * setSheet must be called again, with another sheet or null, before the pointed-to sheet goes
 * away.
 */
#include "SheetModel.h"

void SheetModel::setSheet(const Sheet* sheet) {
    beginResetModel();
    sheet_ = sheet;
    endResetModel();
}

int SheetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !sheet_ ? 0 : int(sheet_->rows.size());
}

int SheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !sheet_ ? 0 : int(sheet_->headings.size());
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (!sheet_ || !index.isValid() || role != Qt::DisplayRole) return {};
    return sheet_->cell(index.row(), index.column());
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!sheet_ || role != Qt::DisplayRole || section < 0) return {};
    if (orientation == Qt::Horizontal) return section < sheet_->headings.size() ? sheet_->headings[section] : QVariant();
    // Model row 0 is Excel row 2, so model row 5 is titled 7.
    return section + 2;  // the headings are the sheet's row 1
}
