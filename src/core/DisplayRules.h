#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

// How stored values are shown in grids, reports and exports: one set of rules
// so that a value looks the same wherever it appears.
namespace DisplayRules {

// The stored text of an optional date that is not set.
inline constexpr const char* noDateText = "1900-08-14";

// True for an empty date and for any date whose yyyy-MM-dd text sorts before 1901-08-14.
bool isNoDate(const QVariant& value);
// A column that holds dates or stamps: the schema's F_…date columns, F_birthday
// and the custom dates F_RQ1-F_RQ3 (a reference such as "frxMain.F_BMdate" too).
// Only these follow the no-date rule; a memo that starts with an old date is text.
bool isDateField(const QString& fieldName);
// True for a stored text of a date column that shows blank: yyyy-MM-dd... before 1901-08-14.
bool isNoDateText(const QString& text);
// The same for stored UTF-8 text, without decoding it (exports of whole lists).
bool isNoDateUtf8(QByteArrayView utf8);
// The date as yyyy-MM-dd, or the empty text for a no-date.
QString dateText(const QVariant& value);
// Payment state: 0 未付清, 1 已付清, anything else (NULL included) 其  他.
QString paymentStateText(const QVariant& value);
// A Yes/No column; NULL reads as false.
bool yesNo(const QVariant& value);
// A number written with a display format such as "0.00", "0.##" or "￥,0.00#":
// literal text before and after the digits, "," for thousands, "0" a digit
// always written, "#" a digit written only when not a trailing zero. An empty
// format writes the number plainly.
QString formatNumber(double value, const QString& format);

}  // namespace DisplayRules

// Picture format from a file name: 1 .bmp, 2 .jpg/.jpeg, 3 .gif, 0 anything else.
int ImageTypeOfFile(const QString& fileName);
