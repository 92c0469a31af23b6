#pragma once

#include <QSqlDatabase>
#include <QString>

// What the trainee list report costs at the least: its columns and rows painted
// straight from a query with QPdfWriter - A4 landscape, the report's margins
// and font, one line a row with lines between rows and columns, the column
// titles, the school and the page number on every page. True when written.
bool writeReportFloor(QSqlDatabase db, const QString& where, const QVariant& value, const QString& path);
