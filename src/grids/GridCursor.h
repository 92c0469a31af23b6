#pragma once

#include <functional>

#include "RecordCursor.h"

class DataGrid;

// A grid's rows as a record cursor. Reading the rows again is the grid owner's
// business (its statement, its counters), so the owner hands that in; an owner
// whose list is long may also hand in how to refresh only the saved record
// (true when it did and the record is current; otherwise the rows are read again).
class GridCursor : public RecordCursor {
public:
    using RefreshOne = std::function<bool(const QString& column, const QVariant& value)>;
    GridCursor(DataGrid* grid, std::function<void()> reopen, RefreshOne refreshOne = {});

    int rowCount() const override;
    QVariant value(const QString& column) const override;
    bool move(Move to) override;
    void reopenAt(const QString& column, const QVariant& value) override;

private:
    DataGrid* grid_;
    std::function<void()> reopen_;
    RefreshOne refreshOne_;
};
