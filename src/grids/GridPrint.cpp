/*
 * Prints a grid's visible columns and rows with a QPainter onto a QPrinter. renderGrid runs in two
 * passes. First it scales the columns to the page width, measures every row and splits the rows
 * into pages, so each page footer can show the page count. Then it draws each page: the header and
 * footer bands, the title on the first page only, the column captions on every page, the rows, and
 * the footer row on the last page. printGridToPdf sends that drawing to an A4 PDF file, and
 * PrintGrid shows it in a print preview that can also export a PDF. chooseOrientation runs before
 * either, so the paint rectangle that renderGrid reads already has the chosen orientation.
 */
#include "GridPrint.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <QToolBar>
#include <algorithm>
#include <cstdio>

#include "DataGrid.h"
#include "DisplayRules.h"
#include "DispFormPos.h"
#include "MessageService.h"

namespace {

const QString kPrintFont = QStringLiteral("WenQuanYi Micro Hei");

// A visible column, with its left edge and width in the scaled page coordinates; renderGrid sets
// both before any row is measured or drawn.
struct PrintColumn {
    GridColumn column;
    double x = 0, width = 0;
};

// The grid draws a tick box for a Yes/No value; paper gets a tick mark.
QString printedText(const ResultModel& model, int row, const GridColumn& column) {
    // A Yes/No cell prints a tick when the value is true and nothing when it is false.
    if (column.kind == ColumnKind::YesNo)
        return DisplayRules::yesNo(model.value(row, column.fieldName)) ? QStringLiteral("√") : QString();
    return model.displayText(row, column);
}

// The column's horizontal alignment, always centred vertically. Word wrap is added only when
// wrapping, and rowHeight measures with the same flags, so measured and drawn heights agree.
int cellAlignment(const GridColumn& c, bool wrap) {
    return int(c.horizontalAlignment() | Qt::AlignVCenter) | (wrap ? int(Qt::TextWordWrap) : 0);
}

// Wide grids go on landscape pages, where they need to shrink less.
void chooseOrientation(QPrinter& printer, const DataGrid& grid) {
    // Each visible width counts as at least 1, as in renderGrid. Example: widths 300, 200 and 300
    // give 800 px, and 800 × 25.4 / 96 ≈ 211.7 mm is over 190, so the page is landscape.
    double total = 0;
    for (const GridColumn& c : grid.columns())
        if (c.visible) total += std::max(1, c.width);
    printer.setPageOrientation(total * 25.4 / 96.0 > 190 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

}  // namespace

QString gridFooterText(const QString& footerText) {
    QString text = footerText;
    return text.replace(QLatin1String("date"),
                        QStringLiteral("打印日期：") + QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日")));
}

int renderGrid(QPrinter& printer, const DataGrid& grid, const GridPrintOptions& options) {
    // The margins must be set before painting starts, because the paint rectangle read below
    // depends on them.
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPainter p;
    // 0 pages means nothing was printed; printGridToPdf treats 0 as a failure.
    if (!p.begin(&printer)) return 0;
    // layoutMode 0 wraps cell text and lets rows grow; any other value keeps every row to one line
    // and elides the text.
    const bool wrap = options.layoutMode == 0;

    std::vector<PrintColumn> columns;
    double total = 0;
    for (const GridColumn& c : grid.columns())
        if (c.visible) {
            columns.push_back({c});
            total += std::max(1, c.width);
        }
    // Drawing happens in screen pixels. A grid wider than the page is shrunk
    // whole, text included, so that every column stays readable; a narrower
    // one has its columns widened in proportion.
    const QRect device = printer.pageLayout().paintRectPixels(printer.resolution());
    // The printable width in 96-dpi screen pixels, the unit the column widths are in.
    const double pageWidth = device.width() * 96.0 / printer.resolution();
    // Example: a paint width of 4000 device pixels at 600 dpi gives pageWidth 640. A total of 800
    // gives scale 5, so the page is 800 units wide and everything shrinks to 0.8. A total of 400
    // gives scale 6.25, so the page is 640 units wide and the columns are widened.
    const double scale = device.width() / std::max(total, pageWidth);
    p.scale(scale, scale);
    const QRectF page(0, 0, device.width() / scale, device.height() / scale);
    double x = 0;
    for (PrintColumn& pc : columns) {
        pc.x = x;
        // Each column gets its share of the page width; the max(1.0, total) keeps a grid with no
        // visible columns from dividing by zero.
        pc.width = page.width() * std::max(1, pc.column.width) / std::max(1.0, total);
        x += pc.width;
    }

    const auto font = [](int pixels, bool bold) {
        QFont f(kPrintFont);
        f.setPixelSize(pixels);
        f.setBold(bold);
        return f;
    };
    // Titles and page edges keep their size on paper however much the grid shrinks.
    const double shrink = pageWidth / page.width();
    const QFont cellFont = font(12, false), titleFont = font(int(20 / shrink), true),
                edgeFont = font(int(12 / shrink), false);

    p.setFont(cellFont);
    // The painter's font metrics follow its current font, so the cell font is set before the
    // padding and line height are measured.
    const double pad = p.fontMetrics().height() * 0.3;
    const double lineHeight = p.fontMetrics().height() + 2 * pad;
    const ResultModel& model = *grid.model();
    // The height of one row. With wrapping, it is the tallest wrapped cell plus padding, and never
    // less than one line. The cell font must be current when this is called, as it is before the
    // paging loop.
    const auto rowHeight = [&](int row) {
        if (!wrap) return lineHeight;
        double h = lineHeight;
        for (const PrintColumn& pc : columns) {
            const QRectF need = p.boundingRect(QRectF(0, 0, pc.width - 2 * pad, 1e6), cellAlignment(pc.column, true),
                                               printedText(model, row, pc.column));
            h = std::max(h, need.height() + 2 * pad);
        }
        return h;
    };

    p.setFont(edgeFont);
    const double edgeHeight = p.fontMetrics().height() * 1.6;
    p.setFont(titleFont);
    const double titleHeight = p.fontMetrics().height() * 3;  // an empty line, the title, an empty line
    // The body lies between the header band and the footer band, each one edgeHeight tall.
    const double bodyTop = edgeHeight, bodyBottom = page.height() - edgeHeight;
    const QString footer = gridFooterText(options.footerText).trimmed();

    // Pages are laid out first so that every page can say how many there are.
    std::vector<int> pageStarts{0};
    // Heights are kept per row, so the drawing pass uses the same heights that decided the page
    // breaks.
    std::vector<double> heights(size_t(model.rowCount()));
    p.setFont(cellFont);
    // The first page starts below the title and the caption line; later pages start below the
    // caption line only.
    double y = bodyTop + titleHeight + lineHeight;
    for (int row = 0; row < model.rowCount(); ++row) {
        heights[size_t(row)] = rowHeight(row);
        // A row that does not fit starts a new page, unless it is already the first row of its
        // page. A row taller than the page therefore stays where it is and does not make empty
        // pages.
        if (y + heights[size_t(row)] > bodyBottom && row > pageStarts.back()) {
            pageStarts.push_back(row);
            y = bodyTop + lineHeight;
        }
        y += heights[size_t(row)];
    }
    // The footer row needs one more line after the last row. If it does not fit, a start at
    // rowCount adds a last page with only the captions and the footer row. An empty model never
    // adds one.
    if (y + lineHeight > bodyBottom && model.rowCount() > pageStarts.back()) pageStarts.push_back(model.rowCount());
    // There is always at least one page, because pageStarts begins with 0.
    const int pages = int(pageStarts.size());


    for (int pageNo = 0; pageNo < pages; ++pageNo) {
        if (pageNo > 0) printer.newPage();
        p.setPen(Qt::black);
        p.setFont(edgeFont);
        if (!options.headerText.trimmed().isEmpty())
            p.drawText(QRectF(0, 0, page.width(), edgeHeight), int(Qt::AlignLeft | Qt::AlignVCenter),
                       options.headerText);
        const QRectF footerBox(0, page.height() - edgeHeight, page.width(), edgeHeight);
        // The page number is centred and the footer text is right-aligned in the same band.
        p.drawText(footerBox, int(Qt::AlignHCenter | Qt::AlignVCenter),
                   QStringLiteral("第 %1 页 / 共 %2 页").arg(pageNo + 1).arg(pages));
        if (!footer.isEmpty()) p.drawText(footerBox, int(Qt::AlignRight | Qt::AlignVCenter), footer);

        double top = bodyTop;
        if (pageNo == 0) {
            p.setFont(titleFont);
            p.drawText(QRectF(0, top, page.width(), titleHeight), int(Qt::AlignCenter), options.title);
            top += titleHeight;
        }
        p.setFont(cellFont);
        for (const PrintColumn& pc : columns) {
            const QRectF cell(pc.x, top, pc.width, lineHeight);
            p.fillRect(cell, QColor(230, 230, 230));
            p.drawRect(cell);
            p.drawText(cell.adjusted(pad, 0, -pad, 0), int(Qt::AlignCenter), pc.column.caption);
        }
        top += lineHeight;
        // The last page runs to the end of the model; every other page runs to the next page's
        // start.
        const int end = pageNo + 1 < pages ? pageStarts[size_t(pageNo) + 1] : model.rowCount();
        for (int row = pageStarts[size_t(pageNo)]; row < end; ++row) {
            const double h = heights[size_t(row)];
            for (const PrintColumn& pc : columns) {
                const QRectF cell(pc.x, top, pc.width, h);
                p.drawRect(cell);
                QString text = printedText(model, row, pc.column);
                // Without wrapping, the text is cut to the cell's inner width with an ellipsis.
                if (!wrap) text = p.fontMetrics().elidedText(text, Qt::ElideRight, int(pc.width - 2 * pad));
                p.drawText(cell.adjusted(pad, 0, -pad, 0), cellAlignment(pc.column, wrap), text);
            }
            top += h;
        }
        // The footer row, with sums or fixed texts, is drawn only once, under the last row, and
        // never wraps.
        if (pageNo + 1 == pages) {
            for (const PrintColumn& pc : columns) {
                const QRectF cell(pc.x, top, pc.width, lineHeight);
                p.fillRect(cell, QColor(240, 240, 240));
                p.drawRect(cell);
                p.drawText(cell.adjusted(pad, 0, -pad, 0), cellAlignment(pc.column, false),
                           model.footerText(pc.column));
            }
        }
    }
    // Ending the painter finishes the output; the page count goes back to the caller.
    p.end();
    return pages;
}

int printGridToPdf(const DataGrid& grid, const GridPrintOptions& options, const QString& path) {
    const QString partial = path + QStringLiteral(".part");
    int pages = 0;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        chooseOrientation(printer, grid);
        printer.setOutputFileName(partial);
        pages = renderGrid(printer, grid, options);
    }
    // Replacing by rename keeps an earlier file of that name until the new one is whole.
    if (pages == 0 || std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(partial);
        return 0;
    }
    return pages;
}

void PrintGrid(DataGrid* grid, const QString& title, int layoutMode, const QString& footerText,
               const QString& headerText) {
    // This runs before the orientation is chosen and any row is drawn.
    grid->finishLoading();
    QPrinter printer(QPrinter::HighResolution);
    printer.setColorMode(QPrinter::Color);
    chooseOrientation(printer, *grid);
    QPrintPreviewDialog preview(&printer, grid->window());
    preview.setObjectName(QStringLiteral("gridPrintPreview"));
    preview.setWindowTitle(title);
    const GridPrintOptions options{title, layoutMode, footerText, headerText};
    // The preview asks for a repaint whenever its view needs one, for example after an orientation
    // change. The options are captured by reference and live until exec returns, which is as long
    // as the preview lives.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [grid, &options](QPrinter* target) { renderGrid(*target, *grid, options); });
    // The PDF export action is added only when the preview has a toolbar for findChild to find.
    if (auto* bar = preview.findChild<QToolBar*>()) {
        QAction* pdf = bar->addAction(QStringLiteral("导出PDF"));
        pdf->setObjectName(QStringLiteral("actExportPdf"));
        QObject::connect(pdf, &QAction::triggered, &preview, [grid, &options, title] {
            const QString path = messageService().chooseSaveFile(
                QStringLiteral("导出PDF"), QDir::home().filePath(title + QStringLiteral(".pdf")),
                QStringLiteral("PDF 文件 (*.pdf)"));
            // An empty path means the save dialog was cancelled and nothing happens; an export
            // that writes 0 pages shows the error message.
            if (!path.isEmpty() && printGridToPdf(*grid, options, path) == 0)
                ShowMess(QStringLiteral("导出PDF失败，文件“%1”没有写成。请检查该文件夹是否可写、磁盘空间是否足够。")
                             .arg(QDir::toNativeSeparators(path)),
                         3);
        });
    }
    DispFormPos(&preview, 0);
    preview.exec();
}
