/*
 * Walks the globals part of an Excel 5 or 97 record stream from its first BOF to its EOF. It
 * gathers the code page, date system, number formats, cell styles, sheet entries and shared
 * strings into XlsGlobals. It then gives each worksheet a record range from its offset to the next
 * sheet entry's offset, checking that a worksheet BOF lies there. Any short record, damaged cursor
 * or misplaced sheet refuses the whole workbook.
 */
#include "XlsGlobals.h"

#include <algorithm>

#include "Workbook.h"

namespace {

// These are the BOF record's first two fields: the version, then the kind of sub-stream it opens.
enum : quint16 { kBiff5 = 0x0500, kBiff8 = 0x0600 };
enum : quint16 { kGlobalsBof = 0x0005, kWorksheetBof = 0x0010 };
constexpr quint8 kWorksheetType = 0;

struct SheetEntry {
    QString name;
    quint32 offset = 0;
    bool worksheet = false;
};

// The sub-stream type a BOF record at that offset gives; -1 when there is no BOF there.
int bofTypeAt(const QByteArray& stream, qsizetype offset) {
    BiffCursor cursor(stream, offset, stream.size());
    BiffRecord record;
    if (!cursor.next(&record) || record.id != BiffId::Bof) return -1;
    BiffReader reader(record.data);
    reader.u16();
    const quint16 type = reader.u16();
    return reader.ok() ? type : -1;
}

// The shared strings of an SST record and its CONTINUE records; false when a string is cut off.
bool readSharedStrings(BiffReader reader, QStringList* strings) {
    reader.u32();  // how often strings are used in all, which the import does not need
    const quint32 unique = reader.u32();
    // The loop also stops at the end of the data, so an SST holding fewer strings than it
    // announces is accepted with the strings it has.
    for (quint32 i = 0; i < unique && reader.ok() && !reader.atEnd(); ++i) strings->append(reader.unicodeString(2));
    return reader.ok();
}

}  // namespace

std::optional<XlsGlobals> XlsGlobals::read(const QByteArray& stream, QString* error) {
    const auto fail = [error](const QString& reason) -> std::optional<XlsGlobals> {
        if (error) *error = reason;
        return std::nullopt;
    };
    BiffCursor cursor(stream, 0, stream.size());
    BiffRecord record;
    if (!cursor.next(&record) || record.id != BiffId::Bof) return fail(WorkbookErrors::damaged());
    BiffReader bof(record.data);
    const quint16 version = bof.u16();
    // The stream must open with a globals BOF, and a wrong kind counts as damage. This is checked
    // before the version, so the old-format reason is given only for a well-formed globals BOF.
    if (!bof.ok() || bof.u16() != kGlobalsBof) return fail(WorkbookErrors::damaged());
    if (version != kBiff8 && version != kBiff5) return fail(WorkbookErrors::oldFormat());

    XlsGlobals globals;
    globals.text = BiffText(version == kBiff8);
    QList<SheetEntry> sheets;
    bool ended = false;
    // Records are taken in stream order, so each text is read with the BiffText as earlier
    // records, such as CODEPAGE, have set it.
    while (!ended && cursor.next(&record)) {
        BiffReader reader(record.data);
        switch (record.id) {
            case BiffId::FilePass:
                return fail(WorkbookErrors::passwordProtected());
            case BiffId::CodePage:
                globals.text.setCodePage(reader.u16());
                break;
            case BiffId::DateMode:
                globals.epoch1904 = reader.u16() == 1;
                break;
            case BiffId::Format: {
                const quint16 id = reader.u16();
                const QString code = globals.text.read(reader, globals.text.biff8() ? 2 : 1);
                if (reader.ok()) globals.dateStyles.addFormat(id, code);
                break;
            }
            case BiffId::Xf: {
                reader.u16();  // font
                const quint16 format = reader.u16();
                if (reader.ok()) globals.dateStyles.addStyle(format);
                break;
            }
            case BiffId::BoundSheet: {
                SheetEntry sheet;
                sheet.offset = reader.u32();
                reader.u8();  // visibility: hidden worksheets are read like the others
                // Chart and macro sheet entries are still kept in sheets, so their offsets bound
                // the ranges of the worksheets around them.
                sheet.worksheet = reader.u8() == kWorksheetType;
                sheet.name = globals.text.read(reader, 1);
                sheets.append(sheet);
                break;
            }
            case BiffId::Sst: {
                QList<QByteArrayView> segments{record.data};
                segments += cursor.takeContinues();
                if (!readSharedStrings(BiffReader(segments), &globals.sharedStrings)) return fail(WorkbookErrors::damaged());
                break;
            }
            case BiffId::Eof:
                ended = true;
                break;
            default:
                break;
        }
        // Checked after every record, so a record too short for the fields its case reads refuses
        // the workbook; records of other kinds are never read.
        if (!reader.ok()) return fail(WorkbookErrors::damaged());
    }
    if (cursor.damaged()) return fail(WorkbookErrors::damaged());

    // Each sheet's records end where the next sheet's begin, so that no sheet
    // reads another's records, whatever its EOF says.
    QList<qsizetype> starts;
    for (const SheetEntry& sheet : sheets) starts.append(sheet.offset);
    std::sort(starts.begin(), starts.end());
    // Two entries sharing an offset would give overlapping ranges, because upper_bound looks for
    // the next strictly larger start.
    if (std::adjacent_find(starts.begin(), starts.end()) != starts.end()) return fail(WorkbookErrors::damaged());
    for (const SheetEntry& sheet : sheets) {
        if (!sheet.worksheet) continue;
        if (bofTypeAt(stream, sheet.offset) != kWorksheetBof) return fail(WorkbookErrors::damaged());
        // With starts 100, 900 and 2000, the sheet at 900 runs to 2000 and the one at 2000 runs to
        // the end of the stream.
        const auto next = std::upper_bound(starts.cbegin(), starts.cend(), qsizetype(sheet.offset));
        globals.worksheets.append({sheet.name, sheet.offset, next == starts.cend() ? stream.size() : *next});
    }
    if (globals.worksheets.isEmpty()) return fail(WorkbookErrors::damaged());
    return globals;
}
