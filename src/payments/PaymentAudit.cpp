/*
 * Each function turns the id list into one parameterized update per payment and returns what
 * execAllQuiet reports for the whole batch.
 */
#include "PaymentAudit.h"

#include "DisplayRules.h"
#include "SqlStatement.h"

bool auditPayments(QSqlDatabase db, const QList<qint64>& ids, const QString& auditor, const QDate& day) {
    QList<SqlStatement> stamps;
    // The stamp matches only a row whose F_SHemp is null or blank after trimming; the day is
    // written as yyyy-MM-dd text.
    for (qint64 id : ids)
        stamps.append({QStringLiteral("update t_SKrec set F_SHemp = ?, F_SHdate = ? "
                                      "where F_ID = ? and trim(coalesce(F_SHemp, '')) = ''"),
                       {auditor, day.toString(Qt::ISODate), id}});
    return execAllQuiet(db, stamps);
}

bool cancelPaymentAudits(QSqlDatabase db, const QList<qint64>& ids) {
    QList<SqlStatement> clears;
    for (qint64 id : ids)
        clears.append({QStringLiteral("update t_SKrec set F_SHemp = '', F_SHdate = ? where F_ID = ?"),
                       {QString::fromLatin1(DisplayRules::noDateText), id}});
    return execAllQuiet(db, clears);
}
