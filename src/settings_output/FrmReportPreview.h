#pragma once

#include <QDialog>
#include <QPrinter>

#include "ReportDocument.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;
class ReportPageView;

// The report preview: the pages at 100 %, zoom, paging, page setup and print
// as in the standard preview, plus export to PDF, HTML and Excel. Pages are
// painted when they come into sight, so a list of any length previews in the
// memory of a few pages.
class TfrmReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReportPreview(RenderedReport rendered, QWidget* parent = nullptr);
    ~TfrmReportPreview() override;

    const ReportDocument& document() const { return document_; }
    QPrinter* printer() { return &printer_; }
    // Pages of the preview's layout.
    int pageCount() const;

private:
    enum class Format { Pdf, Html, Xlsx };
    QAction* toolAction(QToolBar* bar, const char* name, const QString& text, const char* icon);
    void addZoomTools(QToolBar* bar);
    void addOrientationTools(QToolBar* bar);
    void addPageTools(QToolBar* bar);
    void addSpreadTools(QToolBar* bar);
    QAction* addExport(const QString& objectName, const QString& text, Format format);
    void exportTo(Format format);
    void setOrientation(QPageLayout::Orientation orientation);
    void pageSetup();
    void print();
    void showZoom(double factor);
    void showPage(int page);
    void showPageCount(int count);

    ReportDocument document_;
    QPrinter printer_;
    ReportPageView* view_ = nullptr;
    QAction* fitWidth_ = nullptr;
    QAction* fitPage_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QLineEdit* page_ = nullptr;
    QLabel* pages_ = nullptr;
};
