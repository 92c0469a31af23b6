/*
 * Loads an .xlsx package in two stages. The load step runs once from fromBytes. It finds the
 * workbook part through the package relationships and maps each sheet to its part through the
 * workbook's own relationships. It also reads the 1904 flag, the styles and all shared strings
 * into members. Each sheet is then read on demand by streaming its part into a CellGrid. Every
 * cell value is turned into display text using the shared strings, the date styles and the epoch
 * that were kept.
 */
#include "XlsxWorkbook.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QXmlStreamReader>

#include "CellGrid.h"
#include "CellText.h"
#include "XlsxStyles.h"
#include "ZipParts.h"

namespace {

// The largest part held whole (workbook, relationships, styles, shared strings).
constexpr qint64 kPartLimit = 512ll * 1024 * 1024;
// These are the largest row and column numbers accepted. Larger references or row numbers make the
// sheet count as damaged.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// Relationship ids to the part names they point at, resolved against the folder of the part that has them.
QHash<QString, QString> relationships(const QByteArray& xml, const QString& folder) {
    QHash<QString, QString> targets;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"Relationship") continue;
        const QXmlStreamAttributes a = reader.attributes();
        const QString target = a.value(QLatin1String("Target")).toString();
        // A leading slash means a package-absolute target. For example,
        // "/xl/worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", while
        // "worksheets/sheet1.xml" from folder "xl/" gives the same path after cleanPath.
        const QString path = target.startsWith(u'/') ? target.mid(1) : folder + target;
        targets.insert(a.value(QLatin1String("Id")).toString(), QDir::cleanPath(path));
    }
    return targets;
}

// The target of the package's main document relationship.
QString workbookPart(const ZipParts& parts) {
    const std::optional<QByteArray> rels = parts.read(QStringLiteral("_rels/.rels"), kPartLimit);
    if (rels) {
        QXmlStreamReader reader(*rels);
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"Relationship") continue;
            const QXmlStreamAttributes a = reader.attributes();
            // Only the Type suffix is compared, so any namespace URI ending in /officeDocument is
            // accepted.
            if (a.value(QLatin1String("Type")).endsWith(u"/officeDocument")) {
                const QString target = a.value(QLatin1String("Target")).toString();
                return QDir::cleanPath(target.startsWith(u'/') ? target.mid(1) : target);
            }
        }
    }
    // If the relationships part is missing, unreadable or has no main document entry, the
    // conventional location is used.
    return QStringLiteral("xl/workbook.xml");
}

// The text of a shared or inline string: its runs joined, without phonetic guides.
QString stringItem(QXmlStreamReader& reader) {
    const QString element = reader.name().toString();
    QString text;
    // This is a depth counter, because text inside an rPh phonetic run must be skipped until its
    // matching end tag.
    int phonetic = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() == u"rPh") ++phonetic;
            else if (reader.name() == u"t" && phonetic == 0) text += reader.readElementText();
        } else if (token == QXmlStreamReader::EndElement) {
            // The loop stops at the closing tag of the element that was current on entry (si or
            // is), which leaves the reader just past the item.
            if (reader.name() == u"rPh") --phonetic;
            else if (reader.name() == element) break;
        }
    }
    return text;
}

// "AB12" to column 27 and row 12 (both counted from 1); false for anything else.
bool parseReference(QStringView ref, int* column, int* row) {
    qsizetype i = 0;
    int c = 0, r = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        // The column is built in base 26 with A=1. For "AB", c = 1, then 1*26+2 = 28; "Z" gives 26
        // and "AA" gives 27. The check inside the loop stops runaway letter strings before they
        // overflow.
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > kMaxColumns) return false;
        ++i;
    }
    // The reference needs at least one letter followed by at least one digit, so "12" and "AB" are
    // both rejected.
    if (i == 0 || i == ref.size()) return false;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit() || ref[i].unicode() >= 128) return false;
        r = r * 10 + (ref[i].unicode() - '0');
        if (r > kMaxRows) return false;
    }
    // Row 0, as in "A0", is rejected because rows count from 1.
    if (r == 0) return false;
    *column = c;
    *row = r;
    return true;
}

// An ISO date written as a cell of type "d".
QString isoDateCell(const QString& text) {
    // A full timestamp at midnight is shortened to its date. Any other time is kept to the second,
    // for example "2020-03-01T14:30:00" becomes "2020-03-01 14:30:00".
    const QDateTime stamp = QDateTime::fromString(text, Qt::ISODate);
    if (stamp.isValid())
        return stamp.time() == QTime(0, 0) ? stamp.date().toString(Qt::ISODate)
                                           : stamp.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The fallback tries the first ten characters as a plain date. Text that is neither a
    // timestamp nor a date is returned unchanged.
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    return date.isValid() ? date.toString(Qt::ISODate) : text;
}

}  // namespace

XlsxWorkbook::~XlsxWorkbook() = default;

std::unique_ptr<Workbook> XlsxWorkbook::fromBytes(QByteArray bytes, QString* error) {
    // The constructor is private, so loading always happens here, and a half-loaded book is
    // dropped on failure.
    std::unique_ptr<XlsxWorkbook> book(new XlsxWorkbook);
    if (!book->load(std::move(bytes), error)) return nullptr;
    return book;
}

bool XlsxWorkbook::load(QByteArray bytes, QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error) *error = reason;
        return false;
    };
    parts_ = ZipParts::open(std::move(bytes));
    if (!parts_) return fail(WorkbookErrors::damaged());
    const QString bookPart = workbookPart(*parts_);
    const std::optional<QByteArray> book = parts_->read(bookPart, kPartLimit);
    if (!book) return fail(WorkbookErrors::notAWorkbook());
    // The folder keeps its trailing slash. For "xl/workbook.xml" it is "xl/", and relsName becomes
    // "xl/_rels/workbook.xml.rels"; a part at the root gives an empty folder.
    const QString folder = bookPart.contains(u'/') ? bookPart.left(bookPart.lastIndexOf(u'/') + 1) : QString();
    const QString relsName = folder + QStringLiteral("_rels/") + bookPart.mid(folder.size()) + QStringLiteral(".rels");
    // Missing relationships give an empty map, so every sheet is then skipped and the load fails
    // below as damaged.
    const QHash<QString, QString> targets = relationships(parts_->read(relsName, kPartLimit).value_or(QByteArray()), folder);

    QXmlStreamReader reader(*book);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == u"workbookPr") {
            const QStringView flag = a.value(QLatin1String("date1904"));
            // Only "1" or "true" turn the flag on; any other value, or no value, leaves the 1900
            // epoch.
            epoch1904_ = flag == u"1" || flag == u"true";
        } else if (reader.name() == u"sheet") {
            // The relationship id is the attribute "id" of the relationships namespace.
            QString id;
            // The attribute is matched by local name with any non-empty namespace, so the prefix
            // (usually r:) does not matter, while a plain unprefixed "id" is ignored.
            for (const QXmlStreamAttribute& attribute : a)
                if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty()) id = attribute.value().toString();
            const QString part = targets.value(id);
            // Skipping keeps names_ and sheetParts_ the same length and in step, so one index
            // serves both.
            if (part.isEmpty() || !parts_->contains(part)) continue;  // a chart sheet or a dangling entry
            names_.append(a.value(QLatin1String("name")).toString());
            sheetParts_.append(part);
        }
    }
    // A workbook with no readable worksheet is treated as damaged rather than empty.
    if (reader.hasError() || names_.isEmpty()) return fail(WorkbookErrors::damaged());

    // Styles and shared strings are optional parts, but a part that exists and fails to read, or
    // is larger than kPartLimit, fails the load.
    if (parts_->contains(folder + QStringLiteral("styles.xml"))) {
        const std::optional<QByteArray> styles = parts_->read(folder + QStringLiteral("styles.xml"), kPartLimit);
        if (!styles) return fail(WorkbookErrors::damaged());
        styles_ = XlsxStyles::parse(*styles);
    }
    if (parts_->contains(folder + QStringLiteral("sharedStrings.xml"))) {
        const std::optional<QByteArray> strings = parts_->read(folder + QStringLiteral("sharedStrings.xml"), kPartLimit);
        if (!strings) return fail(WorkbookErrors::damaged());
        QXmlStreamReader sst(*strings);
        // Each si becomes one entry, even an empty one, so the position in sharedStrings_ matches
        // the index that cells of type "s" hold.
        while (!sst.atEnd())
            if (sst.readNext() == QXmlStreamReader::StartElement && sst.name() == u"si")
                sharedStrings_.append(stringItem(sst));
        if (sst.hasError()) return fail(WorkbookErrors::damaged());
    }
    return true;
}

std::optional<Sheet> XlsxWorkbook::readSheet(int index, QString* error) {
    const auto fail = [error]() -> std::optional<Sheet> {
        if (error) *error = WorkbookErrors::damaged();
        return std::nullopt;
    };
    if (index < 0 || index >= sheetParts_.size()) return fail();
    // The sheet part is streamed rather than read whole, so kPartLimit does not apply to it.
    const std::unique_ptr<QIODevice> part = parts_->stream(sheetParts_[index]);
    if (!part) return fail();

    CellGrid cells;
    // Both counters start at 0, so a first row without "r" becomes row 1, and a cell without "r"
    // takes the next column.
    int row = 0, column = 0;  // the current row and the last column read, both from 1
    QXmlStreamReader reader(part.get());
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const QStringView name = reader.name();
        if (name == u"row") {
            const int number = reader.attributes().value(QLatin1String("r")).toInt();
            // A missing or out-of-range "r" continues from the previous row. For example, after
            // row 5, a row without a number is row 6.
            row = number > 0 && number <= kMaxRows ? number : row + 1;
            if (row > kMaxRows) return fail();
            column = 0;
            continue;
        }
        if (name != u"c") continue;
        const QXmlStreamAttributes a = reader.attributes();
        const QStringView ref = a.value(QLatin1String("r"));
        int cellRow = row, cellColumn = column + 1;
        // A cell's own reference overrides the row and column counters. An unparsable reference
        // fails the whole sheet.
        if (!ref.isEmpty() && !parseReference(ref, &cellColumn, &cellRow)) return fail();
        if (cellRow < 1 || cellColumn > kMaxColumns) return fail();
        // The counters follow the last cell, so a following cell without a reference lands one
        // column to its right.
        row = cellRow;
        column = cellColumn;
        const QString type = a.value(QLatin1String("t")).toString();
        // A missing "s" reads as style 0.
        const int style = a.value(QLatin1String("s")).toInt();

        QString raw;
        bool hasValue = false;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            // Both v and is are looked for until the cell closes, and the last one seen wins;
            // formula text in f is ignored.
            if (token == QXmlStreamReader::EndElement && reader.name() == u"c") break;
            if (token != QXmlStreamReader::StartElement) continue;
            if (reader.name() == u"v") {
                raw = reader.readElementText();
                hasValue = true;
            } else if (reader.name() == u"is") {
                raw = stringItem(reader);
                hasValue = true;
            }
        }
        // Cells that carry only a style, with no value, add nothing to the grid.
        if (!hasValue) continue;

        QString text;
        if (type == u"s") {
            bool ok = false;
            const int i = raw.toInt(&ok);
            // An index that is not a number or is outside the shared-string list fails the sheet
            // as damaged.
            if (!ok || i < 0 || i >= sharedStrings_.size()) return fail();
            text = sharedStrings_[i];
        } else if (type == u"b") {
            // Anything other than "1" after trimming, including "0" and text such as "true", gives
            // FALSE.
            text = raw.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type == u"d") {
            text = isoDateCell(raw.trimmed());
        } else if (type.isEmpty() || type == u"n") {
            bool ok = false;
            const double number = raw.toDouble(&ok);
            // A number that does not parse is kept as it was written; a parsed number is shown as
            // a date only when its style is a date style.
            if (!ok) text = raw;
            else text = styles_.isDateStyle(style) ? CellText::dateCell(number, epoch1904_) : CellText::number(number);
        } else {
            text = raw;  // a formula's text result, an inline string, an error such as #N/A
        }
        // Values that come out as empty text are not stored.
        if (text.isEmpty()) continue;

        // When the grid refuses a cell, the read reports the sheet as too large instead of
        // damaged.
        if (!cells.set(row - 1, column - 1, text)) {
            if (error) *error = WorkbookErrors::tooLarge();
            return std::nullopt;
        }
    }
    if (reader.hasError()) return fail();
    // The sheet takes the name kept at the same index when the workbook was loaded.
    return cells.toSheet(names_[index]);
}
