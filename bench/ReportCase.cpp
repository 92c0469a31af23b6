// Printing: the main window's trainee list report of every unfinished trainee,
// from the rows its grid holds, to PDF - beside a plain QPainter PDF of the
// same columns and rows straight from a query, run in turns - and its preview
// opened on the first page and moved to the last. The memory the report takes
// (above what the grid holds) is measured for the whole list and for a tenth
// of it: it should not grow with the rows.
#include <malloc.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <thread>

#include "BenchSupport.h"
#include "DataGrid.h"
#include "DeliveredFiles.h"
#include "FrmReportPreview.h"
#include "GridSource.h"
#include "Report.h"
#include "ReportDocument.h"
#include "ReportFloor.h"
#include "ReportPageView.h"
#include "ReportTemplates.h"

namespace {

const QString kWhere = QStringLiteral("F_useFlag = ?");

// The highest resident memory while the work runs, above what was resident before.
class PeakMemory {
public:
    PeakMemory() : before_((malloc_trim(0), residentBytes())), peak_(before_) {
        sampler_ = std::thread([this] {
            while (!done_) {
                peak_ = std::max<qint64>(peak_, residentBytes());
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~PeakMemory() { stop(); }
    double stop() {
        if (sampler_.joinable()) {
            done_ = true;
            sampler_.join();
        }
        return double(std::max<qint64>(peak_, residentBytes()) - before_) / (1024.0 * 1024.0);
    }

private:
    qint64 before_;
    std::atomic<qint64> peak_;
    std::atomic<bool> done_{false};
    std::thread sampler_;
};

bool loadGrid(const BenchContext& ctx, DataGrid& grid, int limit) {
    QStringList columns;
    const QSqlRecord record = ctx.db.record(QStringLiteral("T_employee"));
    for (int i = 0; i < record.count(); ++i)
        if (!ReportSource::isPictureColumn(record.fieldName(i))) columns.append(record.fieldName(i));
    QSqlQuery query(ctx.db);
    query.setForwardOnly(true);
    const bool ok = query.prepare(QStringLiteral("select %1 from T_employee where %2 order by F_code limit ?")
                                      .arg(columns.join(QStringLiteral(", ")), kWhere));
    query.addBindValue(0);
    query.addBindValue(limit);
    if (ok && query.exec() && grid.load(query)) return true;
    fail(query.lastError().text());
    return false;
}

// The list report of the grid's rows, as 当前学员档案列表 renders it.
RenderedReport listReport(const DataGrid& grid) {
    Report list;
    // The delivered template, not a school's edited copy.
    if (!list.loadFromFile(DeliveredFiles::path(QStringLiteral("Qr/")) + ReportTemplates::traineeList + Report::templateExtension()))
        std::exit(fail(QStringLiteral("no delivered trainee list template")));
    list.bind(gridSource(grid, QStringLiteral("frxMain")));
    list.setSchoolName(QStringLiteral("维尔摩驾校"));
    return list.render();
}

// The list report to PDF, as its preview's 导出PDF writes it.
void listReportPdf(const DataGrid& grid, const QString& path) {
    if (!ReportDocument(listReport(grid)).exportPdf(path)) std::exit(fail(QStringLiteral("PDF not written")));
}

// The preview shown with its first page, then its last page shown.
double previewMs(const DataGrid& grid, double* lastPageMs) {
    std::unique_ptr<TfrmReportPreview> preview;
    const double open = millisecondsOf([&] {
        preview = std::make_unique<TfrmReportPreview>(listReport(grid));
        preview->show();
        preview->grab();
    });
    auto* view = preview->findChild<ReportPageView*>(QStringLiteral("pageView"));
    *lastPageMs = millisecondsOf([&] {
        view->setCurrentPage(view->pageCount() - 1);
        view->viewport()->grab();
    });
    return open;
}

}  // namespace

int runReportCase(const BenchContext& ctx) {
    const QString path = ctx.scratchDir + QStringLiteral("/bench-report.pdf");
    const QString floorPath = ctx.scratchDir + QStringLiteral("/bench-floor.pdf");
    DataGrid grid;

    // The memory of the report of a tenth of the rows, then of all of them.
    if (!loadGrid(ctx, grid, -1)) return fail(QStringLiteral("the list did not load"));
    const int rows = grid.rowCount();
    double tenthMb = 0, tenthPreviewMb = 0, lastPageMs = 0;
    {
        DataGrid tenth;
        if (!loadGrid(ctx, tenth, std::max(1, rows / 10))) return fail(QStringLiteral("the list did not load"));
        PeakMemory peak;
        listReportPdf(tenth, path);
        tenthMb = peak.stop();
        PeakMemory previewPeak;
        previewMs(tenth, &lastPageMs);
        tenthPreviewMb = previewPeak.stop();
    }
    PeakMemory previewPeak;
    const double preview = previewMs(grid, &lastPageMs);
    const double previewMb = previewPeak.stop();

    std::vector<double> program, floor, programCpu, floorCpu;
    double peakMb = 0;
    for (int run = 0; run < std::min(ctx.runs, 3); ++run) {
        PeakMemory peak;
        double cpu = threadCpuMs();
        program.push_back(millisecondsOf([&] { listReportPdf(grid, path); }));
        programCpu.push_back(threadCpuMs() - cpu);
        peakMb = std::max(peakMb, peak.stop());
        cpu = threadCpuMs();
        floor.push_back(millisecondsOf([&] {
            if (!writeReportFloor(ctx.db, kWhere, 0, floorPath)) std::exit(fail(QStringLiteral("floor PDF not written")));
        }));
        floorCpu.push_back(threadCpuMs() - cpu);
    }
    report("report.trainee_list_rows", rows, "rows");
    report("report.trainee_list_pdf_ms", median(program), "ms");
    report("report.floor_pdf_ms", median(floor), "ms");
    report("scale.report_vs_floor", median(program) / median(floor), "ratio");
    report("report.cpu_vs_floor", median(programCpu) / median(floorCpu), "ratio");
    report("report.preview_open_ms", preview, "ms");
    report("report.preview_last_page_ms", lastPageMs, "ms");
    const QByteArray tenthRows = QByteArray::number(std::max(1, rows / 10));
    report("report.pdf_peak_mb_at_" + tenthRows, tenthMb, "MB");
    report("report.preview_peak_mb_at_" + tenthRows, tenthPreviewMb, "MB");
    report("report.pdf_peak_mb", peakMb, "MB");
    report("report.preview_peak_mb", previewMb, "MB");
    report("scale.report_peak_mb", std::max(peakMb, previewMb), "MB");
    return 0;
}
