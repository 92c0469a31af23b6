// The shared grid: loading, sorting and exporting the whole trainee list.
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "BenchSupport.h"
#include "DataGrid.h"
#include "ExportFloor.h"
#include "GridExport.h"

namespace {

// The main trainee list's statement: every column but the photo, by file number.
QString traineeQuery(QSqlDatabase db) {
    QStringList columns;
    const QSqlRecord record = db.record(QStringLiteral("T_employee"));
    // The photo column F_empImage is dropped (in any case); the rest keep the table's column
    // order.
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i).compare(QLatin1String("F_empImage"), Qt::CaseInsensitive) != 0)
            columns.append(record.fieldName(i));
    return QStringLiteral("select %1 from T_employee order by F_code").arg(columns.join(QStringLiteral(", ")));
}

// The main list's columns as the delivered layout describes them (titles,
// widths, the money columns' number format).
GridColumns mainListColumns(QSqlDatabase db) {
    GridColumns columns;
    QSqlQuery q(db);
    // The delivered layout's rows in F_Order. The exec result is not checked: a failed query gives
    // an empty list, and the caller then keeps the grid's own columns.
    q.exec(QStringLiteral("select F_FieldName, F_Caption, F_Width, F_DisplayFormat from cfg_Grid "
                          "where F_name = 'DovOrerMain' order by F_Order"));
    while (q.next()) {
        GridColumn c = GridColumn::forField(q.value(0).toString(), q.value(1).toString(), q.value(2).toInt());
        c.displayFormat = q.value(3).toString();
        columns.append(c);
    }
    return columns;
}

}  // namespace

int runGridCase(const BenchContext& ctx) {
    const QString sql = traineeQuery(ctx.db);
    DataGrid grid;
    std::vector<double> load, sortText, sortDate, exportMs, floorMs, shell;
    qint64 before = residentBytes(), after = 0;
    for (int run = 0; run < ctx.runs; ++run) {
        // Each run loads into an emptied grid.
        grid.close();
        // The first run measures resident memory after closing and again after the load; that
        // growth over the rows gives grid.rss_bytes_per_row.
        if (run == 0) before = residentBytes();
        load.push_back(millisecondsOf([&] {
            QSqlQuery query(ctx.db);
            // Forward-only, so the driver steps through rows without caching them.
            query.setForwardOnly(true);
            if (!query.exec(sql)) std::exit(fail(query.lastError().text()));
            grid.load(query);
        }));
        if (run == 0) after = residentBytes();
        // Both sorts run on the freshly loaded grid each time: text ascending, then a date
        // descending.
        sortText.push_back(millisecondsOf([&] { grid.setSortText(QStringLiteral("F_name ASC")); }));
        sortDate.push_back(millisecondsOf([&] { grid.setSortText(QStringLiteral("F_BMdate DESC")); }));
    }
    const int rows = grid.rowCount();
    // The export of the whole list in the main list's layout, taking turns with its floor.
    grid.setSortText(QString());
    if (const GridColumns columns = mainListColumns(ctx.db); !columns.isEmpty()) grid.setColumns(columns);
    const QString sheet = QStringLiteral("学员档案记录列表");
    // At most three export runs, each followed by its floor, so the two take turns.
    for (int run = 0; run < std::min(ctx.runs, 3); ++run) {
        const QString path = ctx.scratchDir + QStringLiteral("/bench.xlsx");
        QString error;
        exportMs.push_back(millisecondsOf([&] {
            if (!writeGridWorkbook(*grid.model(), grid.columns(), sheet, path, &error)) std::exit(fail(error));
        }));
        const QString floorPath = ctx.scratchDir + QStringLiteral("/floor.xlsx");
        floorMs.push_back(millisecondsOf([&] {
            if (!writeExportFloor(ctx.dbPath, sql, grid.columns(), sheet, floorPath))
                std::exit(fail(QStringLiteral("the floor's workbook was not written")));
        }));
        // File sizes come from the first run only, before the files are removed.
        if (run == 0) {
            report("export.xlsx_bytes", double(QFileInfo(path).size()), "bytes");
            report("export.floor_xlsx_bytes", double(QFileInfo(floorPath).size()), "bytes");
        }
        QFile::remove(path);
        QFile::remove(floorPath);
    }
    // The shell runs the same statement, with its output thrown away.
    for (int run = 0; run < ctx.runs; ++run) shell.push_back(sqliteShellMs(ctx, sql));

    report("grid.rows", rows, "rows");
    report("grid.columns", grid.model()->fieldCount(), "columns");
    report("grid.load_ms", median(load), "ms");
    report("grid.sort_text_ms", median(sortText), "ms");
    report("grid.sort_date_ms", median(sortDate), "ms");
    report("grid.export_xlsx_ms", median(exportMs), "ms");
    report("export.floor_ms", median(floorMs), "ms");
    report("scale.export_vs_floor", median(exportMs) / median(floorMs), "ratio");
    // Both per-row figures give 0 for an empty list instead of dividing by zero.
    report("grid.model_bytes_per_row", rows ? double(grid.model()->memoryBytes()) / rows : 0, "bytes");
    report("grid.rss_bytes_per_row", rows ? double(after - before) / rows : 0, "bytes");
    report("sqlite3.query_ms", median(shell), "ms");
    // The ratio is 0 when the shell's median is 0.
    report("grid.load_vs_sqlite3", median(shell) > 0 ? median(load) / median(shell) : 0, "ratio");
    return 0;
}
