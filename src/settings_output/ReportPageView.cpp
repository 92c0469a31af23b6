/*
 * A scroll area showing ReportPages laid out for the printer's printable rectangle, painting only
 * the pages that meet the exposed area, each scaled from printer units to view pixels. Pages stand
 * in a grid of columns() across, kGap apart and centred when narrower than the view; the scroll
 * bar ranges cover the whole grid. Zoom and spread changes go through reshow, which keeps the page
 * in sight. currentPageChanged is emitted only when the page differs from lastReportedPage_. The
 * document and printer are held by reference and pointer, so both must outlive the view.
 */
#include "ReportPageView.h"

#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "ReportDocument.h"
#include "ReportPages.h"

namespace {

// Grey between the pages, in view pixels.
constexpr int kGap = 12;

}  // namespace

ReportPageView::ReportPageView(const ReportDocument& document, QPrinter* printer, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document), printer_(printer) {
    setObjectName(QStringLiteral("pageView"));
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    // Lays out at once, so pages_ is set before any paint.
    relayout();
}

ReportPageView::~ReportPageView() = default;

void ReportPageView::relayout() {
    // A long list takes a few seconds to lay out; the office sees it is busy.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const double dpi = printer_->resolution();
    // The old layout is freed before the new one is built, so two layouts of a long list are never
    // held together.
    pages_.reset();
    pages_ = std::make_unique<ReportPages>(document_, printer_, printer_->pageLayout().paintRectPixels(int(dpi)));
    QApplication::restoreOverrideCursor();
    // -1 makes the page be reported after a relayout even when its number is unchanged.
    lastReportedPage_ = -1;
    updateScrollBars();
    viewport()->update();
    Q_EMIT pagesChanged(pageCount());
    reportCurrentPage();
}

int ReportPageView::pageCount() const { return pages_ ? pages_->count() : 0; }

QSizeF ReportPageView::pageSize() const {
    // The sheet is drawn at full page size, margins included; ReportPages places its area at the
    // printable rectangle's offset within it.
    return printer_->pageLayout().fullRectPixels(printer_->resolution()).size();
}

int ReportPageView::columns() const {
    if (spread_ == Spread::Single) return 1;
    if (spread_ == Spread::Facing) return 2;
    const double width = pageSize().width() * scale() + kGap;
    // As many pages as fit: with a 1000-pixel view and pages 400 pixels wide, (1000 - 12) / 412
    // gives 2.
    return std::max(1, int((viewport()->width() - kGap) / width));
}

double ReportPageView::zoomFactor() const {
    if (zoomMode_ == ZoomMode::Custom) return zoom_;
    // The page at 100 % in view pixels; the fit leaves the gaps around the pages.
    const double ratio = double(logicalDpiX()) / printer_->resolution();
    const QSizeF page = pageSize() * ratio;
    const int across = spread_ == Spread::Facing ? 2 : 1;
    // Fit width, single page: an 800-pixel view and a page 595 pixels wide give (800 - 24) / 595,
    // about 1.30.
    const double width = (viewport()->width() - kGap * (across + 1)) / (page.width() * across);
    if (zoomMode_ == ZoomMode::FitWidth) return std::max(0.05, width);
    return std::max(0.05, std::min(width, (viewport()->height() - 2.0 * kGap) / page.height()));
}

// At zoom 1 on a 96 dpi screen and a 1200 dpi printer, 0.08.
double ReportPageView::scale() const { return zoomFactor() * logicalDpiX() / printer_->resolution(); }

void ReportPageView::reshow(const std::function<void()>& change) {
    // Read before the change, since the current page depends on the scale and columns the change
    // alters.
    const int page = currentPage();
    change();
    updateScrollBars();
    setCurrentPage(page);
    viewport()->update();
}

void ReportPageView::setZoomMode(ZoomMode mode) {
    reshow([&] { zoomMode_ = mode; });
    Q_EMIT zoomChanged(zoomFactor());
}

void ReportPageView::setZoomFactor(double factor) {
    reshow([&] {
        zoomMode_ = ZoomMode::Custom;
        zoom_ = std::clamp(factor, 0.05, 8.0);
    });
    Q_EMIT zoomChanged(zoom_);
}

void ReportPageView::setSpread(Spread spread) {
    reshow([&] { spread_ = spread; });
}

QRectF ReportPageView::pageRect(int page) const {
    const QSizeF size = pageSize() * scale();
    const int across = columns();
    const double width = across * (size.width() + kGap) + kGap;
    // Pages narrower than the view stand in its middle.
    const double left = std::max(0.0, (viewport()->width() - width) / 2) - horizontalScrollBar()->value();
    return QRectF(left + kGap + (page % across) * (size.width() + kGap),
                  kGap + (page / across) * (size.height() + kGap) - verticalScrollBar()->value(), size.width(),
                  size.height());
}

void ReportPageView::updateScrollBars() {
    const QSizeF size = pageSize() * scale();
    const int across = columns();
    // Rounds up: 5 pages 2 across make 3 rows.
    const int rows = (pageCount() + across - 1) / across;
    const double width = across * (size.width() + kGap) + kGap;
    const double height = rows * (size.height() + kGap) + kGap;
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(width)) - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(height)) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(20, int(size.height() / 20)));
}

int ReportPageView::currentPage() const {
    if (pageCount() == 0) return 0;
    const double rowHeight = pageSize().height() * scale() + kGap;
    // The page row across the middle of the view.
    const int row = int((verticalScrollBar()->value() + viewport()->height() / 2.0 - kGap / 2.0) / rowHeight);
    return std::clamp(row * columns(), 0, pageCount() - 1);
}

void ReportPageView::setCurrentPage(int page) {
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    const double rowHeight = pageSize().height() * scale() + kGap;
    // Puts the page's row at the top with its gap above; setValue only reports through
    // scrollContentsBy when the value moves, hence the report below.
    verticalScrollBar()->setValue(int((page / columns()) * rowHeight));
    reportCurrentPage();
}

void ReportPageView::reportCurrentPage() {
    if (const int page = currentPage(); page != lastReportedPage_) {
        lastReportedPage_ = page;
        Q_EMIT currentPageChanged(page);
    }
}

void ReportPageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double s = scale();
    const int across = columns();
    const double rowHeight = pageSize().height() * s + kGap;
    // Starts at the first row reaching into view; the loop stops at the first page below the
    // exposed area.
    const int firstRow = std::max(0, int((verticalScrollBar()->value() - kGap) / rowHeight));
    for (int page = firstRow * across; page < pageCount(); ++page) {
        const QRectF rect = pageRect(page);
        if (rect.top() > event->rect().bottom()) break;
        if (!rect.intersects(event->rect())) continue;
        painter.fillRect(rect.translated(3, 3), palette().shadow());
        painter.fillRect(rect, Qt::white);
        painter.save();
        // Clipped so a page's content never spills into the gap.
        painter.setClipRect(rect);
        painter.translate(rect.topLeft());
        // ReportPages paints in printer units; this scale maps them to view pixels.
        painter.scale(s, s);
        pages_->paint(painter, page);
        painter.restore();
    }
}

void ReportPageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    // The fit modes follow the viewport's size, so their factor changes with it.
    if (zoomMode_ != ZoomMode::Custom) Q_EMIT zoomChanged(zoomFactor());
}

void ReportPageView::scrollContentsBy(int, int) {
    // pageRect reads the scroll bars, so the whole viewport is repainted rather than scrolled.
    viewport()->update();
    reportCurrentPage();
}

void ReportPageView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Ctrl and the wheel zoom, as in the standard preview.
    setZoomFactor(zoomFactor() * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
    event->accept();
}
