/*
 * Lists permissions and saves operators together with their permission rows. save() refuses in a
 * fixed order: empty name, mismatched confirmation, a name taken by another row, the built-in
 * admin disabled, then a failed hash. Only after all of these pass does it build its statement
 * list, which execAllQuiet runs against the database.
 */
#include "OperatorStore.h"

#include <QSqlQuery>

#include "DataDm.h"
#include "Helpers.h"
#include "SqlStatement.h"

namespace OperatorStore {

namespace {

// Collects column 0 of every row; a failed query gives an empty list.
QStringList firstColumn(TdmData& dm, const QString& sql, const QVariantList& params) {
    QStringList names;
    QSqlQuery q;
    if (dm.OpenSQL(q, sql, params))
        while (q.next()) names.append(q.value(0).toString());
    return names;
}

}  // namespace

// Ignores case and surrounding blanks, so " Admin " counts.
bool isBuiltInAdmin(const QString& name) { return name.trimmed().toLower() == QLatin1String("admin"); }

QStringList permissionNames(TdmData& dm) {
    // Only permissions whose flag is set, NULL reading as unset, are offered.
    return firstColumn(dm, QStringLiteral("select F_name from Limits where coalesce(F_flag, 0) <> 0 order by F_code"),
                       {});
}

QStringList grantedPermissions(TdmData& dm, const QString& name) {
    return firstColumn(dm, QStringLiteral("select F_lmtName from OperLimit where F_OperName = ?"), {name.trimmed()});
}

Problem save(TdmData& dm, const OperatorForm& form, qint64 editedId) {
    const QString name = form.name.trimmed();
    if (name.isEmpty()) return Problem::EmptyName;
    // Compared as typed, blanks included, unlike the name.
    if (form.confirmation != form.password) return Problem::ConfirmationMismatch;
    const qint64 existing = dm.QueryInt(QStringLiteral("select F_ID from OperList where F_Name = ?"), {name});
    // Editing row 5 under a name that row 5 already has passes; a name held by row 7 is refused.
    // For a new operator (editedId 0), any match is refused.
    if (existing > 0 && existing != editedId) return Problem::DuplicateName;
    if (form.disabled && isBuiltInAdmin(name)) return Problem::AdminDisabled;
    std::optional<QString> password;
    // A new operator always gets a hash, even of an empty password. An edit with both boxes empty
    // leaves password unset and takes the update without F_PassWord.
    if (editedId == 0 || !form.password.isEmpty()) {
        password = SavePass(form.password);
        if (!password) return Problem::PasswordNotHashed;
    }

    // Placeholder order shared by all three statements; each one appends only the password, the
    // ID, or both.
    const QVariantList values{name,
                              form.memo,
                              form.disabled ? 1 : 0,
                              form.canAuditPayments ? 1 : 0,
                              form.traineeScope,
                              form.salesmanList.trimmed()};
    QList<SqlStatement> writes;
    if (editedId == 0) {
        writes.append({QStringLiteral("insert into OperList(F_Name, F_mem, F_flag, F_xtFlag, F_empFlag, F_empName, "
                                      "F_PassWord) values(?, ?, ?, ?, ?, ?, ?)"),
                       values + QVariantList{*password}});
    } else if (!password) {
        writes.append({QStringLiteral("update OperList set F_Name = ?, F_mem = ?, F_Flag = ?, F_xtFlag = ?, "
                                      "F_empFlag = ?, F_empName = ? where F_ID = ?"),
                       values + QVariantList{editedId}});
    } else {
        writes.append({QStringLiteral("update OperList set F_Name = ?, F_mem = ?, F_Flag = ?, F_xtFlag = ?, "
                                      "F_empFlag = ?, F_empName = ?, F_PassWord = ? where F_ID = ?"),
                       values + QVariantList{*password, editedId}});
    }
    // The permission rows of this name are replaced as a whole by the ticked ones.
    writes.append({QStringLiteral("delete from OperLimit where F_OperName = ?"), {name}});
    for (const QString& permission : form.permissions)
        writes.append({QStringLiteral("insert into OperLimit(F_OperName, F_lmtName) values(?, ?)"), {name, permission}});
    return execAllQuiet(dm.database(), writes) ? Problem::None : Problem::SaveFailed;
}

}  // namespace OperatorStore
