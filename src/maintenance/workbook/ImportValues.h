#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// What a column of the target table takes, and how a sheet's text becomes the
// value stored in it. Texts are stored trimmed, as the editors store them.
namespace ImportValues {

struct ColumnRule {
    enum Kind { Text, Date, Real, Integer };
    Kind kind = Text;
    int size = 0;  // the most characters of a text column; 0 for no limit
};

// The rule of a column of the table; nothing when the table has no such column
// or it holds pictures.
std::optional<ColumnRule> columnRule(QSqlDatabase db, const QString& table, const QString& column);

// The value to store for the text: a text column takes the text, a date column
// its yyyy-MM-dd (an empty cell: the no-date value), a number column the number
// (an empty cell: no value). Nothing, with the reason in *reason, when the text
// does not fit the column.
std::optional<QVariant> storedValue(const ColumnRule& rule, const QString& text, QString* reason);
// The stored value as the preview shows it.
QString shownText(const ColumnRule& rule, const QVariant& value);

// A date written as 2012-5-20, 2012/05/20, 2012.5.20, 2012年5月20日, 20120520
// (a time of day may follow), or an Excel date number such as 41049.
std::optional<QDate> dateFromText(const QString& text);
// A number as typed: 1234.5, -2, 1,234.50.
std::optional<double> numberFromText(const QString& text);

}  // namespace ImportValues
