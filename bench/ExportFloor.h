#pragma once

#include <QString>

#include "GridColumn.h"

// What writing the grid's workbook costs at the least: the same cells with the
// same workbook options and formats, written by libxlsxwriter straight from the
// statement's rows (no grid in between). True when the file was written.
bool writeExportFloor(const QString& dbPath, const QString& sql, const GridColumns& columns, const QString& sheetName,
                      const QString& path);
