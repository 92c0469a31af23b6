#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Which cell styles of an .xlsx workbook show their number as a date or time:
// Excel stores a date as a plain number and only the number format says it is one.
class XlsxStyles {
public:
    // From the styles part; empty bytes (no part) give a workbook without date styles.
    static XlsxStyles parse(const QByteArray& stylesXml);
    // True when the cell style (the s attribute of a cell) formats a date or time.
    bool isDateStyle(int styleIndex) const;

    // True when a number format code writes a date or time: it has y, m, d, h or s
    // outside quoted text, escapes and [colour] or [$currency] brackets.
    static bool isDateFormatCode(const QString& code);

private:
    QList<bool> dateStyles_;
};
