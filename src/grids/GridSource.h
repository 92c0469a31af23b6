#pragma once

#include "ReportSource.h"

class DataGrid;

// A grid's rows as a report sees them under the data-source name: in the
// grid's current order, the current row being the grid's. The rows are read
// from the grid, not copied, so the grid must not load others while the
// report is shown.
ReportSource gridSource(const DataGrid& grid, const QString& name);
