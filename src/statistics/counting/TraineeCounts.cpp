// The counts over trainee files: combined, by subject, make-up exams, chart.
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "CountSupport.h"
#include "DisplayRules.h"
#include "StatisticsCounts.h"

namespace {

// One count column: the trainees whose date falls in the period and who meet
// the condition (none: all of them).
struct Measure {
    QString column;
    // A column of T_employee without the alias; inPeriod puts "t." in front of it.
    QString dateField;
    bool dateRequired;  // a subject counts only with its exam date set
    // Joined after the period bounds with "and"; an empty condition counts every trainee dated in
    // the period.
    QString condition;
};

// Eleven measures: three on the enrolment date, then a registered and a passed count for each
// subject in allSubjects order, such as F_KM1num and F_KM1TGnum on F_km1date. A compare with an
// empty flag is neither true nor false in SQL, so such a trainee counts in F_XYnum but in neither
// F_TGnum nor F_WGnum.
QList<Measure> combinedMeasures() {
    QList<Measure> measures = {
        {QStringLiteral("F_XYnum"), QStringLiteral("F_BMdate"), false, {}},
        {QStringLiteral("F_TGnum"), QStringLiteral("F_BMdate"), false, QStringLiteral("t.F_useFlag <> 0")},
        {QStringLiteral("F_WGnum"), QStringLiteral("F_BMdate"), false, QStringLiteral("t.F_useFlag = 0")},
    };
    for (const Subject subject : allSubjects) {
        const SubjectFields& f = subjectFields(subject);
        measures.append({QStringLiteral("F_%1num").arg(f.prefix), f.dateField, true, {}});
        measures.append({QStringLiteral("F_%1TGnum").arg(f.prefix), f.dateField, true,
                         QStringLiteral("t.%1 <> 0").arg(f.passField)});
    }
    return measures;
}

// Qualifies the field with the alias of the trainee table and applies the no-date rule when
// dateRequired is set.
SqlStatement inPeriod(const QString& dateField, bool dateRequired, const PeriodBounds& bounds) {
    return periodCondition(QStringLiteral("t.") + dateField, bounds, dateRequired);
}

// A percentage with its fraction; 0 when nothing was counted.
QString rateExpression(const QString& passed, const QString& counted) {
    // 100.0 keeps the fraction, so 1 passed of 3 gives 33.333… rather than an integer quotient;
    // the zero test comes first so nothing is divided by 0.
    return QStringLiteral("case when %2 = 0 then 0 else 100.0 * %1 / %2 end").arg(passed, counted);
}

// Rows where the condition is false or unknown add 0 to the group's sum.
QString countIf(const QString& condition) {
    return QStringLiteral("sum(case when %1 then 1 else 0 end)").arg(condition);
}

// All columns in one pass over the trainees: a group gets its row when any of
// its trainees has a date of the period, so a coach seen only through subject
// dates still shows with 0 trainees.
SqlStatement combinedInsert(const StatisticsFilter& filter) {
    const PeriodBounds bounds = periodBounds(filter.period);
    const QList<Measure> measures = combinedMeasures();
    const QString group = groupExpression(filter.grouping);
    QStringList columns;
    for (const Measure& m : measures) columns.append(m.column);
    // Each count's bound values are added beside its own SQL text, so the placeholders of the
    // select list come first and in the same order as in the text, ahead of those of the where
    // clause.
    SqlStatement s{
        QStringLiteral("insert into tempXYrec (F_name, %1, F_flag) select %2").arg(columns.join(u','), group),
        {}};
    for (const Measure& m : measures) {
        const SqlStatement when = inPeriod(m.dateField, m.dateRequired, bounds);
        const QString condition =
            m.condition.isEmpty() ? when.sql : when.sql + QStringLiteral("and ") + m.condition;
        s.add(u',' + countIf(condition), when.params);
    }
    // "0 = 1" lets every date alternative be appended with "or"; a trainee is read when any one of
    // its dates lies in the period.
    s.add(QStringLiteral(", 1 from T_employee as t where (0 = 1 "));
    QStringList datesSeen;
    // Measures sharing a date field add it once, giving five alternatives: F_BMdate and the four
    // subject dates. The first measure of a field decides dateRequired, which all measures of one
    // field share here.
    for (const Measure& m : measures) {
        if (datesSeen.contains(m.dateField)) continue;
        datesSeen.append(m.dateField);
        const SqlStatement when = inPeriod(m.dateField, m.dateRequired, bounds);
        s.add(QStringLiteral("or (") + when.sql + QStringLiteral(") "), when.params);
    }
    const SqlStatement filters = traineeFilterConditions(filter, true);
    // The filters follow the closing parenthesis, so they limit every date alternative and not
    // only the last one.
    s.add(QStringLiteral(") ") + filters.sql, filters.params);
    return s.add(QStringLiteral("group by ") + group);
}

// Runs after the insert, on the counts it stored: F_TGrate and one rate per subject, five
// assignments in one update.
SqlStatement combinedRates() {
    QStringList sets = {QStringLiteral("F_TGrate = ") +
                        rateExpression(QStringLiteral("F_TGnum"), QStringLiteral("F_XYnum"))};
    for (const Subject subject : allSubjects) {
        const QString p = subjectFields(subject).prefix;
        sets.append(QStringLiteral("F_%1rate = ").arg(p) +
                    rateExpression(QStringLiteral("F_%1TGnum").arg(p), QStringLiteral("F_%1num").arg(p)));
    }
    return {QStringLiteral("update tempXYrec set ") + sets.join(QStringLiteral(", ")), {}};
}

}  // namespace

StatisticsResult countCombined(QSqlDatabase db, const StatisticsFilter& filter) {
    QList<SqlStatement> statements = emptyScratchTable(db, ScratchTable::TraineeCounts);
    // The order is needed: the table is emptied, then filled, then the rates are computed from the
    // filled counts, all inside the one transaction of runCount.
    statements << combinedInsert(filter) << combinedRates();
    // Seventeen columns: the five trainee columns, then num, TGnum and rate for each subject in
    // allSubjects order, as the stored grid layout names them.
    QStringList columns = {QStringLiteral("F_name"), QStringLiteral("F_XYnum"), QStringLiteral("F_TGnum"),
                           QStringLiteral("F_WGnum"), QStringLiteral("F_TGrate")};
    for (const Subject subject : allSubjects)
        for (const char* stem : {"F_%1num", "F_%1TGnum", "F_%1rate"})
            columns.append(QString::fromLatin1(stem).arg(subjectFields(subject).prefix));
    return runCount(db, statements,
                    {QStringLiteral("select %1 from tempXYrec order by F_name").arg(columns.join(u',')), {}});
}

// Only trainees with the subject's exam date in the period are read, so count(*) is the registered
// number; a trainee with an empty pass flag counts there and in neither the passed nor the failed
// sum.
StatisticsResult countBySubject(QSqlDatabase db, const StatisticsFilter& filter) {
    const SubjectFields& subject = subjectFields(filter.subject);
    const QString group = groupExpression(filter.grouping);
    const QString passed = QStringLiteral("t.") + subject.passField;
    SqlStatement insert{
        QStringLiteral("insert into tempFXrec (F_name, F_XMname, F_XYnum, F_TGnum, F_WGnum, F_flag) "
                       "select %1, ?, count(*), %2, %3, 1 from T_employee as t where ")
            .arg(group, countIf(passed + QStringLiteral(" <> 0")), countIf(passed + QStringLiteral(" = 0"))),
        {subject.caption}};
    const SqlStatement when = inPeriod(subject.dateField, true, periodBounds(filter.period));
    const SqlStatement filters = traineeFilterConditions(filter, true);
    insert.add(when.sql, when.params)
        .add(filters.sql, filters.params)
        .add(QStringLiteral("group by ") + group);

    QList<SqlStatement> statements = emptyScratchTable(db, ScratchTable::SubjectCounts);
    // The rate is set by a second statement after the insert, reading the counts already stored in
    // tempFXrec.
    statements << insert
               << SqlStatement{QStringLiteral("update tempFXrec set F_TGrate = ") +
                                   rateExpression(QStringLiteral("F_TGnum"), QStringLiteral("F_XYnum")),
                               {}};
    return runCount(
        db, statements,
        {QStringLiteral("select F_name, F_XMname, F_XYnum, F_TGnum, F_WGnum, F_TGrate from tempFXrec "
                        "order by F_name"),
         {}});
}

QString totalRateText(double passedTotal, double registeredTotal) {
    // Example: 2 passed of 3 registered gives 66.666…, written with at most two decimals; a zero
    // total gives 0 instead of dividing.
    const double rate = registeredTotal == 0 ? 0 : 100 * passedTotal / registeredTotal;
    return DisplayRules::formatNumber(rate, QStringLiteral("0.##"));
}

// One row per make-up exam record joined to its trainee, so a trainee with three make-up exams in
// the period appears three times.
StatisticsResult listMakeUpExams(QSqlDatabase db, const StatisticsFilter& filter) {
    SqlStatement s{
        QStringLiteral("select %1, bk.F_ID, bk.F_ItemName, bk.F_BKdate, bk.F_IFtg, bk.F_FZemp, bk.F_memo1, "
                       "bk.F_editDate, bk.F_opername from T_employee as t "
                       "join t_BKrec as bk on bk.F_mainID = t.F_mainID where ")
            .arg(traineeColumns()),
        {}};
    const SqlStatement when =
        periodCondition(QStringLiteral("bk.F_BKdate"), periodBounds(filter.period), false);
    const SqlStatement filters = traineeFilterConditions(filter, true);
    s.add(when.sql, when.params)
        .add(filters.sql, filters.params)
        .add(QStringLiteral("order by bk.F_BKdate, bk.F_ID"));
    return runCount(db, {}, s);
}

std::optional<qint64> countAllTrainees(QSqlDatabase db, QString* error) {
    QSqlQuery q(db);
    // A failed query and a query that returns no row both end here; the reason is taken from the
    // query's last error and written only when error is given.
    if (!execQuiet(q, {QStringLiteral("select count(*) from T_employee"), {}}) || !q.next()) {
        if (error) *error = q.lastError().text();
        return std::nullopt;
    }
    return q.value(0).toLongLong();
}

// Reads T_employee directly without a scratch table, and only the enrolment date decides the
// period.
StatisticsResult countChart(QSqlDatabase db, const StatisticsFilter& filter) {
    const QString group = groupExpression(filter.grouping);
    SqlStatement s{
        QStringLiteral("select %1 as F_name, count(*) as F_num from T_employee as t where ").arg(group), {}};
    const SqlStatement when = inPeriod(QStringLiteral("F_BMdate"), false, periodBounds(filter.period));
    const SqlStatement filters = traineeFilterConditions(filter, true);
    s.add(when.sql, when.params).add(filters.sql, filters.params);
    // Without 包含已通过 only flag 0 remains: a trainee whose flag is empty fails "= 0" and is left out
    // as well, while with the box ticked every trainee of the period counts.
    if (!filter.includePassed) s.add(QStringLiteral("and t.F_useFlag = 0 "));
    // "order by 1" sorts by the first column, the group expression.
    return runCount(db, {}, s.add(QStringLiteral("group by %1 order by 1").arg(group)));
}
