#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Which cell styles show their number as a date or time: Excel keeps a date as a
// plain number and only the number format of the cell's style says it is one.
// Both workbook formats give a style's number format by id, either one of
// Excel's built-in formats or a format code the workbook defines itself.
class DateStyles {
public:
    // A number format the workbook defines; it counts over a built-in one of the same id.
    void addFormat(int formatId, const QString& code);
    // The next cell style, by the id of its number format.
    void addStyle(int formatId);
    // True when the cell style (counted from 0 in the order added) formats a date or time.
    bool isDateStyle(int styleIndex) const;

    // True when a number format code writes a date or time: it has y, m, d, h or s
    // outside quoted text, escapes and [colour] or [$currency] brackets.
    static bool isDateFormatCode(const QString& code);

private:
    QHash<int, bool> definedDate_;
    QList<int> styleFormats_;
};
