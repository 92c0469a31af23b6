#pragma once

#include <QString>

// How many characters each text column of the school's database holds. The
// file keeps texts without a size, so the inputs keep to these: nothing longer
// is typed, pasted or stored, and a file moved to a stricter database fits.
namespace ColumnSizes {

// Characters the column holds; 0 for long texts (remarks, descriptions) and for
// columns that are not texts. Table and column names are matched without regard to case.
int textSize(const QString& table, const QString& column);

// The longest search text a search box takes: no column holds more, so a longer
// text could never be found (and a pasted page of text must not reach the database).
inline constexpr int searchTextSize = 255;

}  // namespace ColumnSizes
