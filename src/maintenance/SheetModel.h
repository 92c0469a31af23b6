#pragma once

#include <QAbstractTableModel>

#include "Sheet.h"

// A worksheet shown as read: its headings as column titles, Excel's row numbers
// beside the rows.
class SheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setSheet(const Sheet* sheet);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Sheet* sheet_ = nullptr;
};
