#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

#include "Report.h"

class QPainter;
class QPaintDevice;
class QTextDocument;

// A long list report paged row by row. Qt lays a table out as a whole, which
// takes minutes for a school's full trainee list; here Qt lays out only the
// part above the list's rows, the column header and the part below them (with
// a few sample rows fixing the column widths), and the rows themselves are
// measured and painted one by one in those columns. Used only for a body with
// one band of plain table rows (text and line breaks in their cells).
//
// Nothing is kept per row: the layout renders each row to find the column
// widths and again to find where the pages break, and a page renders its rows
// once more when it is painted. So a list of 200,000 rows takes no more memory
// than one of 2,000.
class ReportTablePages {
public:
    // Null when the body is not such a list or its rows are too few to matter.
    static std::unique_ptr<ReportTablePages> create(const RenderedReport& rendered);
    ~ReportTablePages();

    // Lays the list out on pages of the body's size; returns the page count,
    // 0 when a row turns out not to be plain (Qt then lays the body out itself).
    using MakeDocument = std::function<std::unique_ptr<QTextDocument>(const QString& html)>;
    int layout(const MakeDocument& makeDocument, QPaintDevice* device, double width, double bodyHeight);
    // Paints one page's body (0-based) at the painter's origin.
    void paintPage(QPainter& painter, int page);

private:
    ReportTablePages() = default;

    struct Column {
        double left, top, width, lineHeight;  // the text's place within a row
        QFont font;
        QFontMetricsF metrics;
        Qt::Alignment align;
        QColor color;
        bool wraps;
        int style;  // the first column with the same font and colour
        double ascent;
        QHash<QString, double> advances = {};      // of texts met lately
        QHash<char16_t, double> charAdvances = {};

        double advance(const QString& text);
        bool fitsOnOneLine(const QString& text);
    };
    struct Page {
        int firstRow = 0, endRow = 0;
        bool last = false;
    };
    // The cells of a row; false when it is not a plain row of as many cells as the first.
    bool readRow(int row);
    // Height of the row just read, noting the width of each cell painted on one
    // line off the left edge (-1 for a cell that takes several lines).
    double measureRow(bool forPaint);

    QString prefix_, suffix_;
    std::shared_ptr<const RenderedRows> rows_;
    QStringList cells_;  // of the row just read
    QList<double> advances_;  // of its cells
    int columnCount_ = 0;
    std::unique_ptr<QTextDocument> frame_;  // the part above, the header and the part below, around sample rows
    QList<Column> columns_;
    double rowGap_ = 0;
    double topEnd_ = 0, headerTop_ = 0, bottomStart_ = 0, bottomEnd_ = 0;
    double tableLeft_ = 0, tableRight_ = 0;
    QColor lineColor_;
    double lineWidth_ = 1;
    QList<Page> pages_;
};
