/*
 * Turns one worksheet's BIFF records into text cells. read walks the records in the sheet's range,
 * cellRecord decodes each cell record into text, and put stores the non-empty texts in a CellGrid
 * that becomes the Sheet. Numbers become dates or plain numbers through the globals' date styles
 * and date system. A formula whose result is text leaves its position in pendingString_ for the
 * STRING record that follows. The first error sets error_, which read hands back.
 */
#include "XlsSheetReader.h"

#include <cstring>

#include "CellText.h"
#include "Workbook.h"

namespace {

constexpr int kColumns = 256;

struct CellAt {
    int row = 0;
    int column = 0;
    int style = 0;
};

// Every cell record opens with its row, column and cell style.
CellAt cellAt(BiffReader& reader) {
    CellAt at;
    at.row = reader.u16();
    at.column = reader.u16();
    at.style = reader.u16();
    return at;
}

// An RK number: the top 30 bits of a double, or a 30-bit integer, either of them
// possibly a hundredth of what it says.
double rkValue(quint32 rk) {
    double value;
    // Bit 1 marks an integer and bit 0 a value a hundred times too large: rk 0x193 shifts down two
    // bits to 100 and, with bit 0 set, becomes 1. Otherwise the bits are the high word of a double
    // whose low word is zero: 0x3FF00000 gives 1.0.
    if (rk & 0x02) {
        // The cast to a signed type keeps the sign through the shift.
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

QString booleanText(quint8 value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// An error value as Excel shows it in the cell.
QString errorText(quint8 code) {
    switch (code) {
        case 0x00: return QStringLiteral("#NULL!");
        case 0x07: return QStringLiteral("#DIV/0!");
        case 0x0F: return QStringLiteral("#VALUE!");
        case 0x17: return QStringLiteral("#REF!");
        case 0x1D: return QStringLiteral("#NAME?");
        case 0x24: return QStringLiteral("#NUM!");
        case 0x2A: return QStringLiteral("#N/A");
        // Unknown codes give an empty text, which put skips, leaving the cell empty.
        default: return {};
    }
}

}  // namespace

std::optional<Sheet> XlsSheetReader::read(const XlsGlobals::Worksheet& sheet, QString* error) {
    BiffCursor cursor(stream_, sheet.from, sheet.end);
    BiffRecord record;
    // An embedded chart is a BOF..EOF of its own inside the sheet's; its records are no cells.
    int depth = 0;
    bool ok = true;
    // The sheet's own BOF takes depth to 1, and only records at that depth are cells. The EOF that
    // takes depth back to 0 ends the sheet; without such an EOF, the cursor stops at the end of
    // the range.
    while (ok && cursor.next(&record)) {
        if (record.id == BiffId::Bof) {
            ++depth;
        } else if (record.id == BiffId::Eof) {
            if (--depth <= 0) break;
        } else if (depth == 1) {
            ok = cellRecord(record, cursor);
        }
    }
    if (ok && cursor.damaged()) {
        error_ = WorkbookErrors::damaged();
        ok = false;
    }
    if (!ok) {
        if (error) *error = error_;
        return std::nullopt;
    }
    return cells_.toSheet(sheet.name);
}

bool XlsSheetReader::cellRecord(const BiffRecord& record, BiffCursor& cursor) {
    BiffReader reader(record.data);
    bool ok = true;
    switch (record.id) {
        case BiffId::LabelSst: {
            const CellAt at = cellAt(reader);
            const quint32 index = reader.u32();
            if (index >= quint32(globals_.sharedStrings.size())) {
                error_ = WorkbookErrors::damaged();
                return false;
            }
            ok = put(at.row, at.column, globals_.sharedStrings[qsizetype(index)]);
            break;
        }
        case BiffId::Label:
        case BiffId::Rstring: {
            const CellAt at = cellAt(reader);
            const QString text = globals_.text.read(reader, 2);
            ok = reader.ok() && put(at.row, at.column, text);
            break;
        }
        case BiffId::Number: {
            const CellAt at = cellAt(reader);
            const double value = reader.f64();
            ok = reader.ok() && put(at.row, at.column, numberText(value, at.style));
            break;
        }
        case BiffId::Rk: {
            const CellAt at = cellAt(reader);
            const quint32 rk = reader.u32();
            ok = reader.ok() && put(at.row, at.column, numberText(rkValue(rk), at.style));
            break;
        }
        case BiffId::MulRk: {
            // A row's run of RK numbers: row, first column, style and RK per cell, last column.
            const qsizetype count = (record.data.size() - 6) / 6;
            const int row = reader.u16();
            const int first = reader.u16();
            // An 18-byte record gives (18 - 6) / 6 = 2 cells, at the first column and the one
            // after it.
            for (qsizetype i = 0; ok && i < count; ++i) {
                const int style = reader.u16();
                const quint32 rk = reader.u32();
                ok = put(row, first + int(i), numberText(rkValue(rk), style));
            }
            // The trailing last column must match the count and end the record, which rejects a
            // length that does not fit this layout.
            ok = ok && count > 0 && reader.u16() == first + count - 1 && reader.atEnd();
            break;
        }
        case BiffId::BoolErr: {
            const CellAt at = cellAt(reader);
            const quint8 value = reader.u8();
            const bool isError = reader.u8();
            ok = reader.ok() && put(at.row, at.column, isError ? errorText(value) : booleanText(value));
            break;
        }
        case BiffId::Formula: {
            const CellAt at = cellAt(reader);
            char result[8] = {};
            for (char& b : result) b = char(reader.u8());
            // A cut-off result breaks to the common tail, where the reader's failed state marks
            // the record as damaged.
            if (!reader.ok()) break;
            // A result whose last two bytes are not both 0xFF is a plain double.
            if (quint8(result[6]) != 0xFF || quint8(result[7]) != 0xFF) {
                double value;
                std::memcpy(&value, result, sizeof value);
                ok = put(at.row, at.column, numberText(value, at.style));
                break;
            }
            // Not a number: the first byte says what the result is.
            switch (result[0]) {
                // Type 0 waits for the STRING record; types 1 and 2 hold their boolean or error
                // code in byte 2.
                case 0: pendingString_ = std::make_pair(at.row, at.column); break;
                case 1: ok = put(at.row, at.column, booleanText(quint8(result[2]))); break;
                case 2: ok = put(at.row, at.column, errorText(quint8(result[2]))); break;
                default: break;  // an empty text
            }
            return ok;  // the pending string survives until its STRING record
        }
        case BiffId::String: {
            QList<QByteArrayView> segments{record.data};
            segments += cursor.takeContinues();
            BiffReader text(segments);
            // A STRING with no pending formula is still read, but it is placed nowhere.
            const QString value = globals_.text.read(text, 2);
            if (!text.ok()) ok = false;
            else if (pendingString_) ok = put(pendingString_->first, pendingString_->second, value);
            break;
        }
        default:
            // Unknown records pass without clearing pendingString_, so the STRING may come after
            // them.
            return true;
    }
    // Every handled record other than FORMULA ends a pending text result, so a STRING that follows
    // any other cell record is not placed.
    pendingString_.reset();
    ok = ok && reader.ok();
    // A reason already set, such as tooLarge from put, is kept.
    if (!ok && error_.isEmpty()) error_ = WorkbookErrors::damaged();
    return ok;
}

bool XlsSheetReader::put(int row, int column, const QString& text) {
    if (column >= kColumns) {
        error_ = WorkbookErrors::damaged();
        return false;
    }
    // Empty texts are never stored, so empty strings and unknown errors leave no cell.
    if (text.isEmpty()) return true;
    if (!cells_.set(row, column, text)) {
        error_ = WorkbookErrors::tooLarge();
        return false;
    }
    return true;
}

QString XlsSheetReader::numberText(double value, int style) const {
    // The cell's style decides between a date and a number; the date text depends on the 1900 or
    // 1904 system read with the globals.
    return globals_.dateStyles.isDateStyle(style) ? CellText::dateCell(value, globals_.epoch1904)
                                                  : CellText::number(value);
}
