/*
 * Builds the value-list types and grid column sets that the staff and vehicle windows share with
 * their pickers. Each ListValueType pairs a value list with the column a chosen value narrows.
 * Most lists come from the code dictionary through codeValues; the sex list is a two-row query
 * over given values, and the driver list is queried from CarList itself.
 */
#include "StaffVehicleLists.h"

#include "TraineeRecordColumns.h"

namespace {

// The caption is passed as both caption arguments. The item text is read as UTF-8 for its Chinese
// characters; the column name is read as Latin-1.
ListValueType codeType(const char* item, const char* codeType, const char* column) {
    const QString caption = QString::fromUtf8(item);
    return {codeValues(caption, caption, codeType), QLatin1String(column)};
}

}  // namespace

QList<ListValueType> staffListTypes() {
    const QString sex = QStringLiteral("性    别");
    // The two placeholders take 男 and 女 from the list that follows, so sex needs no dictionary
    // entries.
    return {{{sex, sex, QStringLiteral("select ? as F_name union all select ?"),
              {QStringLiteral("男"), QStringLiteral("女")}},
             QStringLiteral("F_sex")},
            codeType("部    门", "dept", "F_dept"),
            codeType("职    务", "duty", "F_duty"),
            codeType("学    历", "xueli", "F_xueLI"),
            codeType("婚姻状况", "hystatus", "F_HYstatus"),
            codeType("驾照级别", "jzjibie", "F_JZjibie"),
            codeType("外语等级", "wyjibie", "F_WYjibie"),
            codeType("计算机等级", "jsjjibie", "F_JSJjibie"),
            codeType("工资级别", "gzjibie", "F_GZjibie")};
}

QList<ListValueType> vehicleListTypes() {
    // No window keeps driver codes: the drivers offered are the ones the vehicle files name.
    const QString driver = QStringLiteral("驾 驶 员");
    return {codeType("车辆品牌", "carPinPai", "F_name"),
            codeType("车辆类型", "carType", "F_type"),
            codeType("车辆型号", "carXingHao", "F_xingHao"),
            codeType("车辆颜色", "carYanSe", "F_yanSE"),
            codeType("所属部门", "dept", "F_dept"),
            codeType("所属班组", "carBanZu", "F_banZu"),
            codeType("车辆状态", "carStatus", "F_status"),
            {{driver, driver,
              QStringLiteral("select F_JSYemp as F_name from CarList where (F_JSYemp <> '') "
                             "group by F_JSYemp order by min(F_ID)"), {}},
             QStringLiteral("F_JSYemp")}};
}

GridColumns staffListColumns() {
    return recordGridColumns({{"F_code", "编号"},         {"F_name", "姓名"},         {"F_sex", "性别"},
                           {"F_dept", "部门"},         {"F_duty", "职务"},         {"F_xueLI", "学历"},
                           {"F_phone", "电话"},        {"F_birthday", "出生日期"}, {"F_SFZcode", "身份证号"},
                           {"F_HYstatus", "婚姻状况"}, {"F_JZjibie", "驾照级别"},  {"F_address", "住址"},
                           {"F_JGaddress", "籍贯"},    {"F_WYjibie", "外语等级"},  {"F_JSJjibie", "计算机等级"},
                           {"F_GZjibie", "工资级别"},  {"F_TCmem", "特长"},        {"F_email", "电子信箱"},
                           {"F_LYdate", "录用日期"},   {"F_memo1", "备注"}});
}

// The picker grid shows a shorter column set than the list and captions the birthday 生日.
GridColumns staffPickerColumns() {
    return recordGridColumns({{"F_code", "编号"},
                           {"F_name", "姓名"},
                           {"F_sex", "性别"},
                           {"F_dept", "部门"},
                           {"F_duty", "职务"},
                           {"F_xueLI", "学历"},
                           {"F_phone", "电话"},
                           {"F_birthday", "生日"},
                           {"F_SFZcode", "身份证号"},
                           {"F_email", "电子信箱"},
                           {"F_address", "住址"},
                           {"F_memo1", "备注"}});
}

GridColumns vehicleColumns() {
    return recordGridColumns({{"F_code", "车辆牌照"},     {"F_name", "车辆品牌"},        {"F_xingHao", "车辆型号"},
                           {"F_type", "车辆类型"},     {"F_yanSE", "车辆颜色"},       {"F_FDJcode", "发动机号"},
                           {"F_CJcode", "车驾号"},     {"F_ZaiZhong", "载重(吨)"},    {"F_ZuoWei", "座位(个)"},
                           {"F_YouHao", "油耗(L/km)"}, {"F_KaiShiLC", "开始里程(km)"}, {"F_GRdate", "购入日期"},
                           {"F_GRprice", "购入金额"},  {"F_JSYemp", "驾驶员"},        {"F_dept", "所属部门"},
                           {"F_BanZu", "所属班组"},    {"F_status", "车辆状态"},      {"F_memo1", "备注"}});
}

// Keeps only the value lists, in the same order, and drops the column each one narrows.
QList<ValueListType> valueListTypes(const QList<ListValueType>& types) {
    QList<ValueListType> out;
    for (const ListValueType& t : types) out.append(t.values);
    return out;
}
