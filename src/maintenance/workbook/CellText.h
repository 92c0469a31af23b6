#pragma once

#include <QDate>
#include <QString>
#include <optional>

// How a workbook's cell values become the texts the import works with.
namespace CellText {

// A number as an office program shows it in a general cell: no exponent for
// the integers a sheet holds (phone numbers), no trailing zeros, at most 15
// significant digits, so 0.1 + 0.2 reads 0.3.
QString number(double value);

// Excel keeps a date as the number of days since its epoch (the fraction is the
// time of day). 1900 system: day 1 is 1900-01-01 and day 60 the 1900-02-29 that
// never was; 1904 system: day 0 is 1904-01-01. Nothing for a number outside 0001-9999.
std::optional<QDate> serialDate(double serial, bool epoch1904 = false);
// A date cell's text: yyyy-MM-dd, with " hh:mm:ss" when it carries a time of
// day; hh:mm:ss alone for a time without a date. Empty when out of range.
QString dateCell(double serial, bool epoch1904 = false);

}  // namespace CellText
