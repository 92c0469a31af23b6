/*
 * Adds the flagged-record filter to TListWindow. The constructor switches the list to search on
 * request, adds the check box and sets the row rule on F_flag. memberCondition() then drops
 * flagged rows unless the box is ticked.
 */
#include "FlaggedListWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>

#include "DataGrid.h"
#include "DisplayRules.h"

namespace {

ListWindowDescription searchedOnRequest(ListWindowDescription d) {
    d.searchOnRequest = true;
    d.valuePanelHideable = false;
    d.footer = false;
    return d;
}

}  // namespace

FlaggedListWindow::FlaggedListWindow(TdmData& dm, ListWindowDescription description, const QString& includeCaption,
                                     QWidget* parent)
    : TListWindow(dm, searchedOnRequest(std::move(description)), parent) {
    includeFlagged_ = new QCheckBox(includeCaption, this);
    includeFlagged_->setObjectName(QStringLiteral("cbIncludeFlagged"));
    // Placed just before the filter row's last item.
    filterRow()->insertWidget(filterRow()->count() - 1, includeFlagged_);
    connect(includeFlagged_, &QCheckBox::toggled, this, &FlaggedListWindow::refresh);
    grid()->setRowRule(
        [](const ResultModel::RowValues& row) { return DisplayRules::yesNo(row.value(QStringLiteral("F_flag"))); });
}

SqlStatement FlaggedListWindow::memberCondition() const {
    if (includeFlagged_->isChecked()) return {};
    // coalesce counts a NULL flag as 0, so rows never marked stay in the list along with rows
    // marked 0.
    return {QStringLiteral("coalesce(F_flag, 0) = 0"), {}};
}
