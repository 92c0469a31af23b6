#include "GridSource.h"

#include <QPointer>

#include "DataGrid.h"

namespace {

// The grid's rows read where they are. The windows that print keep their grid
// as it is while the modal preview is open; a grid that goes away anyhow
// leaves no rows, never a dangling read.
class GridRows : public ReportRows {
public:
    explicit GridRows(const ResultModel& model) : model_(&model), rows_(model.rowCount()) {}
    int count() const override { return model_ ? std::min(rows_, model_->rowCount()) : 0; }
    QVariant value(int row, int column) const override {
        return model_ && row < count() ? model_->value(row, column) : QVariant();
    }

private:
    QPointer<const ResultModel> model_;
    int rows_;
};

}  // namespace

ReportSource gridSource(const DataGrid& grid, const QString& name) {
    ReportSource source;
    source.name = name;
    const ResultModel& model = *grid.model();
    for (int f = 0; f < model.fieldCount(); ++f) source.columns.append(model.fieldName(f));
    source.view = std::make_shared<GridRows>(model);
    source.current = std::max(0, grid.currentRow());
    return source;
}
