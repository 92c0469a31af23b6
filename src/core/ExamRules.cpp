/*
 * Reads and writes the exam rules stored as kind/name/value rows of t_ExamRule. The permit and
 * warn kinds set single numbers, and the attempts and wait kinds build ordered lists.
 */
#include "ExamRules.h"

#include <QSqlQuery>

#include "SqlStatement.h"

namespace {

const QString kPermit = QStringLiteral("permit");
const QString kWarn = QStringLiteral("warn");
const QString kAttempts = QStringLiteral("attempts");
const QString kWait = QStringLiteral("wait");

}  // namespace

int ExamRules::waitingDaysOf(const QString& licenceClass) const {
    const QString wanted = licenceClass.trimmed();
    for (const Named& w : waitingDays)
        if (w.name.compare(wanted, Qt::CaseInsensitive) == 0) return w.value;
    return 0;
}

namespace ExamRuleStore {

std::optional<ExamRules> load(QSqlDatabase db) {
    QSqlQuery q(db);
    if (!execQuiet(q, {QStringLiteral("select F_kind, F_name, F_value from t_ExamRule order by F_ID"), {}}))
        return std::nullopt;
    ExamRules rules;
    while (q.next()) {
        const QString kind = q.value(0).toString().trimmed();
        // Names are trimmed and a value that is not a number reads as 0. A later permit or warn
        // row replaces an earlier one, and unknown kinds are skipped.
        const ExamRules::Named named{q.value(1).toString().trimmed(), q.value(2).toInt()};
        if (kind.compare(kPermit, Qt::CaseInsensitive) == 0)
            rules.permitYears = named.value;
        else if (kind.compare(kWarn, Qt::CaseInsensitive) == 0)
            rules.warnMonths = named.value;
        else if (kind.compare(kAttempts, Qt::CaseInsensitive) == 0)
            rules.attemptLimits.append(named);
        else if (kind.compare(kWait, Qt::CaseInsensitive) == 0)
            rules.waitingDays.append(named);
    }
    return rules;
}

bool save(QSqlDatabase db, const ExamRules& rules, QString* error) {
    const QString insert = QStringLiteral("insert into t_ExamRule (F_kind, F_name, F_value) values (?, ?, ?)");
    // The delete is the first statement, before the inserts. Permit and warn rows get an empty
    // name because load reads only their value.
    QList<SqlStatement> writes{{QStringLiteral("delete from t_ExamRule"), {}},
                               {insert, {kPermit, QStringLiteral(""), rules.permitYears}},
                               {insert, {kWarn, QStringLiteral(""), rules.warnMonths}}};
    for (const ExamRules::Named& a : rules.attemptLimits) writes.append({insert, {kAttempts, a.name, a.value}});
    for (const ExamRules::Named& w : rules.waitingDays) writes.append({insert, {kWait, w.name, w.value}});
    return execAllQuiet(db, writes, error);
}

}  // namespace ExamRuleStore
