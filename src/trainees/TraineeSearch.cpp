/*
 * Turns a filled-in TraineeSearch into a single SQL statement over T_employee. The base select
 * ends in (1=1), so each later condition is appended with a leading "and". The caller's scope is
 * added first. After it come the text inputs through andText, the yes/no choices through
 * andChoice, fixed values for sex and payment state, and the date ranges, whose columns
 * rangeColumn maps by index.
 */
#include "TraineeSearch.h"

namespace {

void andText(SqlStatement& s, const QString& column, const QString& text, bool atStart = false) {
    const QString t = text.trimmed();
    // A blank or all-space input adds no condition.
    if (t.isEmpty()) return;
    if (atStart)
        s.andBeginsWith(column, t);
    else
        s.andContains(column, t);
}

// A yes/no column; NULL reads as no.
void andChoice(SqlStatement& s, const QString& column, TraineeSearch::Choice choice) {
    // "<> 0" is never true for NULL, so NULL counts as no in both branches. Any adds no condition.
    if (choice == TraineeSearch::Yes) s.add(QStringLiteral("and %1 <> 0 ").arg(column));
    if (choice == TraineeSearch::No) s.add(QStringLiteral("and coalesce(%1, 0) = 0 ").arg(column));
}

}  // namespace

QString TraineeSearch::rangeColumn(int range) {
    static const char* const columns[] = {"F_BMdate", "F_ZKZdate", "F_KM1date", "F_ZKdate", "F_7x3date", "F_KM3date"};
    // An index outside the six columns gives an empty column name.
    return range >= 0 && range < int(std::size(columns)) ? QLatin1String(columns[range]) : QString();
}

SqlStatement traineeSearchStatement(const QString& columns, const TraineeSearch& f, const SqlStatement& scope) {
    SqlStatement s{QStringLiteral("select ") + columns + QStringLiteral(" from T_employee where (1=1) "), {}};
    s.andCondition(scope);
    andText(s, QStringLiteral("F_name"), f.name);
    andText(s, QStringLiteral("F_code"), f.code);
    andText(s, QStringLiteral("F_SFZcode"), f.sfzCode);
    andText(s, QStringLiteral("F_JTaddress"), f.address);
    // Sex 1 and 2 map to the stored texts 男 and 女. Sex 0, or any other value, adds no condition.
    if (f.sex == 1 || f.sex == 2) s.add(QStringLiteral("and F_sex = ? "), {f.sex == 1 ? QStringLiteral("男") : QStringLiteral("女")});
    // The payment state is shifted down by one to match the stored flag: for example, 1 (未付清)
    // looks for F_SKflag 0 and 3 (其他) looks for 2.
    if (f.paymentState >= 1 && f.paymentState <= 3) s.add(QStringLiteral("and F_SKflag = ? "), {f.paymentState - 1});
    andText(s, QStringLiteral("F_BKcarType"), f.carType, true);
    andText(s, QStringLiteral("F_LXphone"), f.phone);
    andText(s, QStringLiteral("F_JLemp"), f.coach, true);
    andText(s, QStringLiteral("F_CPcode"), f.plate);
    andText(s, QStringLiteral("F_empName"), f.salesman, true);
    andChoice(s, QStringLiteral("F_useFlag"), f.finished);
    andText(s, QStringLiteral("F_memo1"), f.remarks);
    andChoice(s, QStringLiteral("F_kemu1"), f.subject1);
    andChoice(s, QStringLiteral("F_zk1"), f.pileTest);
    andChoice(s, QStringLiteral("F_7x3"), f.sevenOfThree);
    andChoice(s, QStringLiteral("F_kemu3"), f.subject3);
    // Only ranges that are switched on narrow the search. Range i uses rangeColumn(i), so index 0
    // filters F_BMdate.
    for (int i = 0; i < int(f.ranges.size()); ++i)
        if (f.ranges[i].on) s.andDateRange(TraineeSearch::rangeColumn(i), f.ranges[i].from, f.ranges[i].to);
    return s;
}
