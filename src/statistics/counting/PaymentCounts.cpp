// The payment statistics: what each trainee owes against what was paid.
#include "CountSupport.h"
#include "StatisticsCounts.h"

namespace {

QString paymentStateCondition(PaymentState state) {
    switch (state) {
        case PaymentState::All:
            return {};
        case PaymentState::NotPaid:
            return QStringLiteral("and t.F_SKflag = 0 ");
        case PaymentState::Paid:
            return QStringLiteral("and t.F_SKflag = 1 ");
        // 其  他 is whatever shows as 其  他: every value but 0 and 1, an empty one too.
        case PaymentState::Other:
            return QStringLiteral("and (t.F_SKflag is null or t.F_SKflag not in (0, 1)) ");
    }
    return {};
}

// One row per trainee enrolled in the period: the fee as receivable, the sum
// of the payments as received, and the balance. The payments are summed per
// trainee through the link number's index, so a short period reads only its
// trainees' payments.
QList<SqlStatement> fillPaymentSums(const QSqlDatabase& db, const StatisticsFilter& filter) {
    const QString audited =
        filter.includeUnaudited ? QString() : QStringLiteral("and trim(coalesce(sk.F_SHemp, '')) <> '' ");
    SqlStatement insert{
        QStringLiteral(
            "insert into tempSKrec (F_mainID, F_SKprice, F_YSprice, F_YEprice, F_flag) "
            "select F_mainID, fee, received, fee - received, 1 from ("
            "select t.F_mainID as F_mainID, coalesce(t.F_SKprice, 0) as fee, "
            "coalesce((select sum(sk.F_SKprice) from t_SKrec as sk where sk.F_mainID = t.F_mainID %1), 0) "
            "as received from T_employee as t where ")
            .arg(audited),
        {}};
    const SqlStatement when =
        periodCondition(QStringLiteral("t.F_BMdate"), periodBounds(filter.period), false);
    const SqlStatement filters = traineeFilterConditions(filter, false);
    insert.add(when.sql, when.params).add(filters.sql, filters.params);
    insert.add(paymentStateCondition(filter.paymentState) + QStringLiteral(") as sums"));

    QList<SqlStatement> statements = emptyScratchTable(db, ScratchTable::PaymentSums);
    statements << insert;
    return statements;
}

}  // namespace

StatisticsResult countPaymentDetail(QSqlDatabase db, const StatisticsFilter& filter) {
    return runCount(
        db, fillPaymentSums(db, filter),
        {QStringLiteral("select %1, sk.F_SKprice, sk.F_YSprice, sk.F_YEprice from tempSKrec as sk "
                        "join T_employee as t on t.F_mainID = sk.F_mainID order by t.F_code")
             .arg(traineeColumns()),
         {}});
}

StatisticsResult countPaymentSummary(QSqlDatabase db, const StatisticsFilter& filter) {
    const QString group = groupExpression(filter.grouping);
    return runCount(
        db, fillPaymentSums(db, filter),
        {QStringLiteral("select %1 as F_name, sum(sk.F_SKprice) as F_SKprice, sum(sk.F_YSprice) as sk_price, "
                        "sum(sk.F_YEprice) as sk_YEprice from tempSKrec as sk "
                        "join T_employee as t on t.F_mainID = sk.F_mainID group by %1 order by 1")
             .arg(group),
         {}});
}
