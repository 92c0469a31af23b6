/*
 * Supplies the pieces that trainee-based list descriptions share: the trainee select list, grid
 * column sets, search fields and a value-list type backed by t_code. The column and field helpers
 * turn byte-string pairs into Qt types. They read titles and items as UTF-8 and field and column
 * names as Latin-1.
 */
#include "TraineeRecordColumns.h"

QString traineeSelectList() {
    // Every column carries the alias t. F_mainID is selected but has no grid column in
    // traineeGridColumns.
    return QStringLiteral("t.F_mainID,t.F_code,t.F_name,t.F_SFZcode,t.F_BMdate,t.F_JTaddress, t.F_BKcarType,t.F_sex,"
                          "t.F_ZKZdate,t.F_LXphone,t.F_JLemp,t.F_CPcode, t.F_SKdate,t.F_kemu1,t.F_ZK1,t.F_7X3,"
                          "t.F_kemu3,t.F_empName");
}

GridColumns recordGridColumns(const QList<QPair<const char*, const char*>>& columns) {
    GridColumns out;
    for (const auto& [field, title] : columns)
        out.append(GridColumn::forField(QLatin1String(field), QString::fromUtf8(title), 80));
    return out;
}

GridColumns traineeGridColumns() {
    return recordGridColumns({{"F_code", "档案编号"},    {"F_name", "姓名"},       {"F_SFZcode", "身份证号"},
                              {"F_BMdate", "报名时间"},  {"F_JTaddress", "家庭地址"}, {"F_BKcarType", "报考车型"},
                              {"F_sex", "性别"},         {"F_ZKZdate", "准考证时间"}, {"F_LXphone", "联系方式"},
                              {"F_JLemp", "教练员"},     {"F_CPcode", "车牌号码"},  {"F_SKdate", "收款日期"},
                              {"F_kemu1", "科目一"},     {"F_ZK1", "桩考"},         {"F_7X3", "七选三"},
                              {"F_kemu3", "科目三"},     {"F_empName", "业务员"}});
}

GridColumns makeUpRecordColumns() {
    return recordGridColumns({{"F_ItemName", "补考项目"},
                              {"F_BKdate", "补考日期"},
                              {"F_IFtg", "通过否"},
                              {"F_FZemp", "负责人"},
                              {"F_memo1", "备注"},
                              {"F_editdate", "编辑日期"},
                              {"F_operName", "制单人"}});
}

QList<ListSearchField> traineeSearchFields(const QString& remarksColumn) {
    // Only the 备注 column comes from the caller; the other five always search the trainee alias t.
    return {{QStringLiteral("姓    名"), QStringLiteral("t.F_name")},
            {QStringLiteral("档案编号"), QStringLiteral("t.F_code")},
            {QStringLiteral("身份证号"), QStringLiteral("t.F_SFZcode")},
            {QStringLiteral("家庭住址"), QStringLiteral("t.F_JTaddress")},
            {QStringLiteral("联系方式"), QStringLiteral("t.F_LXphone")},
            {QStringLiteral("备    注"), remarksColumn}};
}

QList<ListSearchField> listSearchFields(const QList<QPair<const char*, const char*>>& fields) {
    QList<ListSearchField> out;
    for (const auto& [item, column] : fields) out.append({QString::fromUtf8(item), QLatin1String(column)});
    return out;
}

ValueListType codeValues(const QString& item, const QString& title, const char* codeType) {
    // The code type is bound as a parameter. Each name appears once, ordered by its lowest F_ID,
    // and empty names are left out.
    return {item, title, QStringLiteral("select F_name from t_code where (F_name <> '') and F_type = ? group by F_name order by min(F_ID)"),
            {QString::fromLatin1(codeType)}};
}
