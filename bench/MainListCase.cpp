// The main window's trainee list as the office uses it: typing a name into the
// search box (each keystroke runs the trainee query and refreshes the grid, the
// count line and the detail panes) and clicking in the navigation list.
#include <QComboBox>
#include <QLineEdit>

#include "BenchSupport.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "FrmMain.h"

int runMainListCase(const BenchContext& ctx) {
    const std::unique_ptr<TdmData> dm = openBenchHome(ctx, QStringLiteral("mainlist-home"));
    if (!dm) return 1;
    TFrmMain window(*dm);
    window.SetLimits();
    const double showMs = millisecondsOf([&] { window.show(); });
    report("mainlist.first_query_ms", showMs, "ms");
    report("mainlist.default_rows", window.traineeGrid()->rowCount(), "rows");

    auto* field = window.findChild<QComboBox*>(QStringLiteral("cbbSearchField"));
    auto* text = window.findChild<QLineEdit*>(QStringLiteral("edtSearchText"));
    field->setCurrentIndex(0);
    std::vector<double> key1, key2, clear, again, clearAgain, nav, shell1, shell2;
    SqlStatement first, second;
    int rows1 = 0, rows2 = 0, navRows = 0;
    DataGrid* grid = window.traineeGrid();
    const auto forget = [grid] { grid->setResultCache(3); };
    for (int run = 0; run < ctx.runs; ++run) {
        // New text is read from the database every time.
        forget();
        key1.push_back(millisecondsOf([&] { text->insert(QStringLiteral("王")); }));
        first = window.traineeStatement();
        rows1 = grid->rowCount();
        key2.push_back(millisecondsOf([&] { text->insert(QStringLiteral("小")); }));
        second = window.traineeStatement();
        rows2 = grid->rowCount();
        // Deleting the text brings back the whole unfinished list.
        clear.push_back(millisecondsOf([&] { text->clear(); }));
        // Typing the same again, and deleting it again, finds the lists kept.
        again.push_back(millisecondsOf([&] { text->insert(QStringLiteral("王")); }));
        clearAgain.push_back(millisecondsOf([&] { text->clear(); }));
    }
    field->setCurrentIndex(-1);
    DataGrid* navList = window.findChild<DataGrid*>(QStringLiteral("gridNav"));
    for (int run = 0; run < ctx.runs; ++run) {
        forget();
        nav.push_back(millisecondsOf([&] { navList->setCurrentRow(6); }));
        navRows = grid->rowCount();
        navList->setCurrentRow(0);
    }
    for (int run = 0; run < ctx.runs; ++run) {
        shell1.push_back(shellMs(ctx, first));
        shell2.push_back(shellMs(ctx, second));
    }
    report("mainlist.wang_rows", rows1, "rows");
    report("mainlist.wangxiao_rows", rows2, "rows");
    report("mainlist.keystroke_wang_ms", median(key1), "ms");
    report("mainlist.keystroke_wangxiao_ms", median(key2), "ms");
    report("mainlist.clear_search_ms", median(clear), "ms");
    report("mainlist.keystroke_wang_kept_ms", median(again), "ms");
    report("mainlist.clear_search_kept_ms", median(clearAgain), "ms");
    report("mainlist.navigation_click_ms", median(nav), "ms");
    report("mainlist.navigation_rows", navRows, "rows");
    const QByteArray shell = shellName(ctx);
    report(shell + ".keystroke_wang_ms", median(shell1), "ms");
    report(shell + ".keystroke_wangxiao_ms", median(shell2), "ms");
    report("mainlist.keystroke_wang_vs_" + shell, median(key1) / std::max(0.001, median(shell1)), "ratio");
    report("mainlist.keystroke_wangxiao_vs_" + shell, median(key2) / std::max(0.001, median(shell2)), "ratio");
    return 0;
}
