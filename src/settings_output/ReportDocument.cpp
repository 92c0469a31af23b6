/*
 * Turns one rendered report into output: pages painted through ReportPages on a printer or PDF, a
 * streamed HTML file, and a workbook written with libxlsxwriter. Every QTextDocument built here
 * gets the report font, no document margin and each picture registered under its pictureUrl index,
 * so the markup's image references resolve. PDF and workbook files are written beside the target
 * and moved into place only on success; HTML goes through QSaveFile. For the workbook, a long list
 * accepted by ReportTablePages is never laid out whole: a marker row stands for it and the rows
 * are written one by one.
 */
#include "ReportDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <xlsxwriter.h>

#include <functional>

#include "FileReplace.h"
#include "ReportPages.h"
#include "ReportTablePages.h"

namespace {

// Rows of the workbook, told one by one: every table of the report row by row,
// every other paragraph as a row of its own.
void forEachWorkbookRow(QTextDocument& doc, const std::function<void(const QStringList&)>& row) {
    // Only the root frame's direct children are visited, so a table nested inside a cell is read
    // as part of that cell's text.
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            for (int r = 0; r < table->rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    // cellAt gives a merged cell at every position it spans; only its top-left
                    // position carries the text and the others give empty strings, so later
                    // columns keep their places. For a cell spanning columns 1 and 2 of row 0, c =
                    // 2 finds column() 1 and writes "".
                    const bool first = cell.row() == r && cell.column() == c;
                    QTextCursor cursor = cell.firstCursorPosition();
                    // Selecting from the first to the last cursor position takes every paragraph
                    // of the cell; selectedText separates them with U+2029, which becomes a
                    // newline.
                    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    cells << (first ? cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n').trimmed()
                                    : QString());
                }
                row(cells);
            }
        } else if (it.currentBlock().isValid() && !it.currentBlock().text().trimmed().isEmpty()) {
            row(QStringList{it.currentBlock().text().trimmed()});
        }
    }
}

// Stands for the rows of a long list in the text around them while that text is read.
const QString kListRows = QStringLiteral("\uE002");

}  // namespace

ReportDocument::ReportDocument(RenderedReport rendered) : rendered_(std::move(rendered)) {}
ReportDocument::~ReportDocument() = default;

QFont ReportDocument::reportFont() {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPointSizeF(10);
    return font;
}

QPageLayout ReportDocument::pageLayout() const {
    const double m = rendered_.marginMm;
    return QPageLayout(QPageSize(QPageSize::A4),
                       rendered_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(m, m, m, m), QPageLayout::Millimeter);
}

std::unique_ptr<QTextDocument> ReportDocument::htmlDocument(const QString& html) const {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(reportFont());
    // No document margin: the page layout's margins are the only ones.
    doc->setDocumentMargin(0);
    // Pictures are registered before setHtml so the layout finds them; bytes that are no image
    // give a null image.
    for (int i = 0; i < rendered_.pictures.size(); ++i)
        doc->addResource(QTextDocument::ImageResource, QUrl(RenderedReport::pictureUrl(i)),
                         QImage::fromData(rendered_.pictures[i]));
    doc->setHtml(html);
    return doc;
}

std::unique_ptr<QTextDocument> ReportDocument::bodyDocument() const { return htmlDocument(rendered_.bodyHtml()); }

int ReportDocument::paint(QPrinter* printer) const {
    QPainter painter;
    if (!painter.begin(printer)) return 0;
    // The area starts at the origin and has the size of the printer's printable rectangle in
    // device pixels.
    ReportPages pages(*this, printer, QRectF(QPointF(0, 0), printer->pageRect(QPrinter::DevicePixel).size()));
    for (int page = 0; page < pages.count(); ++page) {
        // A new page only between pages, so no blank sheet trails the last one.
        if (page > 0) printer->newPage();
        pages.paint(painter, page);
    }
    painter.end();
    return pages.count();
}

bool ReportDocument::exportPdf(const QString& path) const {
    const QString part = partFilePath(path);
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(part);
        printer.setPageLayout(pageLayout());
        // Zero pages means the painter could not begin on the printer; the part file is removed
        // and nothing appears at the path.
        if (paint(&printer) == 0) {
            QFile::remove(part);
            return false;
        }
    }
    return moveIntoPlace(part, path);
}

// Only pictures whose quoted address occurs in the markup are embedded; the image format is read
// from the bytes and falls back to png when it cannot be told.
QString ReportDocument::withPictures(QString html) const {
    for (int i = 0; i < rendered_.pictures.size(); ++i) {
        const QString url = u'"' + RenderedReport::pictureUrl(i) + u'"';
        if (!html.contains(url)) continue;
        QBuffer buffer(const_cast<QByteArray*>(&rendered_.pictures[i]));
        const QByteArray format = QImageReader(&buffer).format();
        const QString uri = QStringLiteral("data:image/%1;base64,%2")
                                .arg(QString::fromLatin1(format.isEmpty() ? QByteArray("png") : format),
                                     QString::fromLatin1(rendered_.pictures[i].toBase64()));
        html.replace(url, u'"' + uri + u'"');
    }
    return html;
}

bool ReportDocument::exportHtml(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Written a piece at a time: a list of a school's whole history is never one text.
    bool ok = true;
    // After the first failed write the && skips every later write, and commit is then never
    // called, so QSaveFile leaves no file.
    const auto write = [&](const QString& html) { ok = ok && file.write(html.toUtf8()) >= 0; };
    // The file is one page, so the header's and footer's page marks read 1 of 1.
    write(QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                         "<style>body { font-family: 'WenQuanYi Micro Hei'; font-size: 10pt; }</style>"
                         "</head><body>\n") +
          withPictures(RenderedReport::forPage(rendered_.pageHeaderHtml, 1, 1)) + withPictures(rendered_.bodyParts.value(0)));
    // Body parts alternate with row bands: part 0, band 0's rows, part 1, band 1's rows, and so
    // on; value() gives an empty part where none exists.
    for (int band = 0; band < rendered_.bodyRows.size(); ++band) {
        const RenderedRows& rows = *rendered_.bodyRows[band];
        QString batch;
        for (int row = 0; row < rows.count(); ++row) {
            batch += rows.html(row);
            // Rows are gathered until the text passes 65,536 characters and then written;
            // std::exchange leaves the batch empty.
            if (batch.size() > 1 << 16) write(std::exchange(batch, QString()));
        }
        write(batch + withPictures(rendered_.bodyParts.value(band + 1)));
    }
    write(withPictures(RenderedReport::forPage(rendered_.pageFooterHtml, 1, 1)) + QStringLiteral("\n</body></html>\n"));
    return ok && file.commit();
}

bool ReportDocument::exportXlsx(const QString& path) const {
    // A long list is read around its rows, and the rows go to the sheet one by one.
    const bool list = ReportTablePages::create(rendered_) && !rendered_.bodyParts.join(QString()).contains(kListRows);
    // The marker row sits between the text that opens the list's table and the text that closes
    // it, so header rows and surrounding paragraphs are still read by Qt.
    const auto body = list ? htmlDocument(rendered_.bodyParts.first() + QStringLiteral("<tr><td>") + kListRows +
                                          QStringLiteral("</td></tr>") + rendered_.bodyParts.last())
                           : bodyDocument();
    const QString part = partFilePath(path);
    const QByteArray partName = QFile::encodeName(part);
    lxw_workbook* workbook = workbook_new(partName.constData());
    if (!workbook) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    int widest = 0;
    lxw_row_t at = 0;
    const auto write = [&](const QStringList& cells) {
        widest = std::max(widest, int(cells.size()));
        for (int c = 0; c < cells.size(); ++c)
            if (!cells[c].isEmpty()) worksheet_write_string(sheet, at, lxw_col_t(c), cells[c].toUtf8().constData(), nullptr);
        ++at;
    };
    forEachWorkbookRow(*body, [&](const QStringList& cells) {
        // A row whose first cell is the marker is replaced by every row of the list.
        if (!list || cells.value(0) != kListRows) return write(cells);
        const RenderedRows& rows = *rendered_.bodyRows.first();
        QStringList rowCells;
        for (int row = 0; row < rows.count(); ++row) {
            // cells() fills rowCells and returns true for a plain row.
            if (rows.cells(row, &rowCells)) write(rowCells);
            // A row that is not plain is read as Qt reads it.
            else forEachWorkbookRow(*htmlDocument(QStringLiteral("<table>") + rows.html(row) + QStringLiteral("</table>")), write);
        }
    });
    // Columns 0 to widest - 1 get a width of 14; with five cells in the widest row, columns A to
    // E.
    if (widest > 0) worksheet_set_column(sheet, 0, lxw_col_t(widest - 1), 14, nullptr);
    // A failed close removes the part file, leaving nothing at the path.
    if (workbook_close(workbook) != LXW_NO_ERROR) {
        QFile::remove(part);
        return false;
    }
    return moveIntoPlace(part, path);
}
