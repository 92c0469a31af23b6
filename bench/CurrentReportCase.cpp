// The main window's report of one trainee (Action303 当前学员详细报表) with the
// whole history listed: the time until the preview shows, the memory it takes
// and what stays after the preview is closed. The floor is a plain QPainter PDF
// of the same trainee's fields, read by key.
#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QSqlRecord>

#include "BenchSupport.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "FrmMain.h"

namespace {

// Resident memory once the allocator has handed back what nobody holds.
double heldMb() {
    malloc_trim(0);
    return double(residentBytes()) / (1024.0 * 1024.0);
}

double floorPdfMs(const BenchContext& ctx, qint64 id, const QString& path) {
    return millisecondsOf([&] {
        QSqlQuery query(ctx.db);
        query.prepare(QStringLiteral("select * from T_employee where F_ID = ?"));
        query.addBindValue(id);
        if (!query.exec() || !query.next()) std::exit(fail(QStringLiteral("trainee not found by key")));
        QPdfWriter pdf(path);
        QPainter painter(&pdf);
        painter.setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
        const QSqlRecord record = query.record();
        const int line = painter.fontMetrics().height();
        for (int i = 0; i < record.count(); ++i)
            painter.drawText(0, (i + 1) * line, record.fieldName(i) + QStringLiteral("：") + query.value(i).toString());
    });
}

}  // namespace

int runCurrentReportCase(const BenchContext& ctx) {
    const std::unique_ptr<TdmData> dm = openBenchHome(ctx, QStringLiteral("report-home"));
    if (!dm) return 1;
    TFrmMain window(*dm);
    window.SetLimits();
    window.show();
    window.findChild<QCheckBox*>(QStringLiteral("cbIncludeFinished"))->setChecked(true);
    DataGrid* grid = window.traineeGrid();
    grid->setCurrentRow(grid->rowCount() / 2);
    const qint64 id = grid->value(QStringLiteral("F_ID")).toLongLong();
    report("report.current_trainee_listed_rows", grid->rowCount(), "rows");

    const double before = heldMb();
    std::vector<double> open, grown, floor;
    for (int run = 0; run < ctx.runs; ++run) {
        const double start = heldMb();
        open.push_back(millisecondsOf([&] { window.command(QStringLiteral("Action303"))->trigger(); }));
        QWidget* preview = QApplication::activeModalWidget();
        if (!preview) return fail(QStringLiteral("no preview opened"));
        grown.push_back(heldMb() - start);
        preview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Includes what the first preview loads once (fonts, the print preview's own parts).
    const double kept = heldMb() - before;
    for (int run = 0; run < ctx.runs; ++run)
        floor.push_back(floorPdfMs(ctx, id, ctx.scratchDir + QStringLiteral("/bench-current-floor.pdf")));
    report("report.current_trainee_preview_ms", median(open), "ms");
    report("report.current_trainee_preview_grown_mb", median(grown), "MB");
    report("report.current_trainee_kept_after_close_mb", kept, "MB");
    report("floor.current_trainee_pdf_ms", median(floor), "ms");
    report("report.current_trainee_vs_floor", median(open) / std::max(0.001, median(floor)), "ratio");
    return 0;
}
