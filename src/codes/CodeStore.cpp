/*
 * Builds the t_code queries for pick lists, the code picker and its search, and inserts new codes;
 * each statement filters rows by the F_type key passed in.
 */
#include "CodeStore.h"

#include "DataDm.h"

QStringList CodeStore::pickItems(TdmData& dm, const QString& typeKey) {
    // Grouping by name drops duplicate names, and ordering by the lowest F_ID keeps each name
    // where it was first added.
    return dm.FillItems(QStringLiteral("select F_name from t_code where (F_name <> '') and F_type = ? group by F_name order by min(F_ID)"),
                        {typeKey});
}

SqlStatement CodeStore::pickerList(const QString& typeKey) {
    return {QStringLiteral("select F_ID, F_name, F_code, F_type from t_code where (F_name <> '') and F_type = ? "
                           "order by F_name"),
            {typeKey}};
}

SqlStatement CodeStore::search(const QString& typeKey, const QString& name, const QString& mnemonic) {
    SqlStatement s{QStringLiteral("select F_ID, F_name, F_code, F_type from t_code where F_type = ? "), {typeKey}};
    // Blank or whitespace-only texts add no condition, so empty search boxes list every code of
    // the type.
    if (!name.trimmed().isEmpty()) s.andContains(QStringLiteral("F_name"), name.trimmed());
    if (!mnemonic.trimmed().isEmpty()) s.andContains(QStringLiteral("F_code"), mnemonic.trimmed());
    return s.add(QStringLiteral("order by F_ID"));
}

qint64 CodeStore::add(TdmData& dm, const QString& typeKey, const QString& name) {
    // The new row's own key, whatever another seat adds at the same moment.
    return dm.QueryInt(QStringLiteral("insert into t_code (F_type, F_name) values (?, ?) returning F_ID"), {typeKey, name});
}
