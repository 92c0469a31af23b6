/*
 * Answers how many characters a text column holds, from a fixed list grouped by table and size
 * with blank-separated column names. buildTable() expands that list once into a hash keyed
 * "table.column" in lower case. textSize() lowers its arguments the same way, so lookups ignore
 * case, and a column missing from the list gives 0.
 */
#include "ColumnSizes.h"

#include <QHash>

namespace ColumnSizes {

namespace {

// One row of the list: every column named in `columns` of `table` holds `size` characters.
struct Sized {
    const char* table;
    int size;
    const char* columns;  // blank-separated
};

// Text columns without a stated size hold 255 characters.
const Sized kSizes[] = {
    {"T_employee", 50,
     "F_code F_name F_SFZcode F_BKcarType F_Sex F_LXphone F_JLemp F_CPcode F_ZF1 F_ZF2 F_ZF3 F_ZF4 F_ZF5 "
     "F_empName"},
    {"T_employee", 255, "F_JTaddress F_ImagePath"},
    {"t_BKrec", 50, "F_CLTcode F_ItemName F_BKprice F_FZemp F_opername"},
    {"t_BKrec", 255, "F_CLTname"},
    {"t_SKrec", 50, "F_CLTcode F_SKemp F_SHemp F_operName"},
    {"t_SKrec", 255, "F_CLTname"},
    {"t_TXrec", 50, "F_CLTcode F_CLTname F_awokeTime F_editDate F_operName"},
    {"t_TXrec", 255, "F_caption"},
    {"t_code", 255, "F_type F_name F_code"},
    {"EmpList", 50,
     "F_code F_name F_sex F_dept F_duty F_xueLI F_phone F_birthday F_SFZcode F_email F_address F_ZZmm F_memo1 "
     "F_HYstatus F_JZjibie F_WYjibie F_JSJjibie F_GZjibie"},
    {"EmpList", 255, "F_imagepath F_JGaddress"},
    {"CarList", 50,
     "F_code F_name F_xingHao F_type F_yanSE F_FDJcode F_CJcode F_ZuoWei F_YouHao F_GRdate F_JSYemp F_dept F_BanZu "
     "F_status"},
    {"CarList", 255, "F_ImagePath1 F_ImagePath2 F_ImagePath3"},
    {"OperList", 50, "F_Name"},
    {"OperList", 255, "F_PassWord F_empName"},
    {"Limits", 255, "F_code F_name"},
    {"OperLimit", 255, "F_OperName F_lmtName"},
    {"SysInfo", 50, "F_Code F_Manager F_Phone F_HandPhone F_Enroler"},
    // The address (F_Name) was declared with ten characters, too few for a school's address.
    {"SysInfo", 255, "F_Name F_HomePage F_Email F_BakPath F_Mem"},
    {"KeyValue", 255, "F_Value"},
    {"LogRec", 255, "F_EmpName F_OperType"},
    {"cfg_Grid", 255, "F_name F_FieldName F_Caption F_DisplayFormat F_FooterValue"},
};

// For example, {"OperList", 50, "F_Name"} becomes the key "operlist.f_name" with the value 50. If
// a key appeared twice, the later row's insert would win.
QHash<QString, int> buildTable() {
    QHash<QString, int> table;
    for (const Sized& s : kSizes)
        for (const QString& column : QString::fromLatin1(s.columns).split(u' ', Qt::SkipEmptyParts))
            table.insert(QString::fromLatin1(s.table).toLower() + u'.' + column.toLower(), s.size);
    return table;
}

}  // namespace

int textSize(const QString& table, const QString& column) {
    // The hash is built on the first call only; C++ makes this static initialisation safe across
    // threads.
    static const QHash<QString, int> sizes = buildTable();
    // For example, ("SYSINFO", "f_bakpath") finds "sysinfo.f_bakpath", which is 255; a pair absent
    // from the list gives the default 0.
    return sizes.value(table.toLower() + u'.' + column.toLower(), 0);
}

}  // namespace ColumnSizes
