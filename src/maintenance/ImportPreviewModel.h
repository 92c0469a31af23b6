#pragma once

#include <QAbstractTableModel>
#include <optional>

#include "ImportPreview.h"

// The preview rows as an editable grid: column 0 says why a row may not be
// written yet (such rows are red), one column per mapped field after it; the
// row titles are the rows' numbers in the sheet. A typed value that does not
// fit its column is refused with a message.
class ImportPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setPreview(std::optional<ImportPreview> preview);
    const std::optional<ImportPreview>& preview() const { return preview_; }

    // The model column of a preview column and back; -1 for the problem column.
    static int fieldOf(int modelColumn) { return modelColumn - 1; }
    // Sets the column of every listed row to the text; false (after the message) when it does not fit.
    bool setColumn(const QList<int>& rows, int modelColumn, const QString& text);
    void removeRows(const QList<int>& rows);
    // How many rows may not be written yet.
    int problemRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // A changed number can mark or clear rows anywhere, so every row is looked at again.
    void problemsMayHaveChanged();

    std::optional<ImportPreview> preview_;
};
