#include "ReportTablePages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <cmath>
#include <set>

namespace {

// Below this many rows Qt lays the whole body out quickly enough, exactly as written.
constexpr int kMinRows = 300;

qsizetype countOf(QStringView text, QStringView what) {
    qsizetype n = 0;
    for (qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(what, at + what.size(), Qt::CaseInsensitive))
        ++n;
    return n;
}

// Rough width of a text in the list's font: wide (CJK) characters count double.
int widthWeight(const QString& text) {
    int w = 0;
    for (QChar ch : text) w += ch.unicode() >= 0x2E80 ? 2 : 1;
    return w;
}

QRectF blockRect(QTextDocument& doc, const QTextTableCell& cell) {
    return doc.documentLayout()->blockBoundingRect(cell.firstCursorPosition().block());
}

}  // namespace

ReportTablePages::~ReportTablePages() = default;

std::unique_ptr<ReportTablePages> ReportTablePages::create(const RenderedReport& rendered) {
    if (rendered.bodyRows.size() != 1 || rendered.bodyParts.size() != 2) return nullptr;
    if (rendered.bodyRows.first()->count() < kMinRows) return nullptr;
    const QString& prefix = rendered.bodyParts.first();
    const QString& suffix = rendered.bodyParts.last();
    // The rows must sit in one table that the text before them opens and the text after closes.
    if (countOf(prefix, u"<table") - countOf(prefix, u"</table") != 1 ||
        prefix.lastIndexOf(u"<table", -1, Qt::CaseInsensitive) < prefix.lastIndexOf(u"</table", -1, Qt::CaseInsensitive) ||
        !suffix.contains(u"</table", Qt::CaseInsensitive))
        return nullptr;

    std::unique_ptr<ReportTablePages> pages(new ReportTablePages);
    pages->prefix_ = prefix;
    pages->suffix_ = suffix;
    pages->rows_ = rendered.bodyRows.first();
    return pages;
}

bool ReportTablePages::readRow(int row) {
    return rows_->cells(row, &cells_) && (columnCount_ == 0 || cells_.size() == columnCount_);
}

double ReportTablePages::Column::advance(const QString& text) {
    auto it = advances.constFind(text);
    if (it != advances.cend()) return *it;
    // Bounded: a column of 200,000 different texts keeps only the recent ones.
    if (advances.size() >= 4096) advances.clear();
    return *advances.insert(text, metrics.horizontalAdvance(text));
}

bool ReportTablePages::Column::fitsOnOneLine(const QString& text) {
    if (!wraps) return true;
    // The widths of the characters added up: text this much narrower than the
    // column fits whatever the shaping does; only text near the edge is shaped.
    double estimate = 0;
    for (const QChar ch : text) {
        if (ch.isSurrogate()) return advance(text) <= width;
        auto it = charAdvances.constFind(ch.unicode());
        if (it == charAdvances.cend()) it = charAdvances.insert(ch.unicode(), metrics.horizontalAdvance(ch));
        estimate += *it;
    }
    return estimate <= width * 0.97 || advance(text) <= width;
}

double ReportTablePages::measureRow(bool forPaint) {
    double height = 0;
    const int columns = int(columns_.size());
    advances_.resize(columns);
    for (int c = 0; c < columns; ++c) {
        Column& col = columns_[c];
        const QString& text = cells_[c];
        double h = col.lineHeight, advance = 0;
        if (text.contains(u'\n') || (!text.isEmpty() && !col.fitsOnOneLine(text))) {
            const int flags = col.wraps ? Qt::TextWordWrap : 0;
            const double lines = col.metrics.boundingRect(QRectF(0, 0, col.width, 1e6), flags, text).height() /
                                 col.metrics.lineSpacing();
            h = std::max(1.0, std::round(lines)) * col.lineHeight;
            advance = -1;
        } else if (forPaint && !text.isEmpty() && (col.align & (Qt::AlignRight | Qt::AlignHCenter))) {
            // Only text placed off the left edge needs its width when painted.
            advance = col.advance(text);
        }
        advances_[c] = advance;
        height = std::max(height, h);
    }
    return height + rowGap_;
}

int ReportTablePages::layout(const MakeDocument& makeDocument, QPaintDevice* device, double width, double bodyHeight) {
    // Sample rows: the first two, and the widest of each column so that the
    // columns get the widths a table of all rows would give them. Every row is
    // read here, so a row that is not plain is found before anything is laid out.
    const int rowCount = rows_->count();
    columnCount_ = 0;
    if (!readRow(0)) return 0;
    columnCount_ = int(cells_.size());
    std::vector<int> widest(size_t(columnCount_), 0), widestWeight(size_t(columnCount_), -1);
    for (int r = 0; r < rowCount; ++r) {
        if (!readRow(r)) return 0;
        for (int c = 0; c < columnCount_; ++c)
            if (const int w = widthWeight(cells_[c]); w > widestWeight[size_t(c)]) widestWeight[size_t(c)] = w, widest[size_t(c)] = r;
    }
    std::set<int> samples{0, 1};
    samples.insert(widest.begin(), widest.end());
    QString html = prefix_;
    for (int r : samples) html += rows_->html(r);
    frame_ = makeDocument(html + suffix_);
    frame_->documentLayout()->setPaintDevice(device);
    frame_->setTextWidth(width);

    QList<QTextTable*> tables;
    for (QTextFrame* f : frame_->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) tables << t;
    const int index = int(countOf(prefix_, u"<table")) - 1;
    const QStringView opening = QStringView(prefix_).mid(prefix_.lastIndexOf(u"<table", -1, Qt::CaseInsensitive));
    const int headerRows = int(countOf(opening, u"<tr"));
    if (index >= tables.size()) return 0;
    QTextTable* table = tables[index];
    const int columns = columnCount_;
    if (table->columns() != columns || table->rows() < headerRows + int(samples.size())) return 0;

    const auto rowTop = [&](int r) {
        double top = 1e12;
        for (int c = 0; c < columns; ++c) top = std::min(top, blockRect(*frame_, table->cellAt(r, c)).top());
        return top;
    };
    const auto rowBottom = [&](int r) {
        double bottom = 0;
        for (int c = 0; c < columns; ++c) bottom = std::max(bottom, blockRect(*frame_, table->cellAt(r, c)).bottom());
        return bottom;
    };
    const int first = headerRows, last = headerRows + int(samples.size()) - 1;
    rowGap_ = rowTop(first + 1) - rowBottom(first);
    const double firstTop = rowTop(first);
    columns_.clear();
    for (int c = 0; c < columns; ++c) {
        const QTextTableCell cell = table->cellAt(first, c);
        const QTextBlock block = cell.firstCursorPosition().block();
        const QRectF rect = blockRect(*frame_, cell);
        // Shaded rows or text backgrounds are left to Qt.
        if (cell.format().background().style() != Qt::NoBrush ||
            cell.firstCursorPosition().charFormat().background().style() != Qt::NoBrush ||
            block.blockFormat().background().style() != Qt::NoBrush)
            return 0;
        const QTextCharFormat format = cell.firstCursorPosition().charFormat();
        // A family from a style sheet is not marked as set: a painter would put its own in its place.
        QFont font = format.font();
        font.setFamily(font.family());
        Column col{rect.left(), rect.top() - firstTop, rect.width(), 0, font, QFontMetricsF(font, device),
                   block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, format.foreground().color(),
                   !block.blockFormat().nonBreakableLines(), 0, 0, {}, {}};
        const bool laidOut = block.layout() && block.layout()->lineCount() > 0;
        col.lineHeight = laidOut ? block.layout()->lineAt(0).height() : col.metrics.height();
        col.ascent = laidOut ? block.layout()->lineAt(0).ascent() : col.metrics.ascent();
        // Columns printed alike share a style, so the painter switches only between different ones.
        col.style = c;
        for (const Column& other : columns_)
            if (other.font == col.font && other.color == col.color) col.style = std::min(col.style, other.style);
        columns_ << col;
    }
    const QRectF tableRect = frame_->documentLayout()->frameBoundingRect(table);
    headerTop_ = headerRows > 0 ? tableRect.top() : firstTop - rowGap_ / 2;
    topEnd_ = firstTop - rowGap_ / 2;
    bottomStart_ = rowBottom(last) + rowGap_ / 2;
    bottomEnd_ = frame_->size().height();
    // Lines run halfway between neighbouring cells' texts, the outer ones as far out.
    const double gap = columns > 1 ? columns_[1].left - columns_[0].left - columns_[0].width : 0;
    tableLeft_ = columns > 1 ? columns_.first().left - gap / 2 : tableRect.left();
    tableRight_ = columns > 1 ? columns_.last().left + columns_.last().width + gap / 2 : tableRect.right();
    lineWidth_ = table->format().border();
    lineColor_ = table->format().borderBrush().color();

    const double headerHeight = topEnd_ - headerTop_, bottomHeight = bottomEnd_ - bottomStart_;
    if (topEnd_ > bodyHeight / 2 || headerHeight + bottomHeight > bodyHeight / 2) return 0;

    pages_.clear();
    Page page;
    double y = topEnd_;
    for (int r = 0; r < rowCount; ++r) {
        if (!readRow(r)) return 0;
        const double height = measureRow(false);
        if (y + height > bodyHeight && r > page.firstRow) {
            page.endRow = r;
            pages_ << page;
            page = Page{r, r, false};
            y = headerHeight;
        }
        y += height;
    }
    page.endRow = rowCount;
    if (y + bottomHeight > bodyHeight) {
        pages_ << page;
        page = Page{page.endRow, page.endRow, false};
    }
    page.last = true;
    pages_ << page;
    return int(pages_.size());
}

void ReportTablePages::paintPage(QPainter& painter, int index) {
    const Page& page = pages_[index];
    const auto drawPart = [&](double from, double to, double at) {
        painter.save();
        painter.translate(0, at - from);
        frame_->drawContents(&painter, QRectF(0, from, frame_->textWidth(), to - from));
        painter.restore();
    };
    const double top = index == 0 ? 0 : headerTop_;
    drawPart(top, topEnd_, 0);
    double y = topEnd_ - top;
    const double rowsTop = y;

    QList<QLineF> lines;
    int style = -1;
    painter.save();
    for (int r = page.firstRow; r < page.endRow; ++r) {
        // The rows were plain when the pages were laid out; they are read again the same.
        if (!readRow(r)) continue;
        const double h = measureRow(false);
        for (int c = 0; c < columns_.size(); ++c) {
            const QString& text = cells_[c];
            if (text.isEmpty()) continue;
            const Column& col = columns_[c];
            if (col.style != style) {
                style = col.style;
                painter.setFont(col.font);
                painter.setPen(col.color);
            }
            const double top = y + rowGap_ / 2 + col.top;
            const double advance = advances_[c];
            if (advance < 0 || (col.align & (Qt::AlignRight | Qt::AlignHCenter))) {
                painter.drawText(QRectF(col.left, top, col.width, h), int(col.align) | (col.wraps ? Qt::TextWordWrap : 0),
                                 text);
                continue;
            }
            // One line at the left edge: placed by hand, which spares the painter a layout of its own.
            painter.drawText(QPointF(col.left, top + col.ascent), text);
        }
        y += h;
        lines << QLineF(tableLeft_, y, tableRight_, y);
    }
    painter.restore();
    if (lineWidth_ > 0 && y > rowsTop) {
        lines << QLineF(tableLeft_, rowsTop, tableLeft_, y) << QLineF(tableRight_, rowsTop, tableRight_, y);
        for (int c = 1; c < columns_.size(); ++c) {
            const double x = (columns_[c - 1].left + columns_[c - 1].width + columns_[c].left) / 2;
            lines << QLineF(x, rowsTop, x, y);
        }
        painter.save();
        painter.setPen(QPen(lineColor_, lineWidth_));
        painter.drawLines(lines);
        painter.restore();
    }
    if (page.last) drawPart(bottomStart_, bottomEnd_, y);
}
