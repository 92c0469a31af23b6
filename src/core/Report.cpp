#include "Report.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include "AppHome.h"
#include "CurrentOperator.h"
#include "ReportCells.h"
#include "ReportValues.h"

namespace {

using ReportValues::escaped;

// Page tokens stay open until the page is painted.
const QString kPageMark = QString(QChar(ReportValues::kMark)) + u'P';
const QString kPagesMark = QString(QChar(ReportValues::kMark)) + u'N';

// Reads a template from *pos up to its next {{token}}: the text before it is
// added to *text and the token, trimmed, put in *token. False when no token is
// left; the rest, an unclosed "{{" included, is then text.
bool nextToken(QStringView in, qsizetype* pos, QString* text, QString* token) {
    const qsizetype open = in.indexOf(u"{{", *pos);
    const qsizetype close = open < 0 ? -1 : in.indexOf(u"}}", open + 2);
    if (close < 0) {
        *text += in.mid(*pos);
        *pos = in.size();
        return false;
    }
    *text += in.mid(*pos, open - *pos);
    *token = in.mid(open + 2, close - open - 2).trimmed().toString();
    *pos = close + 2;
    return true;
}

struct Context {
    const ReportSource* band = nullptr;
    int row = -1;
};

// A band's row template read once: texts that are the same on every row, and
// the row number and the band's fields, filled in row by row.
struct RowPiece {
    enum Kind { Text, RowNumber, Field } kind = Text;
    QString text;
    int column = -1;
    ReportValues::Format format{QString()};
};

enum class Area { Body, PageHeader, PageFooter };

class Renderer {
public:
    Renderer(const Report& report, int bandRowLimit) : report_(report), bandRowLimit_(bandRowLimit) {}

    RenderedReport run() {
        out_.bodyParts.last() += expand(report_.templateText(), {}, Area::Body);
        return out_;
    }
    // One row of a band of the body, as run() would have written it.
    QString bandRow(QStringView body, const ReportSource* band, int row) { return expand(body, {band, row}, Area::Body); }

    // The row template of a band as pieces that give what bandRow() gives,
    // without reading the template again for each of 200,000 rows. False for
    // a row with sections of its own: it is rendered whole.
    bool compileRow(QStringView body, const ReportSource* band, QList<RowPiece>* pieces) {
        QString text, token;
        const auto piece = [&](RowPiece p) {
            if (!text.isEmpty()) pieces->append(RowPiece{RowPiece::Text, text, -1, ReportValues::Format({})});
            text.clear();
            pieces->append(std::move(p));
        };
        for (qsizetype pos = 0; nextToken(body, &pos, &text, &token);) {
            if (token.startsWith(u'#')) return false;
            if (token.startsWith(u'/')) continue;
            const QString lower = token.toLower();
            const QString ref = token.section(u'|', 0, 0).trimmed();
            const bool special = lower.startsWith(u'@') || ref.contains(u':') ||
                                 QStringList{"page", "pages", "date", "school", "row"}.contains(lower);
            const bool bandField = !special && (!ref.contains(u'.') || source(ref.section(u'.', 0, 0).trimmed()) == band);
            if (lower == u"row")
                piece({RowPiece::RowNumber, {}, -1, ReportValues::Format({})});
            else if (bandField)
                piece({RowPiece::Field, {}, band->columnIndex(ref.contains(u'.') ? ref.section(u'.', 1).trimmed() : ref),
                       ReportValues::Format(token.section(u'|', 1), ref)});
            else
                text += value(token, {band, 0}, Area::Body);
        }
        if (!text.isEmpty()) pieces->append(RowPiece{RowPiece::Text, text, -1, ReportValues::Format({})});
        return true;
    }

private:
    const ReportSource* source(const QString& name) const { return report_.source(name); }

    // Position just past the {{/name}} that closes a section opened before `from`, and
    // where its body ends; -1 when the section is never closed.
    static qsizetype sectionEnd(QStringView text, qsizetype from, const QString& name, qsizetype* bodyEnd) {
        int depth = 1;
        for (qsizetype pos = from;;) {
            const qsizetype open = text.indexOf(u"{{", pos);
            if (open < 0) return -1;
            const qsizetype close = text.indexOf(u"}}", open + 2);
            if (close < 0) return -1;
            const QString token = text.mid(open + 2, close - open - 2).trimmed().toString();
            if (token.size() > 1 && token[0] == u'#' && token.mid(1).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                ++depth;
            else if (token.size() > 1 && token[0] == u'/' &&
                     token.mid(1).trimmed().compare(name, Qt::CaseInsensitive) == 0 && --depth == 0) {
                *bodyEnd = open;
                return close + 2;
            }
            pos = close + 2;
        }
    }

    QString expand(QStringView text, const Context& ctx, Area area) {
        QString out, token;
        for (qsizetype pos = 0; nextToken(text, &pos, &out, &token);) {
            if (token.startsWith(u'#')) {
                const QString name = token.mid(1).trimmed();
                qsizetype bodyEnd = 0;
                const qsizetype end = sectionEnd(text, pos, name, &bodyEnd);
                if (end < 0) break;  // an unclosed section prints nothing of its rest
                section(name, text.mid(pos, bodyEnd - pos), ctx, area, &out);
                pos = end;
            } else if (!token.startsWith(u'/')) {
                out += value(token, ctx, area);
            }
        }
        return out;
    }

    void section(const QString& name, QStringView body, const Context& ctx, Area area, QString* out);

    // True when a row of the band renders alike whenever it is asked for: it
    // sets nothing of the page and adds no picture.
    static bool rowsStandAlone(QStringView body) {
        for (qsizetype open = body.indexOf(u"{{"); open >= 0; open = body.indexOf(u"{{", open + 2)) {
            const qsizetype close = body.indexOf(u"}}", open + 2);
            if (close < 0) break;
            const QString token = body.mid(open + 2, close - open - 2).trimmed().toString().toLower();
            if (token.startsWith(u'@') || token.startsWith(QLatin1String("picture")) ||
                token.contains(QLatin1String("pageheader")) || token.contains(QLatin1String("pagefooter")))
                return false;
        }
        return true;
    }

    QString value(const QString& token, const Context& ctx, Area area) {
        const QString lower = token.toLower();
        if (lower == u"@landscape") out_.landscape = true;
        else if (lower == u"@portrait") out_.landscape = false;
        else if (lower.startsWith(u"@margins")) {
            bool ok = false;
            const double mm = lower.mid(8).trimmed().toDouble(&ok);
            if (ok && mm >= 0 && mm <= 50) out_.marginMm = mm;
        }
        if (lower.startsWith(u'@')) return {};
        if (lower == u"page") return area == Area::Body ? QString() : kPageMark;
        if (lower == u"pages") return area == Area::Body ? QString() : kPagesMark;
        if (lower == u"date") return escaped(report_.printDate().toString(QStringLiteral("yyyy-MM-dd")));
        if (lower == u"school") return escaped(report_.schoolName());
        if (lower == u"row") return ctx.band ? QString::number(ctx.row + 1) : QString();

        const QString format = token.section(u'|', 1);
        const QString ref = token.section(u'|', 0, 0).trimmed();
        const QString kind = ref.section(u':', 0, 0).trimmed().toLower();
        const QString arg = ref.section(u':', 1).trimmed();
        if (ref.contains(u':')) {
            if (kind == u"text") return escaped(report_.text(arg));
            if (kind == u"picture") return picture(arg, format);
            if (kind == u"count") {
                const ReportSource* s = source(arg);
                return QString::number(s ? s->rowCount() : 0);
            }
            if (kind == u"sum") return sum(arg, format);
            return {};
        }
        return escaped(ReportValues::Format(format, ref)(field(ref, ctx)));
    }

    QVariant field(const QString& ref, const Context& ctx) {
        if (!ref.contains(u'.')) return ctx.band ? cell(*ctx.band, ctx.row, ref) : QVariant();
        const ReportSource* s = source(ref.section(u'.', 0, 0).trimmed());
        if (!s) return {};
        const QString column = ref.section(u'.', 1).trimmed();
        return cell(*s, s == ctx.band ? ctx.row : s->current, column);
    }

    // A band repeats the same fields for every row: their columns are looked up once.
    QVariant cell(const ReportSource& s, int row, const QString& column) {
        auto it = columns_.find({&s, column});
        if (it == columns_.end()) it = columns_.insert({&s, column}, s.columnIndex(column));
        return s.valueAt(row, *it);
    }

    QString sum(const QString& ref, const QString& format) const {
        const ReportSource* s = source(ref.section(u'.', 0, 0).trimmed());
        const QString column = ref.section(u'.', 1).trimmed();
        double total = 0;
        if (s)
            for (int row = 0, c = s->columnIndex(column); row < s->rowCount(); ++row) total += s->valueAt(row, c).toDouble();
        return escaped(ReportValues::Format(format)(total));
    }

    QString picture(const QString& name, const QString& size) {
        const QByteArray bytes = report_.picture(name);
        if (bytes.isEmpty()) return {};
        out_.pictures << bytes;
        QString tag = QStringLiteral("<img src=\"%1\"").arg(RenderedReport::pictureUrl(int(out_.pictures.size()) - 1));
        const QStringList wh = size.trimmed().toLower().split(u'x');
        if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0)
            tag += QStringLiteral(" width=\"%1\" height=\"%2\"").arg(wh[0].toInt()).arg(wh[1].toInt());
        return tag + u'>';
    }

    const Report& report_;
    int bandRowLimit_;
    RenderedReport out_;
    QHash<QPair<const ReportSource*, QString>, int> columns_;
    std::shared_ptr<const Report> kept_;  // what the rows left for later read
};

// What parsing a row's markup would give, read from the row template once: for
// each cell the literal text, line breaks and blanks, and where a value of the
// row goes (the pieces that are not text, in order). Only for a row template
// that is a plain table row.
class CellPlan : public ReportCells::RowVisitor {
public:
    struct Step {
        enum Kind { Whitespace, Character, Decoded, LineBreak, Value } kind;
        QString text;
    };
    // Stands for a value in the template's text while it is read.
    static constexpr char16_t kSlot = 0xE001;

    bool read(const QList<RowPiece>& pieces) {
        QString markup;
        for (const RowPiece& p : pieces) {
            if (p.kind == RowPiece::Text && p.text.contains(QChar(kSlot))) return false;
            markup += p.kind == RowPiece::Text ? p.text : QString(QChar(kSlot));
        }
        return ReportCells::walkRow(markup, *this);
    }
    const QList<QList<Step>>& cells() const { return cells_; }

    void openCell() override { cells_.append(QList<Step>()); }
    void closeCell() override {}
    void whitespace() override { cells_.last() << Step{Step::Whitespace, {}}; }
    void character(QChar c) override { cells_.last() << Step{c == kSlot ? Step::Value : Step::Character, QString(c)}; }
    void decoded(const QString& text) override { cells_.last() << Step{Step::Decoded, text}; }
    void lineBreak() override { cells_.last() << Step{Step::LineBreak, {}}; }

private:
    QList<QList<Step>> cells_;
};

// A band of the body whose rows are rendered when asked for, from a copy of
// the report that shares its rows.
class BandRows : public RenderedRows {
public:
    BandRows(std::shared_ptr<const Report> report, QStringView body, const QString& source, int count)
        : report_(std::move(report)), body_(body.toString()), source_(report_->source(source)), count_(count),
          renderer_(*report_, -1) {
        compiled_ = renderer_.compileRow(body_, source_, &pieces_);
        planned_ = compiled_ && plan_.read(pieces_);
        for (int i = 0; i < pieces_.size(); ++i)
            if (pieces_[i].kind != RowPiece::Text) values_ << i;
    }
    int count() const override { return count_; }
    QString html(int row) const override {
        if (!compiled_) return renderer_.bandRow(body_, source_, row);
        QString html;
        for (const RowPiece& p : pieces_) html += p.kind == RowPiece::Text ? p.text : escaped(value(p, row));
        return html;
    }
    bool cells(int row, QStringList* cells) const override {
        if (!planned_) return RenderedRows::cells(row, cells);
        cells->clear();
        ReportCells::Cell cell;
        int next = 0;
        for (const QList<CellPlan::Step>& steps : plan_.cells()) {
            cell.clear();
            for (const CellPlan::Step& step : steps) {
                switch (step.kind) {
                case CellPlan::Step::Whitespace: cell.whitespace(); break;
                case CellPlan::Step::Character: cell.character(step.text[0]); break;
                case CellPlan::Step::Decoded: cell.decoded(step.text); break;
                case CellPlan::Step::LineBreak: cell.lineBreak(); break;
                case CellPlan::Step::Value: cell.value(value(pieces_[values_[next++]], row)); break;
                }
            }
            *cells << cell.text();
        }
        return true;
    }

private:
    std::shared_ptr<const Report> report_;
    QString body_;
    const ReportSource* source_;
    int count_;
    mutable Renderer renderer_;
    QList<RowPiece> pieces_;
    bool compiled_ = false;
    CellPlan plan_;
    bool planned_ = false;
    QList<int> values_;  // the pieces that are not text, in order

    // A piece's value in the row, before it is escaped for markup.
    QString value(const RowPiece& p, int row) const {
        return p.kind == RowPiece::RowNumber ? QString::number(row + 1) : p.format(source_->valueAt(row, p.column));
    }
};

void Renderer::section(const QString& name, QStringView body, const Context& ctx, Area area, QString* out) {
    if (name.compare(u"pageheader", Qt::CaseInsensitive) == 0) {
        out_.pageHeaderHtml += expand(body, ctx, Area::PageHeader);
    } else if (name.compare(u"pagefooter", Qt::CaseInsensitive) == 0) {
        out_.pageFooterHtml += expand(body, ctx, Area::PageFooter);
    } else if (const ReportSource* s = source(name)) {
        // An unbound source (frxDD) simply gives no rows.
        const int rows = bandRowLimit_ < 0 ? s->rowCount() : std::min(s->rowCount(), bandRowLimit_);
        // A band outside any other stays rows of their own, rendered when they are read.
        if (area == Area::Body && !ctx.band && rowsStandAlone(body)) {
            if (!kept_) kept_ = std::make_shared<const Report>(report_);
            out_.bodyParts.last() += *out;
            out->clear();
            out_.bodyRows << std::make_shared<BandRows>(kept_, body, s->name, rows);
            out_.bodyParts << QString();
            return;
        }
        for (int row = 0; row < rows; ++row) *out += expand(body, {s, row}, area);
    }
}

}  // namespace

bool RenderedRows::cells(int row, QStringList* cells) const { return ReportCells::parseRow(html(row), cells); }

QString RenderedReport::bodyHtml() const {
    QString html = bodyParts.value(0);
    for (int band = 0; band < bodyRows.size(); ++band) {
        for (int row = 0; row < bodyRows[band]->count(); ++row) html += bodyRows[band]->html(row);
        html += bodyParts.value(band + 1);
    }
    return html;
}

QString RenderedReport::forPage(const QString& html, int page, int pages) {
    QString text = html;
    return text.replace(kPageMark, QString::number(page)).replace(kPagesMark, QString::number(pages));
}

QString RenderedReport::pageMark() { return kPageMark; }
QString RenderedReport::pageCountMark() { return kPagesMark; }

QString Report::templatePath(const AppHome& home, const QString& baseName) {
    return home.reportDir() + u'/' + baseName + templateExtension();
}

bool Report::loadFromFile(const QString& path) {
    template_.clear();
    fileName_.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    template_ = QString::fromUtf8(file.readAll());
    fileName_ = path;
    return true;
}

bool Report::saveToFile(const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(template_.toUtf8()) < 0 || !file.commit()) return false;
    fileName_ = path;
    return true;
}

void Report::bind(const ReportSource& source) {
    unbind(source.name);
    sources_ << source;
}

void Report::unbind(const QString& name) {
    sources_.removeIf([&](const ReportSource& s) { return s.name.compare(name, Qt::CaseInsensitive) == 0; });
}

void Report::clearData() {
    sources_.clear();
    pictures_.clear();
}

bool Report::usesEveryRow(const QString& source) const {
    // {{#name}}, {{sum:name.column}} and {{count:name}}, spaced and lettered as the renderer accepts them.
    const QRegularExpression whole(QStringLiteral("\\{\\{\\s*(?:#|(?:sum|count)\\s*:)\\s*%1\\s*(?:[.|]|\\}\\})")
                                       .arg(QRegularExpression::escape(source)),
                                   QRegularExpression::CaseInsensitiveOption);
    return template_.contains(whole);
}

const ReportSource* Report::source(const QString& name) const {
    for (const ReportSource& s : sources_)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

RenderedReport Report::render(int bandRowLimit) const { return Renderer(*this, bandRowLimit).run(); }
