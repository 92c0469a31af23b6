#pragma once

#include <functional>

#include "RecordCursor.h"

class DataGrid;

// A grid's rows as a record cursor. Reading the rows again is the grid owner's
// business (its statement, its counters), so the owner hands that in.
class GridCursor : public RecordCursor {
public:
    GridCursor(DataGrid* grid, std::function<void()> reopen);

    int rowCount() const override;
    QVariant value(const QString& column) const override;
    bool move(Move to) override;
    void reopenAt(const QString& column, const QVariant& value) override;

private:
    DataGrid* grid_;
    std::function<void()> reopen_;
};
