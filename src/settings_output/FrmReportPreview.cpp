/*
 * Runs the report preview dialog: a toolbar wrapped around a ReportPageView, which shows the
 * rendered document through the dialog's own printer. The constructor gives the printer the
 * document's page layout before it builds the view. The add*Tools methods then create actions that
 * drive the view, and the view's zoomChanged, currentPageChanged and pagesChanged signals flow
 * back into showZoom, showPage and showPageCount. Those keep the zoom box, page field and
 * page-count label in step with the view. Orientation, page setup and print change the printer and
 * then call relayout so the view lays the pages out again. Export writes straight from the
 * document to a file chosen through the message service.
 */
#include "FrmReportPreview.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QToolBar>
#include <QVBoxLayout>
#include <tuple>

#include "DispFormPos.h"
#include "MessageService.h"
#include "ReportPageView.h"

namespace {

// The standard preview's pictures, shipped inside Qt's print support.
QIcon previewIcon(const char* name) {
    // Both the 24- and 32-pixel files are tried, and whichever exist are added; if neither exists
    // the result is an empty icon rather than an error.
    QIcon icon;
    const QString base = QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/") + QLatin1String(name);
    for (const char* size : {"-24.png", "-32.png"})
        if (QFile::exists(base + QLatin1String(size))) icon.addFile(base + QLatin1String(size));
    return icon;
}

}  // namespace

TfrmReportPreview::TfrmReportPreview(RenderedReport rendered, QWidget* parent)
    : QDialog(parent), document_(std::move(rendered)) {
    setObjectName(QStringLiteral("TfrmReportPreview"));
    setWindowTitle(QStringLiteral("报表预览"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // Must run before the view and the orientation buttons are made: the view lays out pages on
    // printer_, and addOrientationTools checks the button that matches printer_'s orientation.
    printer_.setPageLayout(document_.pageLayout());

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("previewToolBar"));
    // The view has to exist before the tool methods run, because addSpreadTools reads
    // view_->spread() at once and every action's lambda calls view_.
    view_ = new ReportPageView(document_, &printer_, this);
    addZoomTools(bar);
    bar->addSeparator();
    addOrientationTools(bar);
    bar->addSeparator();
    addPageTools(bar);
    bar->addSeparator();
    addSpreadTools(bar);
    bar->addSeparator();
    connect(toolAction(bar, "actPageSetup", QStringLiteral("打印设置"), "page-setup"), &QAction::triggered, this,
            [this] { pageSetup(); });
    connect(toolAction(bar, "actPrint", QStringLiteral("打印"), "printer"), &QAction::triggered, this, [this] { print(); });
    bar->addSeparator();
    bar->addAction(addExport(QStringLiteral("actExportPdf"), QStringLiteral("导出PDF"), Format::Pdf));
    bar->addAction(addExport(QStringLiteral("actExportHtml"), QStringLiteral("导出HTML"), Format::Html));
    bar->addAction(addExport(QStringLiteral("actExportXlsx"), QStringLiteral("导出Excel"), Format::Xlsx));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(view_, 1);

    connect(view_, &ReportPageView::zoomChanged, this, &TfrmReportPreview::showZoom);
    connect(view_, &ReportPageView::currentPageChanged, this, &TfrmReportPreview::showPage);
    connect(view_, &ReportPageView::pagesChanged, this, &TfrmReportPreview::showPageCount);
    // The signals above only report later changes, so these calls fill the page label, validator,
    // page field and zoom text for the starting state.
    showPageCount(view_->pageCount());
    showZoom(view_->zoomFactor());
    DispFormPos(this, 0);
}

void TfrmReportPreview::addZoomTools(QToolBar* bar) {
    auto* fitGroup = new QActionGroup(this);
    // ExclusiveOptional lets both fit buttons be unchecked, which is the state after a typed or
    // stepped zoom; a plain exclusive group would always keep one of them checked.
    fitGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    fitWidth_ = toolAction(bar, "actFitWidth", QStringLiteral("适应宽度"), "zoom-fit-width");
    fitPage_ = toolAction(bar, "actFitPage", QStringLiteral("适应页面"), "zoom-fit-page");
    for (const auto& [fit, mode] : {std::pair{fitWidth_, ReportPageView::ZoomMode::FitWidth},
                                    std::pair{fitPage_, ReportPageView::ZoomMode::FitPage}}) {
        fit->setCheckable(true);
        fitGroup->addAction(fit);
        connect(fit, &QAction::triggered, this,
                [this, mode](bool on) { view_->setZoomMode(on ? mode : ReportPageView::ZoomMode::Custom); });
    }
    zoom_ = new QComboBox(bar);
    zoom_->setObjectName(QStringLiteral("cbbZoom"));
    zoom_->setEditable(true);
    zoom_->setMinimumContentsLength(7);
    for (const char* level : {"12.5%", "25%", "50%", "75%", "100%", "125%", "150%", "200%", "400%", "800%"})
        zoom_->addItem(QLatin1String(level));
    bar->addWidget(zoom_);
    const auto typedZoom = [this] {
        bool ok = false;
        // Example: "150%" loses its percent sign, becomes 150 and is applied as factor 1.5. Text
        // such as "abc", "0" or "-20" fails the check, and the box is reset to the view's current
        // zoom.
        const double percent = zoom_->currentText().remove(u'%').trimmed().toDouble(&ok);
        if (!ok || percent <= 0) return showZoom(view_->zoomFactor());
        view_->setZoomFactor(percent / 100);
    };
    // Picking a level from the list and finishing typed text both go through typedZoom.
    connect(zoom_, &QComboBox::textActivated, this, typedZoom);
    connect(zoom_->lineEdit(), &QLineEdit::editingFinished, this, typedZoom);
    connect(toolAction(bar, "actZoomOut", QStringLiteral("缩小"), "zoom-out"), &QAction::triggered, this,
            [this] { view_->setZoomFactor(view_->zoomFactor() / 1.25); });
    connect(toolAction(bar, "actZoomIn", QStringLiteral("放大"), "zoom-in"), &QAction::triggered, this,
            [this] { view_->setZoomFactor(view_->zoomFactor() * 1.25); });
}

void TfrmReportPreview::addOrientationTools(QToolBar* bar) {
    auto* group = new QActionGroup(this);
    for (const auto& [name, text, icon, orientation] :
         {std::tuple{"actPortrait", QStringLiteral("纵向"), "layout-portrait", QPageLayout::Portrait},
          std::tuple{"actLandscape", QStringLiteral("横向"), "layout-landscape", QPageLayout::Landscape}}) {
        QAction* action = toolAction(bar, name, text, icon);
        action->setCheckable(true);
        // Checks the button that matches the printer's current orientation; the group is
        // exclusive, so the other one stays unchecked.
        action->setChecked(printer_.pageLayout().orientation() == orientation);
        group->addAction(action);
        // setOrientation returns early when the orientation is unchanged, so clicking the button
        // that is already checked does not relayout.
        connect(action, &QAction::triggered, this, [this, o = orientation] { setOrientation(o); });
    }
}

void TfrmReportPreview::addPageTools(QToolBar* bar) {
    connect(toolAction(bar, "actFirstPage", QStringLiteral("第一页"), "go-first"), &QAction::triggered, this,
            [this] { view_->setCurrentPage(0); });
    connect(toolAction(bar, "actPriorPage", QStringLiteral("上一页"), "go-previous"), &QAction::triggered, this,
            [this] { view_->setCurrentPage(view_->currentPage() - 1); });
    page_ = new QLineEdit(bar);
    page_->setObjectName(QStringLiteral("edtPage"));
    page_->setAlignment(Qt::AlignRight);
    // Wide enough for about seven digits.
    page_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    bar->addWidget(page_);
    pages_ = new QLabel(bar);
    pages_->setObjectName(QStringLiteral("lblPages"));
    bar->addWidget(pages_);
    // The field shows one-based numbers, so typing 5 asks for view page 4; the validator set in
    // showPageCount limits the input to 1 through the page count.
    connect(page_, &QLineEdit::editingFinished, this, [this] { view_->setCurrentPage(page_->text().toInt() - 1); });
    connect(toolAction(bar, "actNextPage", QStringLiteral("下一页"), "go-next"), &QAction::triggered, this,
            [this] { view_->setCurrentPage(view_->currentPage() + 1); });
    connect(toolAction(bar, "actLastPage", QStringLiteral("最后一页"), "go-last"), &QAction::triggered, this,
            [this] { view_->setCurrentPage(view_->pageCount() - 1); });
}

void TfrmReportPreview::addSpreadTools(QToolBar* bar) {
    auto* group = new QActionGroup(this);
    for (const auto& [name, text, icon, spread] :
         {std::tuple{"actSinglePage", QStringLiteral("单页显示"), "view-pages-single", ReportPageView::Spread::Single},
          std::tuple{"actFacingPages", QStringLiteral("对页显示"), "view-pages-facing", ReportPageView::Spread::Facing},
          std::tuple{"actAllPages", QStringLiteral("显示全部页面概览"), "view-pages-overview", ReportPageView::Spread::All}}) {
        QAction* action = toolAction(bar, name, text, icon);
        action->setCheckable(true);
        // The button that matches the view's spread at start-up begins checked.
        action->setChecked(spread == view_->spread());
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, s = spread] {
            view_->setSpread(s);
            // An overview shows many pages small.
            if (s == ReportPageView::Spread::All && view_->zoomFactor() > 0.3) view_->setZoomFactor(0.25);
        });
    }
}

TfrmReportPreview::~TfrmReportPreview() = default;

int TfrmReportPreview::pageCount() const { return view_->pageCount(); }

// The tooltip repeats the text, and the object name lets the action be found by name.
QAction* TfrmReportPreview::toolAction(QToolBar* bar, const char* name, const QString& text, const char* icon) {
    QAction* action = bar->addAction(previewIcon(icon), text);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(text);
    return action;
}

// Export actions get no icon; the constructor adds them to the toolbar after the print actions.
QAction* TfrmReportPreview::addExport(const QString& objectName, const QString& text, Format format) {
    auto* action = new QAction(text, this);
    action->setObjectName(objectName);
    connect(action, &QAction::triggered, this, [this, format] { exportTo(format); });
    return action;
}

void TfrmReportPreview::showZoom(double factor) {
    // Example: factor 1.25 shows as "125.0%". The fit buttons are re-checked from the view's mode,
    // so a typed or stepped zoom clears them and a fit mode shows as checked.
    zoom_->setEditText(QString::number(factor * 100, 'f', 1) + u'%');
    fitWidth_->setChecked(view_->zoomMode() == ReportPageView::ZoomMode::FitWidth);
    fitPage_->setChecked(view_->zoomMode() == ReportPageView::ZoomMode::FitPage);
}

void TfrmReportPreview::showPage(int page) { page_->setText(QString::number(page + 1)); }

void TfrmReportPreview::showPageCount(int count) {
    pages_->setText(QStringLiteral(" / %1 ").arg(count));
    // The old validator is deleted before the new one is set, so validators parented to page_ do
    // not pile up each time the page count changes.
    delete page_->validator();
    // std::max keeps the range valid for a document with no pages: a count of 0 gives 1..1.
    page_->setValidator(new QIntValidator(1, std::max(1, count), page_));
    // The current page may have moved when the page count changed, so the page field is refreshed
    // too.
    showPage(view_->currentPage());
}

void TfrmReportPreview::setOrientation(QPageLayout::Orientation orientation) {
    if (printer_.pageLayout().orientation() == orientation) return;
    printer_.setPageOrientation(orientation);
    view_->relayout();
}

void TfrmReportPreview::pageSetup() {
    QPageSetupDialog dialog(&printer_, this);
    // The view is laid out again only when the new setup is accepted.
    if (dialog.exec() == QDialog::Accepted) view_->relayout();
}

void TfrmReportPreview::print() {
    QPrintDialog dialog(&printer_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The whole document is painted onto the printer with the settings chosen in the dialog.
    document_.paint(&printer_);
    // The print dialog may have changed the paper.
    view_->relayout();
}

void TfrmReportPreview::exportTo(Format format) {
    static const struct {
        const char* suffix;
        const char* filter;
    } kinds[] = {{".pdf", "PDF 文件 (*.pdf)"}, {".html", "HTML 文件 (*.html *.htm)"}, {".xlsx", "Excel 文件 (*.xlsx)"}};
    // kinds is indexed by Format's order (Pdf, Html, Xlsx), so any new Format needs a row at the
    // same position here.
    const auto& kind = kinds[int(format)];
    const QString suffix = QString::fromLatin1(kind.suffix);
    QString path = messageService().chooseSaveFile(QStringLiteral("导出报表"), QDir::homePath() + QStringLiteral("/报表") + suffix,
                                                   QString::fromUtf8(kind.filter));
    if (path.isEmpty()) return;
    // Example: "a" becomes "a.pdf", "a.PDF" is kept as it is, and for HTML a name ending in a
    // lowercase ".htm" is kept as well.
    if (!path.endsWith(suffix, Qt::CaseInsensitive) && !(format == Format::Html && path.endsWith(u".htm")))
        path += suffix;
    const bool ok = format == Format::Pdf    ? document_.exportPdf(path)
                    : format == Format::Html ? document_.exportHtml(path)
                                             : document_.exportXlsx(path);
    // Both success and failure are reported with the final path, including any suffix added above.
    ShowMess(ok ? QStringLiteral("报表已导出到：%1").arg(path) : QStringLiteral("报表导出失败：%1").arg(path),
             ok ? MessageService::Information : MessageService::Error);
}
