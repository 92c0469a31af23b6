/*
 * Turns one table row of report markup into the cell texts a browser would show, and builds a
 * cell's text from a value without writing markup first. walkRow() scans the row once and tells a
 * RowVisitor of cells, blanks, characters, decoded references and line breaks; CellsOfRow feeds
 * these into a Cell and collects each finished text, and parseRow() runs that pair. Cell keeps a
 * flag of whether the last thing added was a blank, so its calls must come in the order the markup
 * holds them.
 */
#include "ReportCells.h"

#include "ReportValues.h"

namespace ReportCells {

namespace {

// Character references the report writes or a template may hold.
QString decodeEntity(QStringView name) {
    // Only these five names and numeric references are known; any other name gives an empty text,
    // which walkRow() takes as a row it cannot read.
    if (name == u"lt") return QStringLiteral("<");
    if (name == u"gt") return QStringLiteral(">");
    if (name == u"amp") return QStringLiteral("&");
    if (name == u"quot") return QStringLiteral("\"");
    if (name == u"apos") return QStringLiteral("'");
    if (name == u"nbsp") return QString(QChar(0xA0));
    if (name.startsWith(u'#')) {
        bool ok = false;
        // After '#' an 'x' or 'X' means hexadecimal, so '#x41' and '#65' both give code 65; a zero
        // or unparsable number falls through to an empty result.
        const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X') ? name.mid(2).toUInt(&ok, 16)
                                                                               : name.mid(1).toUInt(&ok);
        if (ok && code > 0) return QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
    }
    return QString();
}

// True when the tag's attributes make a cell span rows or columns.
bool spans(QStringView tag) {
    // Starts at the fourth character so that the three letters before each 'span' can be read: 'td
    // colspan=2' matches with 'col' before 'span', while a bare 'span' attribute does not.
    for (qsizetype at = 3; at + 4 <= tag.size(); ++at)
        if ((tag[at] == u's' || tag[at] == u'S') && tag.mid(at, 4).compare(u"span", Qt::CaseInsensitive) == 0) {
            const QStringView before = tag.mid(at - 3, 3);
            if (before.compare(u"col", Qt::CaseInsensitive) == 0 || before.compare(u"row", Qt::CaseInsensitive) == 0)
                return true;
        }
    return false;
}

class CellsOfRow : public RowVisitor {
public:
    explicit CellsOfRow(QStringList* cells) : cells_(cells) {}
    // Opening a cell starts a fresh text; it joins the list only when the cell closes.
    void openCell() override { cell_.clear(); }
    void closeCell() override { *cells_ << cell_.text(); }
    void whitespace() override { cell_.whitespace(); }
    void character(QChar c) override { cell_.character(c); }
    void decoded(const QString& text) override { cell_.decoded(text); }
    void lineBreak() override { cell_.lineBreak(); }

private:
    QStringList* cells_;
    Cell cell_;
};

}  // namespace

bool walkRow(QStringView html, RowVisitor& visitor) {
    bool inCell = false, any = false;
    // Cells open and close strictly in turn: inCell tells whether one is open, and any records
    // that at least one cell tag was seen.
    for (qsizetype i = 0; i < html.size();) {
        const QChar ch = html[i];
        if (ch == u'<') {
            const qsizetype end = html.indexOf(u'>', i);
            if (end < 0) return false;
            const QStringView tag = html.mid(i + 1, end - i - 1).trimmed();
            const bool closing = tag.startsWith(u'/');
            QStringView name = closing ? tag.mid(1) : tag;
            // The tag name ends at the first blank, so 'td class=x' reads as 'td', while '<br/>'
            // arrives as 'br/' and is matched on its own.
            if (const qsizetype blank = name.indexOf(u' '); blank >= 0) name = name.left(blank);
            const auto is = [&name](const char* other) {
                return name.compare(QLatin1StringView(other), Qt::CaseInsensitive) == 0;
            };
            i = end + 1;
            if (is("td") || is("th")) {
                // An opening tag while a cell is open, or a closing one while none is, fails the
                // row: '<td>a<td>b' stops at the second '<td>'.
                if (closing != inCell) return false;
                if (!closing && spans(tag)) return false;
                if (closing) visitor.closeCell();
                else visitor.openCell();
                inCell = !closing;
                any = true;
            } else if (is("br") || is("br/")) {
                if (!inCell) return false;
                visitor.lineBreak();
            } else if (!is("tr")) {
                return false;  // any other markup in a row is left to Qt
            }
        } else if (ch == u'&') {
            const qsizetype end = html.indexOf(u';', i);
            // A '&' with no later ';' or with an unknown name ends the walk; a reference outside a
            // cell is still checked, but nothing is told of it.
            const QString decoded = end < 0 ? QString() : decodeEntity(html.mid(i + 1, end - i - 1));
            if (decoded.isEmpty()) return false;
            if (inCell) visitor.decoded(decoded);
            i = end + 1;
        } else {
            if (ch.isSpace()) {
                if (inCell) visitor.whitespace();
            } else if (inCell) {
                visitor.character(ch);
            } else {
                // A visible character outside a cell fails the row; blanks between tags are
                // ignored.
                return false;
            }
            ++i;
        }
    }
    // A row with no cell at all, or one that ends inside a cell, is not a plain row.
    return !inCell && any;
}

bool parseRow(QStringView html, QStringList* cells) {
    // The list is cleared first; when the walk fails it may still hold the cells closed before the
    // failure.
    cells->clear();
    CellsOfRow visitor(cells);
    return walkRow(html, visitor);
}

void Cell::clear() {
    text_.clear();
    space_ = false;
}

void Cell::whitespace() {
    // Runs of blanks show as one blank, none at a line's start.
    if (!space_ && !text_.isEmpty() && !text_.endsWith(u'\n')) text_ += u' ';
    space_ = true;
}

void Cell::character(QChar c) {
    text_ += c;
    space_ = false;
}

void Cell::decoded(const QString& text) {
    text_ += text;
    space_ = false;
}

void Cell::lineBreak() {
    while (text_.endsWith(u' ')) text_.chop(1);
    text_ += u'\n';
    space_ = false;
}

void Cell::value(const QString& text) {
    // Most values hold no blank, line break or markup character: they go in as they are.
    bool plain = true;
    for (const QChar c : text)
        if (c.isSpace() || c == u'<' || c == u'>' || c == u'&' || c == u'"' || c.unicode() == ReportValues::kMark) {
            plain = false;
            break;
        }
    if (plain) {
        if (!text.isEmpty()) decoded(text);
        return;
    }
    QString value = text;
    // Mark characters are removed before the text is read, so they never reach the cell.
    value.remove(QChar(ReportValues::kMark));
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'<' || c == u'>' || c == u'&' || c == u'"') {
            decoded(QString(c));
        } else if (c == u'\n') {
            lineBreak();
        } else if (c == u' ' && i + 1 < value.size() && value[i + 1] == u' ') {
            // A run of blanks is written as a blank and no-break spaces.
            whitespace();
            // Example: 'x  y' gives x, one blank, one no-break space for the second blank, then y.
            for (; i + 1 < value.size() && value[i + 1] == u' '; ++i) decoded(QString(QChar(0xA0)));
        } else if (c.isSpace()) {
            whitespace();
        } else {
            character(c);
        }
    }
}

}  // namespace ReportCells
