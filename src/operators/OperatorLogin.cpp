/*
 * Checks a name and password against OperList, and loads an operator's stored values into the
 * current operator after a successful login.
 */
#include "OperatorLogin.h"

#include <QSqlQuery>

#include "CustomSettings.h"
#include "DataDm.h"
#include "Helpers.h"
#include "OperatorStore.h"

namespace OperatorLogin {

Check check(TdmData& dm, const QString& typedName, const QString& password) {
    const QString name = typedName.trimmed();
    if (name.isEmpty()) return Check::EmptyName;
    // Any non-positive ID, a missing row included, means the name is unknown.
    if (dm.QueryInt(QStringLiteral("select F_ID from OperList where F_name = ?"), {name}) <= 0)
        return Check::UnknownOperator;
    QSqlQuery q;
    // coalesce makes a NULL flag read as enabled.
    if (!dm.OpenSQL(q, QStringLiteral("select F_PassWord, coalesce(F_flag, 0) from OperList where F_Name = ?"), {name}) ||
        !q.next())
        return Check::UnknownOperator;
    const QString stored = q.value(0).toString();
    const bool disabled = q.value(1).toInt() != 0;
    q.finish();
    if (!CheckPass(stored, password)) return Check::WrongPassword;
    return disabled && !OperatorStore::isBuiltInAdmin(name) ? Check::Disabled : Check::Ok;
}

OperatorValues load(TdmData& dm, const QString& name) {
    OperatorValues v;
    v.name = name;
    QSqlQuery q;
    if (dm.OpenSQL(q, QStringLiteral("select F_empFlag, F_empName, F_xtFlag from OperList where F_name = ?"),
                   {name}) &&
        q.next()) {
        v.salesmanList = q.value(1).toString();
        v.traineeScope = q.value(0).toInt();  // NULL reads as 0
        v.canAuditPayments = q.value(2).toInt() != 0;
    }
    // Called whether or not the select ran, releasing the query before the settings are read.
    q.finish();
    v.customSettings = CustomSettings::read(dm);
    v.moneyFormat = CustomSettings::moneyFormat(v.customSettings);
    v.autoNumbering = CustomSettings::autoNumbering(dm.config());
    return v;
}

void complete(TdmData& dm, const QString& typedName) {
    // Trimmed so that the current operator's name and the remembered name match the stored one, as
    // check() looked it up.
    const QString name = typedName.trimmed();
    setCurrentOperator(load(dm, name));
    dm.config().writeString(QStringLiteral("Config"), QStringLiteral("CurOperName"), name);
    dm.WriteLog(QStringLiteral("登录成功！"));
}

}  // namespace OperatorLogin
