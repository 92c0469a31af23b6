/*
 * Sets up the preview grid and reports which rows are picked whole. A right click only moves the
 * current cell, so the column to change can be chosen while the selected rows stay selected.
 */
#include "PreviewTable.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>

PreviewTable::PreviewTable(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    horizontalHeader()->setDefaultSectionSize(75);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

QList<int> PreviewTable::pickedRows() const {
    QList<int> rows;
    if (!selectionModel()) return rows;
    // selectedRows() lists only rows with every column selected, so a row with just some cells
    // picked is left out; the sort gives callers ascending indexes.
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PreviewTable::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) {
        QTableView::mousePressEvent(event);
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}
