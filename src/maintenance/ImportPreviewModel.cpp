/*
 * Wraps an optional ImportPreview as a flat table model. Model column 0 shows each row's problem
 * text, model column n shows preview field n-1, and the vertical header gives sheet row numbers.
 * Edits go through the preview's setText, which validates them; a refusal shows a warning and
 * returns false. Editing a key field can change which rows have problems, so those edits and bulk
 * column sets repaint every cell instead of one.
 */
#include "ImportPreviewModel.h"

#include <QColor>

#include "MessageService.h"

namespace {

// The message carries the column's caption, the trimmed text and the validator's reason.
void refuse(const PreviewColumn& column, const QString& text, const QString& reason) {
    ShowMess(QStringLiteral("字段“%1”出错：“%2”%3，请重新输入！").arg(column.caption, text.trimmed(), reason),
             MessageService::Warning);
}

}  // namespace

void ImportPreviewModel::setPreview(std::optional<ImportPreview> preview) {
    beginResetModel();
    preview_ = std::move(preview);
    endResetModel();
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !preview_ ? 0 : preview_->rowCount();
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !preview_ ? 0 : int(preview_->columns().size()) + 1;
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
    if (!preview_ || !index.isValid()) return {};
    const int row = index.row(), field = fieldOf(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // The problem column (field -1) shows the row's problem; every other column shows the
            // stored text.
            return field < 0 ? preview_->problem(row) : preview_->text(row, field);
        case Qt::BackgroundRole:
            // A row with a problem is coloured in every cell, not only in the problem column.
            return preview_->problem(row).isEmpty() ? QVariant() : QVariant(QColor(255, 205, 205));
        case Qt::ForegroundRole:
            return preview_->problem(row).isEmpty() ? QVariant() : QVariant(QColor(Qt::red).darker(130));
        case Qt::ToolTipRole:
            return preview_->problem(row).isEmpty() ? QVariant() : QVariant(preview_->problem(row));
        default:
            return {};
    }
}

bool ImportPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!preview_ || !index.isValid() || role != Qt::EditRole || fieldOf(index.column()) < 0) return false;
    const int field = fieldOf(index.column());
    const QString text = value.toString();
    // Unchanged text is accepted without validation and without a signal.
    if (text == preview_->text(index.row(), field)) return true;
    QString reason;
    if (!preview_->setText(index.row(), field, text, &reason)) {
        refuse(preview_->columns()[field], text, reason);
        return false;
    }
    // A key column can change the problems of other rows, so the whole table is refreshed; any
    // other field repaints only this cell.
    if (preview_->isKeyColumn(field))
        problemsMayHaveChanged();
    else
        Q_EMIT dataChanged(index, index);
    return true;
}

bool ImportPreviewModel::setColumn(const QList<int>& rows, int modelColumn, const QString& text) {
    const int field = fieldOf(modelColumn);
    if (!preview_ || field < 0 || field >= preview_->columns().size()) return false;
    QString reason;
    // The text is checked against the column rule once, before any row changes, so a refused value
    // leaves every row untouched; rows out of range are skipped.
    if (!ImportValues::storedValue(preview_->columns()[field].rule, text, &reason)) {
        refuse(preview_->columns()[field], text, reason);
        return false;
    }
    for (const int row : rows)
        if (row >= 0 && row < preview_->rowCount()) preview_->setText(row, field, text, &reason);
    problemsMayHaveChanged();
    return true;
}

void ImportPreviewModel::removeRows(const QList<int>& rows) {
    if (!preview_ || rows.isEmpty()) return;
    beginResetModel();
    preview_->removeRows(rows);
    endResetModel();
}

// Gives 0 without a preview, since rowCount is then 0 and the loop never touches preview_.
int ImportPreviewModel::problemRows() const {
    int n = 0;
    for (int r = 0; r < rowCount(); ++r)
        if (!preview_->problem(r).isEmpty()) ++n;
    return n;
}

Qt::ItemFlags ImportPreviewModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return fieldOf(index.column()) < 0 ? base : base | Qt::ItemIsEditable;
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!preview_ || role != Qt::DisplayRole || section < 0) return {};
    if (orientation == Qt::Vertical) return section < preview_->rowCount() ? preview_->sheetRow(section) : QVariant();
    if (section == 0) return QStringLiteral("提示");
    return fieldOf(section) < preview_->columns().size() ? preview_->columns()[fieldOf(section)].caption : QVariant();
}

void ImportPreviewModel::problemsMayHaveChanged() {
    if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
