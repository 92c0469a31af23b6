#pragma once

#include <QAbstractScrollArea>
#include <functional>
#include <memory>

class QPrinter;
class ReportDocument;
class ReportPages;

// The preview's pages: a report laid out for the preview's printer, and only
// the pages in sight painted, when they come into sight. A list of a school's
// whole history runs to thousands of pages; none of them is kept as a picture.
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { Custom, FitWidth, FitPage };
    // How many pages stand side by side: one, two facing ones, or as many as fit.
    enum class Spread { Single, Facing, All };

    ReportPageView(const ReportDocument& document, QPrinter* printer, QWidget* parent = nullptr);
    ~ReportPageView() override;

    // Lays the report out again for the printer's page (after a page setup).
    void relayout();
    int pageCount() const;

    ZoomMode zoomMode() const { return zoomMode_; }
    void setZoomMode(ZoomMode mode);
    // 1.0 shows a page at its printed size.
    double zoomFactor() const;
    void setZoomFactor(double factor);
    Spread spread() const { return spread_; }
    void setSpread(Spread spread);

    // 0-based: the first page in sight; going to a page brings it to the top.
    int currentPage() const;
    void setCurrentPage(int page);

Q_SIGNALS:
    void currentPageChanged(int page);
    void zoomChanged(double factor);
    void pagesChanged(int count);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QSizeF pageSize() const;  // in the printer's units
    int columns() const;
    double scale() const;     // printer units to view pixels
    QRectF pageRect(int page) const;
    void updateScrollBars();
    // Changes how the pages are shown, keeping the page in sight where it was.
    void reshow(const std::function<void()>& change);
    void reportCurrentPage();

    const ReportDocument& document_;
    QPrinter* printer_;
    std::unique_ptr<ReportPages> pages_;
    ZoomMode zoomMode_ = ZoomMode::Custom;
    Spread spread_ = Spread::Single;
    double zoom_ = 1.0;
    int lastReportedPage_ = -1;
};
