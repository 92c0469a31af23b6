#include "DueReminders.h"

SqlStatement dueRemindersStatement(int days, const QDate& today, const SqlStatement& scope) {
    const QString from = today.toString(Qt::ISODate);
    // Stored dates are yyyy-MM-dd texts (an old stamp may carry a time after
    // them), so "before the day after the last day" takes the whole last day.
    const QString after = today.addDays(days + 1).toString(Qt::ISODate);
    SqlStatement s{QStringLiteral(
                       "select t.F_code, t.F_name, t.F_SFZcode, t.F_BMdate, t.F_JTaddress, t.F_BKcarType, t.F_sex, "
                       "t.F_ZKZdate, t.F_LXphone, t.F_JLemp, t.F_CPcode, t.F_SKdate, t.F_kemu1, t.F_ZK1, t.F_7X3, "
                       "t.F_kemu3, t.F_empName, tx.F_awokeDate, tx.F_awokeTime, tx.F_caption, tx.F_memo1, "
                       "cast(julianday(substr(tx.F_awokeDate, 1, 10)) - julianday(?) as integer) as F_num "
                       "from T_employee as t join t_TXrec as tx on t.F_mainID = tx.F_mainID "
                       "where tx.F_awokeDate >= ? and tx.F_awokeDate < ? "),
                   {from, from, after}};
    return s.andCondition(scope);
}
