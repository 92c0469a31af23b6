/*
 * Prints the chart by painting its view onto a printer: previewChart opens a preview whose page
 * requests renderChart answers, so the preview and the printed page come from the same drawing.
 */
#include "ChartPrint.h"

#include <QChartView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "DispFormPos.h"

int renderChart(QPrinter& printer, QChartView* view) {
    QPainter painter;
    // A printer that cannot begin painting yields 0 pages.
    if (!painter.begin(&printer)) return 0;
    // The painter's origin is the printable area's corner.
    const QRect page(QPoint(), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    view->render(&painter, page, view->viewport()->rect(), Qt::KeepAspectRatio);
    painter.end();
    return 1;
}

void previewChart(QChartView* view, const QString& title) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setColorMode(QPrinter::Color);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, view->window());
    preview.setObjectName(QStringLiteral("chartPrintPreview"));
    preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [view](QPrinter* target) { renderChart(*target, view); });
    DispFormPos(&preview, 0);
    preview.exec();
}
