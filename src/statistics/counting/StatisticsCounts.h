#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "SqlStatement.h"
#include "StatisticsFilter.h"

// The counting of the statistics windows, without windows.
//
// For the statistics frame: on 查询 a window fills a StatisticsFilter from its
// inputs and calls its function with the data module's connection
// (dm.database()). On success it opens result.rows on that same connection
// (dm.OpenSQL(query, result.rows.sql, result.rows.params)) and loads the query
// into its grid; the "记录条数/" panel is the grid's row count. On failure it
// shows result.error with the application's general error message; the scratch
// tables then still hold the previous result, as nothing of a failed count
// stays. The result columns carry the field names of the stored grid layouts
// (cfg_Grid) named beside each function, so LoadGridLayout fits them as they are.
//
// The scratch tables tempXYrec, tempFXrec and tempSKrec are TEMP tables of the
// connection: two seats counting at once never see each other's rows, and the
// school's file never holds them. A count empties and refills its table in one
// transaction, so the result statement reads a whole count or the one before.
//
// Counting rules shared by all:
// - Groups are the grouping column's values; trainees without a value form one
//   group with the empty name.
// - Rates are percentages with their fractions (1 of 3 gives 33.333…); a group
//   with nothing registered has the rate 0.
// - Each column counts by its own date: trainees by the enrolment date F_BMdate,
//   each subject by that subject's exam date, make-up exams by F_BKdate. A
//   subject counts only for trainees whose exam date of it is set.
// - A trainee is passed when the flag is set (not 0), failed when it is 0; one
//   whose flag is empty counts among the enrolled or registered only.
struct StatisticsResult {
    bool ok = false;
    QString error;      // the database's reason when !ok
    SqlStatement rows;  // the statement of the result rows when ok
};

// 学员档案综合统计, layout XueYuanTotalTJ: per group F_name, F_XYnum (enrolled in
// the period), F_TGnum, F_WGnum, F_TGrate, and per subject F_<s>num, F_<s>TGnum,
// F_<s>rate for s = KM1, ZK, 7x3, KM3; ordered by F_name. Scope applies.
StatisticsResult countCombined(QSqlDatabase db, const StatisticsFilter& filter);

// 学员档案科目统计, layout XueYuanDetailTJ: for filter.subject, per group F_name,
// F_XMname (the subject's caption), F_XYnum (registered in the period),
// F_TGnum, F_WGnum, F_TGrate; ordered by F_name. Scope applies.
StatisticsResult countBySubject(QSqlDatabase db, const StatisticsFilter& filter);

// The total rate under the subject statistics' rate column, from the totals
// of its rows: 100 × passed / registered written as "0.##"; "0" when nothing
// was registered.
QString totalRateText(double passedTotal, double registeredTotal);

// 学员补考统计分析, layout XueYuanBKdetailTJ: every make-up exam dated in the
// period with its trainee's columns, by exam date. Scope applies; no scratch
// table, so the connection is only checked.
StatisticsResult listMakeUpExams(QSqlDatabase db, const StatisticsFilter& filter);

// 学员收款明细统计, layout XueYuanSKdetailTJ: one row per trainee enrolled in
// the period, with the trainee's columns, F_SKprice (the fee, receivable),
// F_YSprice (the sum of the payments, audited ones only unless
// filter.includeUnaudited) and F_YEprice (receivable − received); by F_code.
// Payment dates play no part. The viewer's scope does not apply.
StatisticsResult countPaymentDetail(QSqlDatabase db, const StatisticsFilter& filter);

// 学员收款汇总统计, layout XueYuanSKtotalTJ: the same sums per group, as F_name,
// F_SKprice, sk_price (received) and sk_YEprice (balance); ordered by F_name.
StatisticsResult countPaymentSummary(QSqlDatabase db, const StatisticsFilter& filter);

// Every trainee of the school, as the chart's "学员总数：" shows before the
// first count; std::nullopt when the database could not tell (the reason in *error).
std::optional<qint64> countAllTrainees(QSqlDatabase db, QString* error = nullptr);

// 统计 (the chart TfrmEMPstatCx): per group F_name, F_num, the trainees enrolled
// in the period (a 历史 period: the two pickers), without those passed unless
// filter.includePassed; ordered by F_name. Scope applies.
StatisticsResult countChart(QSqlDatabase db, const StatisticsFilter& filter);
