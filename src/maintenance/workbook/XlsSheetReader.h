#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "CellGrid.h"
#include "Sheet.h"
#include "XlsGlobals.h"

// Reads the cells of one worksheet of an Excel 97-2003 workbook stream as the
// import's texts: shared and inline strings, numbers (RK, MULRK, NUMBER) as
// numbers or, in a date style, as dates, booleans as 1 and 0, errors as Excel
// writes them, and the result a formula had when the file was saved.
class XlsSheetReader {
public:
    XlsSheetReader(const QByteArray& stream, XlsGlobals& globals) : stream_(stream), globals_(globals) {}

    // Nothing, with the reason, when the sheet's records are damaged or it is too large.
    std::optional<Sheet> read(const XlsGlobals::Worksheet& sheet, QString* error);

private:
    // Reads one record of the sheet; false when it is damaged or the sheet grows too large.
    bool cellRecord(const BiffRecord& record, BiffCursor& cursor);
    // Puts a cell's text into the sheet; false for a column past Excel 97's 256 or a sheet grown too large.
    bool put(int row, int column, const QString& text);
    QString numberText(double value, int style) const;

    const QByteArray& stream_;
    XlsGlobals& globals_;
    CellGrid cells_;
    QString error_;
    // A formula whose text result is in the STRING record that follows it.
    std::optional<std::pair<int, int>> pendingString_;
};
