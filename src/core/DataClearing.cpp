#include "DataClearing.h"

namespace DataClearing {

QList<SqlStatement> statements(const Choice& choice) {
    // Stored dates may carry a time of day: "on or before the day" is "before the next day".
    const QString dayAfter = choice.enrolledUpTo.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    // A trainee without an enrolment date is never cleared, so his records stay too.
    const auto ofClearedTrainees = [&dayAfter](const char* table) {
        return SqlStatement{QStringLiteral("delete from %1 where not exists (select 1 from T_employee as t "
                                           "where t.F_mainID = %1.F_mainID and (t.F_BMdate is null or t.F_BMdate >= ?))")
                                .arg(QLatin1String(table)),
                            {dayAfter}};
    };
    const std::array<SqlStatement, TableCount> all{
        SqlStatement{QStringLiteral("delete from T_employee where F_BMdate < ?"), {dayAfter}},
        ofClearedTrainees("t_BKrec"),
        ofClearedTrainees("t_SKrec"),
        ofClearedTrainees("t_TXrec"),
        SqlStatement{QStringLiteral("delete from t_code"), {}},
        SqlStatement{QStringLiteral("delete from EmpList"), {}},
        SqlStatement{QStringLiteral("delete from CarList"), {}},
    };
    QList<SqlStatement> chosen;
    for (int t = 0; t < TableCount; ++t)
        if (choice.tables[size_t(t)]) chosen.append(all[size_t(t)]);
    return chosen;
}

bool clear(QSqlDatabase db, const Choice& choice, QString* error) {
    return execAllQuiet(db, statements(choice), error);
}

}  // namespace DataClearing
