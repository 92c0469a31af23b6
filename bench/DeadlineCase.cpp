// 学员考试期限提醒 on the school's file: opening the list as the office does
// (the trainees' facts read, the warnings worked out, the rows listed), and
// working the warnings out alone, beside the same facts statement stepped in
// this process and in the sqlite3 shell in the same run.
#include <QSqlQuery>
#include <QSqlRecord>

#include "BenchSupport.h"
#include "CurrentOperator.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "ExamWarningTable.h"
#include "ExamWarnings.h"
#include "FrmDeadlineGl.h"
#include "FrmMain.h"

int runDeadlineCase(const BenchContext& ctx) {
    const std::unique_ptr<TdmData> dm = openBenchHome(ctx, QStringLiteral("deadline-home"));
    if (!dm) return 1;
    const std::optional<ExamRules> rules = ExamRuleStore::load(dm->database());
    if (!rules) return fail(QStringLiteral("the exam deadline rules cannot be read"));
    TFrmMain main(*dm);
    const QDate today = QDate::currentDate();
    const SqlStatement facts = ExamWarnings::factsStatement(*rules, ExamWarnings::openTrainees());
    std::vector<double> open, work, stepped, shell;
    int rows = 0, trainees = 0;
    for (int run = 0; run < ctx.runs; ++run) {
        stepped.push_back(millisecondsOf([&] {
            QSqlQuery q(dm->database());
            q.setForwardOnly(true);
            execQuiet(q, facts);
            const int columns = q.record().count();
            while (q.next())
                for (int c = 0; c < columns; ++c) q.value(c);
        }));
        {
            TfrmDeadlineGl window(*dm, main);
            open.push_back(millisecondsOf([&] { window.show(); }));
            rows = window.grid()->rowCount();
        }
        ExamWarningTable table;
        work.push_back(millisecondsOf([&] { table.fill(dm->database(), *rules, today, {}); }));
    }
    trainees = int(dm->QueryInt(QStringLiteral("select count(*) from T_employee as t where ") +
                                ExamWarnings::openTrainees().sql));
    for (int run = 0; run < ctx.runs; ++run) shell.push_back(sqliteShellMs(ctx, shellScript(facts)));
    report("deadline.open_ms", median(open), "ms");
    report("deadline.rows", rows, "rows");
    report("deadline.open_trainees", trainees, "trainees");
    report("deadline.warnings_ms", median(work), "ms");
    report("deadline.facts_stepped_ms", median(stepped), "ms");
    report("sqlite3.deadline_facts_ms", median(shell), "ms");
    report("deadline.open_vs_sqlite3", median(open) / std::max(0.001, median(shell)), "ratio");
    return 0;
}
