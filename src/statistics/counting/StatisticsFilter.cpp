/*
 * Turns the inputs held in a StatisticsFilter into what the counts build their SQL from: the days
 * of a period, the report's date line, the grouping column, a subject's fields and the "and"
 * conditions on the trainee table aliased "t". periodBounds is the one place a period kind is
 * resolved, and both periodReportText and periodCondition start from its bounds, so the printed
 * dates and the counted dates agree. Text inputs are trimmed before they become conditions, and a
 * blank one adds none.
 */
#include "StatisticsFilter.h"

#include "TraineeScope.h"

// 本年 reads the year from period.today rather than the clock and ignores both pickers: a today in
// year Y gives 1 January Y to 31 December Y.
PeriodBounds periodBounds(const Period& period) {
    if (period.kind == PeriodKind::ThisYear) {
        const int year = period.today.year();
        return {QDate(year, 1, 1), QDate(year, 12, 31)};
    }
    return {period.from, period.to};
}

QString periodReportText(const Period& period, const QString& dateFormat) {
    const PeriodBounds bounds = periodBounds(period);
    const bool thisYear = period.kind == PeriodKind::ThisYear;
    // An open end prints its fixed text; a set end is written as yyyy-MM-dd under 本年 and in the
    // caller's dateFormat under 历史.
    const auto text = [&](const std::optional<QDate>& day, const QString& open) {
        if (!day) return open;
        return day->toString(thisYear ? QStringLiteral("yyyy-MM-dd") : dateFormat);
    };
    return QStringLiteral("日    期：自 ") + text(bounds.from, QStringLiteral("启用系统")) + QStringLiteral(" 至 ") +
           text(bounds.to, QStringLiteral("当前日期"));
}

QString groupingColumn(Grouping grouping) {
    switch (grouping) {
        case Grouping::Coach:
            return QStringLiteral("F_JLemp");
        case Grouping::Plate:
            return QStringLiteral("F_CPcode");
        case Grouping::Salesman:
            return QStringLiteral("F_empName");
        case Grouping::LicenceClass:
            return QStringLiteral("F_BKcarType");
    }
    return {};
}

// The array is indexed by the Subject value, so its rows must keep the enum's order; being static,
// it lives for the whole program and the returned reference stays valid.
const SubjectFields& subjectFields(Subject subject) {
    static const SubjectFields fields[] = {
        {QStringLiteral("科目一"), QStringLiteral("F_km1date"), QStringLiteral("F_kemu1"),
         QStringLiteral("KM1")},
        {QStringLiteral("桩考"), QStringLiteral("F_zkdate"), QStringLiteral("F_zk1"), QStringLiteral("ZK")},
        {QStringLiteral("七选三"), QStringLiteral("F_7x3date"), QStringLiteral("F_7x3"),
         QStringLiteral("7x3")},
        {QStringLiteral("科目三"), QStringLiteral("F_km3date"), QStringLiteral("F_kemu3"),
         QStringLiteral("KM3")},
    };
    return fields[int(subject)];
}

namespace {

// Whitespace-only input adds no condition, and " C1 " is matched as "C1".
SqlStatement& andBeginsWithText(SqlStatement& s, const QString& column, const QString& text) {
    const QString typed = text.trimmed();
    return typed.isEmpty() ? s : s.andBeginsWith(column, typed);
}

SqlStatement& andContainsText(SqlStatement& s, const QString& column, const QString& text) {
    const QString typed = text.trimmed();
    return typed.isEmpty() ? s : s.andContains(column, typed);
}

}  // namespace

// With every input blank and withScope false the statement stays empty, so callers can append it
// after their own condition; each piece added here begins with "and", and the sex choice binds "男"
// or "女" as a parameter.
SqlStatement traineeFilterConditions(const StatisticsFilter& f, bool withScope) {
    SqlStatement s;
    andContainsText(s, QStringLiteral("t.F_name"), f.name);
    andContainsText(s, QStringLiteral("t.F_code"), f.code);
    andContainsText(s, QStringLiteral("t.F_SFZcode"), f.idCard);
    andContainsText(s, QStringLiteral("t.F_JTaddress"), f.address);
    if (f.sex != SexChoice::All)
        s.add(QStringLiteral("and t.F_Sex = ? "),
              {f.sex == SexChoice::Male ? QStringLiteral("男") : QStringLiteral("女")});
    andBeginsWithText(s, QStringLiteral("t.F_BKcarType"), f.licenceClass);
    andContainsText(s, QStringLiteral("t.F_LXphone"), f.phone);
    andBeginsWithText(s, QStringLiteral("t.F_JLemp"), f.coach);
    andContainsText(s, QStringLiteral("t.F_CPcode"), f.plate);
    andBeginsWithText(s, QStringLiteral("t.F_empName"), f.salesman);
    if (withScope) s.andCondition(traineeScopeCondition(f.viewer, QStringLiteral("t.F_empName")));
    return s;
}

// With dateRequired, an open from, or one before the first shown day, becomes that day, so stored
// no-date values fall outside; the to end is used as given.
SqlStatement periodCondition(const QString& column, const PeriodBounds& bounds, bool dateRequired) {
    std::optional<QDate> from = bounds.from;
    if (dateRequired) {
        // The first day the no-date rule shows; the stored no-date value lies before it.
        static const QDate firstShownDay(1901, 8, 14);
        if (!from || *from < firstShownDay) from = firstShownDay;
    }
    // The "1 = 1" start lets the date bounds be appended as "and" conditions whether or not either
    // end is set.
    SqlStatement s{QStringLiteral("1 = 1 "), {}};
    return s.andDateRange(column, from, bounds.to);
}
