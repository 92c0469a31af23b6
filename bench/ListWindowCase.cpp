// The payment list as the office uses it: opening it on this month's payments
// not yet audited, widening the date range to every day, and a keystroke in the
// search text. Each step stands beside the same statement in the database's own shell (sqlite3, or psql on a server).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "BenchSupport.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "FrmSKrecMan.h"
#include "OptionalDateEdit.h"

namespace {

struct Step {
    explicit Step(const char* stepName) : name(stepName) {}
    const char* name;
    std::vector<double> program, shell;
    SqlStatement statement;
    int rows = 0;
};

void reportStep(const Step& step, const QByteArray& shell) {
    const QByteArray name(step.name);
    report(("listwindow." + name + "_ms").constData(), median(step.program), "ms");
    report(("listwindow." + name + "_rows").constData(), step.rows, "rows");
    report(shell + "." + name + "_ms", median(step.shell), "ms");
    report("listwindow." + name + "_vs_" + shell,
           median(step.program) / std::max(0.001, median(step.shell)), "ratio");
}

}  // namespace

int runListWindowCase(const BenchContext& ctx) {
    const std::unique_ptr<TdmData> dm = openBenchHome(ctx, QStringLiteral("listwindow-home"));
    if (!dm) return 1;
    Step open("open_default"), widen("widen_dates"), key("keystroke_wang");
    for (int run = 0; run < ctx.runs; ++run) {
        TfrmSKrecMan window(*dm);
        open.program.push_back(millisecondsOf([&] { window.show(); }));
        open.statement = window.listStatement();
        open.rows = window.grid()->rowCount();

        QCheckBox* from = window.findChild<OptionalDateEdit*>(QStringLiteral("dtpFromDate"))->checkBox();
        QCheckBox* to = window.findChild<OptionalDateEdit*>(QStringLiteral("dtpToDate"))->checkBox();
        // The "from" mark first (everything up to today), then the measured step to every day.
        from->setChecked(false);
        widen.program.push_back(millisecondsOf([&] { to->setChecked(false); }));
        widen.statement = window.listStatement();
        widen.rows = window.grid()->rowCount();

        window.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(0);
        auto* text = window.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        key.program.push_back(millisecondsOf([&] { text->insert(QStringLiteral("王")); }));
        key.statement = window.listStatement();
        key.rows = window.grid()->rowCount();
    }
    for (Step* step : {&open, &widen, &key})
        for (int run = 0; run < ctx.runs; ++run) step->shell.push_back(shellMs(ctx, step->statement));
    for (const Step* step : {&open, &widen, &key}) reportStep(*step, shellName(ctx));
    return 0;
}
