#pragma once

#include <QRectF>
#include <memory>

class QPaintDevice;
class QPainter;
class QTextDocument;
class ReportDocument;
class ReportTablePages;

// A report laid out on the pages of one paint device (a printer, a PDF, the
// preview's paper): the page count at once, each page painted when it is
// asked for, so that neither a printout nor a preview of thousands of pages
// holds more than the page at hand.
class ReportPages {
public:
    // `area` is the printable part of a page in the device's units.
    ReportPages(const ReportDocument& document, QPaintDevice* device, const QRectF& area);
    ~ReportPages();
    ReportPages(const ReportPages&) = delete;
    ReportPages& operator=(const ReportPages&) = delete;

    int count() const { return pages_; }
    const QRectF& area() const { return area_; }
    // Paints one page (0-based) with its header and footer at the area's place.
    void paint(QPainter& painter, int page);

private:
    class Band;

    QRectF area_;
    std::unique_ptr<Band> header_, footer_;
    double headerHeight_ = 0, bodyHeight_ = 0;
    std::unique_ptr<ReportTablePages> list_;    // a long list, paged row by row
    std::unique_ptr<QTextDocument> body_;       // anything else, paged by Qt
    int pages_ = 0;
};
