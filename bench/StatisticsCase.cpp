// The statistics as the office runs them on the whole file: each count over all
// history and over this year, grouped by coach, with the result rows loaded
// into the grid's model as its window does. Each stands beside one statement
// that works out the same numbers in the sqlite3 shell (a GROUP BY; the make-up
// exams are a list), run interleaved with it.
#include <QSqlQuery>

#include "BenchSupport.h"
#include "ResultModel.h"
#include "SqlStatement.h"
#include "StatisticsCounts.h"

namespace {

struct Count {
    const char* name;
    StatisticsResult (*run)(QSqlDatabase, const StatisticsFilter&);
    const char* floorSql;  // ?1, ?2: the first and last day of the period
};

// Plain SQL both engines read: a count of rows meeting a condition as a sum of 0/1.
const Count kCounts[] = {
    {"combined", countCombined,
     "select F_JLemp, sum(case when F_BMdate between ?1 and ?2 then 1 else 0 end), sum(case when F_BMdate between ?1 and ?2 and F_useFlag <> 0 then 1 else 0 end), "
     "sum(case when F_BMdate between ?1 and ?2 and F_useFlag = 0 then 1 else 0 end), "
     "sum(case when F_km1date between ?1 and ?2 then 1 else 0 end), sum(case when F_km1date between ?1 and ?2 and F_kemu1 <> 0 then 1 else 0 end), "
     "sum(case when F_zkdate between ?1 and ?2 then 1 else 0 end), sum(case when F_zkdate between ?1 and ?2 and F_zk1 <> 0 then 1 else 0 end), "
     "sum(case when F_7x3date between ?1 and ?2 then 1 else 0 end), sum(case when F_7x3date between ?1 and ?2 and F_7x3 <> 0 then 1 else 0 end), "
     "sum(case when F_km3date between ?1 and ?2 then 1 else 0 end), sum(case when F_km3date between ?1 and ?2 and F_kemu3 <> 0 then 1 else 0 end) "
     "from T_employee group by F_JLemp"},
    {"subject", countBySubject,
     "select F_JLemp, count(*), sum(case when F_kemu1 <> 0 then 1 else 0 end), sum(case when F_kemu1 = 0 then 1 else 0 end) from T_employee "
     "where F_km1date between ?1 and ?2 group by F_JLemp"},
    {"makeup", listMakeUpExams,
     "select t.F_mainID, t.F_code, t.F_name, t.F_SFZcode, t.F_BMdate, t.F_JTaddress, t.F_BKcarType, t.F_Sex, "
     "t.F_ZKZdate, t.F_LXphone, t.F_JLemp, t.F_CPcode, t.F_SKdate, t.F_kemu1, t.F_zk1, t.F_7x3, t.F_kemu3, "
     "t.F_empName, bk.F_ID, bk.F_ItemName, bk.F_BKdate, bk.F_IFtg, bk.F_FZemp, bk.F_memo1, bk.F_editDate, "
     "bk.F_opername from T_employee as t join t_BKrec as bk on bk.F_mainID = t.F_mainID "
     "where bk.F_BKdate between ?1 and ?2 order by bk.F_BKdate"},
    {"payment_detail", countPaymentDetail,
     "select t.F_code, t.F_name, t.F_SKprice, coalesce(sum(sk.F_SKprice), 0), t.F_SKprice - coalesce(sum(sk.F_SKprice), 0) "
     "from T_employee as t left join t_SKrec as sk on sk.F_mainID = t.F_mainID and sk.F_SHemp <> '' "
     "where t.F_BMdate between ?1 and ?2 group by t.F_ID order by t.F_code"},
    {"payment_summary", countPaymentSummary,
     "select t.F_JLemp, sum(t.F_SKprice), coalesce(sum(sk.F_SKprice), 0) from T_employee as t "
     "left join t_SKrec as sk on sk.F_mainID = t.F_mainID and sk.F_SHemp <> '' "
     "where t.F_BMdate between ?1 and ?2 group by t.F_JLemp"},
    {"chart", countChart,
     "select F_JLemp, count(*) from T_employee where F_BMdate between ?1 and ?2 and F_useFlag = 0 group by "
     "F_JLemp"},
};

// Counts and loads the result rows into the grid's model, as the window does;
// the number of rows, -1 on failure.
int countAndLoad(const BenchContext& ctx, const Count& count, const StatisticsFilter& filter) {
    const StatisticsResult result = count.run(ctx.db, filter);
    if (!result.ok) return -1;
    QSqlQuery query(ctx.db);
    query.setForwardOnly(true);
    ResultModel model;
    if (!execQuiet(query, result.rows) || !model.load(query)) return -1;
    return model.rowCount();
}

}  // namespace

int runStatisticsCase(const BenchContext& ctx) {
    const QDate today = QDate::currentDate();
    StatisticsFilter history;
    history.period = {PeriodKind::History, std::nullopt, std::nullopt, today};
    StatisticsFilter thisYear;
    thisYear.period = {PeriodKind::ThisYear, std::nullopt, std::nullopt, today};
    const std::pair<const char*, const StatisticsFilter*> periods[] = {{"history", &history},
                                                                       {"this_year", &thisYear}};

    for (const Count& count : kCounts) {
        for (const auto& [periodName, filter] : periods) {
            const PeriodBounds bounds = periodBounds(filter->period);
            const SqlStatement floor{QString::fromLatin1(count.floorSql),
                                     {bounds.from.value_or(QDate(1901, 8, 14)).toString(Qt::ISODate),
                                      bounds.to.value_or(QDate(9999, 12, 31)).toString(Qt::ISODate)}};
            std::vector<double> program, shell;
            int rows = 0;
            for (int run = 0; run < ctx.runs; ++run) {
                program.push_back(millisecondsOf([&] { rows = countAndLoad(ctx, count, *filter); }));
                if (rows < 0)
                    return fail(QStringLiteral("statistics count failed: ") + QLatin1String(count.name));
                shell.push_back(shellMs(ctx, floor));
            }
            const QByteArray name = QByteArray(count.name) + '_' + periodName;
            report(("statistics." + name + "_ms").constData(), median(program), "ms");
            report(("statistics." + name + "_rows").constData(), rows, "rows");
            report(shellName(ctx) + ".statistics_" + name + "_ms", median(shell), "ms");
            report("statistics." + name + "_vs_" + shellName(ctx),
                   median(program) / std::max(0.001, median(shell)), "ratio");
        }
    }
    return 0;
}
