#pragma once

#include <QTableView>

// The preview grid: a cell is changed by typing on it, rows are picked by their
// row titles with Ctrl or Shift, and a right click chooses the column to change
// without losing the rows picked.
class PreviewTable : public QTableView {
    Q_OBJECT
public:
    explicit PreviewTable(QWidget* parent = nullptr);

    // The rows picked whole, in ascending order.
    QList<int> pickedRows() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
