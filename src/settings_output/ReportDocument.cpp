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

#include "FileReplace.h"
#include "ReportPages.h"

namespace {

// Rows of the workbook: every table of the report row by row, every other
// paragraph as a row of its own.
QList<QStringList> workbookRows(QTextDocument& doc) {
    QList<QStringList> rows;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            for (int r = 0; r < table->rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    const bool first = cell.row() == r && cell.column() == c;
                    QTextCursor cursor = cell.firstCursorPosition();
                    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    cells << (first ? cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n').trimmed()
                                    : QString());
                }
                rows << cells;
            }
        } else if (it.currentBlock().isValid() && !it.currentBlock().text().trimmed().isEmpty()) {
            rows << QStringList{it.currentBlock().text().trimmed()};
        }
    }
    return rows;
}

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
    doc->setDocumentMargin(0);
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
    ReportPages pages(*this, printer, QRectF(QPointF(0, 0), printer->pageRect(QPrinter::DevicePixel).size()));
    for (int page = 0; page < pages.count(); ++page) {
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
        if (paint(&printer) == 0) {
            QFile::remove(part);
            return false;
        }
    }
    return moveIntoPlace(part, path);
}

QString ReportDocument::standaloneHtml() const {
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                                  "<style>body { font-family: 'WenQuanYi Micro Hei'; font-size: 10pt; }</style>"
                                  "</head><body>\n") +
                   RenderedReport::forPage(rendered_.pageHeaderHtml, 1, 1) + rendered_.bodyHtml() +
                   RenderedReport::forPage(rendered_.pageFooterHtml, 1, 1) + QStringLiteral("\n</body></html>\n");
    for (int i = 0; i < rendered_.pictures.size(); ++i) {
        QBuffer buffer(const_cast<QByteArray*>(&rendered_.pictures[i]));
        const QByteArray format = QImageReader(&buffer).format();
        const QString uri = QStringLiteral("data:image/%1;base64,%2")
                                .arg(QString::fromLatin1(format.isEmpty() ? QByteArray("png") : format),
                                     QString::fromLatin1(rendered_.pictures[i].toBase64()));
        html.replace(u'"' + RenderedReport::pictureUrl(i) + u'"', u'"' + uri + u'"');
    }
    return html;
}

bool ReportDocument::exportHtml(const QString& path) const {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(standaloneHtml().toUtf8()) >= 0 && file.commit();
}

bool ReportDocument::exportXlsx(const QString& path) const {
    auto body = bodyDocument();
    const QList<QStringList> rows = workbookRows(*body);
    const QString part = partFilePath(path);
    const QByteArray partName = QFile::encodeName(part);
    lxw_workbook* workbook = workbook_new(partName.constData());
    if (!workbook) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    int widest = 0;
    for (int r = 0; r < rows.size(); ++r) {
        widest = std::max(widest, int(rows[r].size()));
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows[r][c].toUtf8().constData(), nullptr);
    }
    if (widest > 0) worksheet_set_column(sheet, 0, lxw_col_t(widest - 1), 14, nullptr);
    if (workbook_close(workbook) != LXW_NO_ERROR) {
        QFile::remove(part);
        return false;
    }
    return moveIntoPlace(part, path);
}
