#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "ImportKeys.h"
#include "ImportMapping.h"
#include "ImportTarget.h"
#include "ImportValues.h"

struct Sheet;

// A column of the preview: a field of the map with the rule of its table column.
struct PreviewColumn {
    QString caption;
    QString column;
    QString heading;  // the sheet column it is filled from; empty when none
    ImportValues::ColumnRule rule;
};

// A sheet cell that does not fit its column.
struct BadCell {
    int sheetRow;     // as Excel numbers it, the headings being row 1; 0: the sheet has no such column
    QString heading;  // the sheet column
    QString value;
    QString reason;   // "不是有效的日期"...
    QString message() const;
};

// The rows about to be imported, held until they are written all at once: one
// row per sheet row, one column per mapped field, each value already in the
// form it is stored in. Rows whose file number or identity number the table
// already holds, or that another row repeats, carry a problem and may not be
// written until they are changed or removed.
class ImportPreview {
public:
    // The columns of the map with their rules and the numbers the table holds;
    // nothing, with the reason, when a field names no column of the table or the table cannot be read.
    static std::optional<ImportPreview> prepare(QSqlDatabase db, const ImportTarget& target,
                                                const QList<MappedField>& fields, QString* error);

    // Adds a row for each sheet row (none when no field has a sheet column),
    // reporting the rows done to `progress` now and then. Stops at the first cell
    // that does not fit, keeping the rows before it.
    std::optional<BadCell> fill(const Sheet& sheet, const std::function<void(int)>& progress = {});

    const QList<PreviewColumn>& columns() const { return columns_; }
    // The column of the file number (plate, staff number); -1 when the map leaves it out.
    int codeColumn() const { return codeColumn_; }
    // True for the columns whose values must not repeat.
    bool isKeyColumn(int column) const { return column >= 0 && (column == codeColumn_ || column == identityColumn_); }
    int rowCount() const { return int(rows_.size()); }
    int sheetRow(int row) const { return sheetRows_[row]; }
    const QVariant& value(int row, int column) const { return rows_[row][column]; }
    QString text(int row, int column) const;

    // Stores a typed value; false, with the reason, when it does not fit the column.
    bool setText(int row, int column, const QString& text, QString* reason);
    // Removes the rows (any order, repeats allowed).
    void removeRows(const QList<int>& rows);

    // Why the row may not be written yet, empty when it may.
    QString problem(int row) const { return problem(row, stored_); }
    // The same against the numbers the table holds now.
    QString problem(int row, const ImportKeys& stored) const;

private:
    ImportPreview(const ImportTarget& target, QList<PreviewColumn> columns, ImportKeys stored);
    QString keyOf(int row, int column) const;
    void count(int row, int step);

    const ImportTarget* target_;
    QList<PreviewColumn> columns_;
    int codeColumn_ = -1;
    int identityColumn_ = -1;
    ImportKeys stored_;
    QList<QList<QVariant>> rows_;
    QList<int> sheetRows_;
    // How often each number occurs among the rows.
    QHash<QString, int> codeCounts_;
    QHash<QString, int> identityCounts_;
};
