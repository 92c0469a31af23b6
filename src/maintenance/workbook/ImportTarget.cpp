/*
 * Holds the fixed list of import targets, built once on first use, and looks a target up either by
 * kind or by the name the tool takes.
 */
#include "ImportTarget.h"

namespace {

// Wraps each SQL text as a statement with no bound values.
QList<SqlStatement> statements(std::initializer_list<const char*> texts) {
    QList<SqlStatement> list;
    for (const char* text : texts) list.append({QString::fromLatin1(text), {}});
    return list;
}

const QList<ImportTarget>& targets() {
    // Each entry follows ImportTarget's field order: kind, table, command, caption, tool name,
    // sample file, code column, code caption, identity column and clean-up. Vehicles pass an empty
    // identity column.
    static const QList<ImportTarget> all = {
        {ImportTarget::Staff, QStringLiteral("EmpList"), QStringLiteral("Action506"), QStringLiteral("导入员工档案"),
         QStringLiteral("staff"), QStringLiteral("sample1.xls"), QStringLiteral("F_code"), QStringLiteral("编号"),
         QStringLiteral("F_SFZcode"),
         statements({"delete from EmpList where F_code = '' and F_name = '' ",
                     "update EmpList set F_Flag = 0 where F_Flag is null "})},
        {ImportTarget::Vehicles, QStringLiteral("CarList"), QStringLiteral("Action507"), QStringLiteral("导入车辆档案"),
         QStringLiteral("vehicles"), QStringLiteral("sample2.xls"), QStringLiteral("F_code"), QStringLiteral("车辆牌照"),
         QString(),
         statements({"delete from CarList where F_code = '' and F_name = '' ",
                     "update CarList set F_Flag = 0 where F_Flag is null "})},
        {ImportTarget::Trainees, QStringLiteral("T_employee"), QStringLiteral("Action501"),
         QStringLiteral("导入学员资料"), QStringLiteral("trainees"), QStringLiteral("sample3.xls"),
         QStringLiteral("F_code"), QStringLiteral("档案编号"), QStringLiteral("F_SFZcode"),
         statements({"delete from T_employee where F_code = '' and F_name = '' ",
                     "update T_employee set F_mainID = F_ID where F_mainID is null ",
                     "update T_employee set F_useFlag = 0 where F_useFlag is null "})},
    };
    return all;
}

}  // namespace

const ImportTarget& ImportTarget::of(Kind kind) {
    for (const ImportTarget& t : targets())
        if (t.kind == kind) return t;
    // A kind matching no entry falls back to the last one, the trainees target.
    return targets().last();
}

const ImportTarget* ImportTarget::byToolName(const QString& name) {
    // Tool names are compared exactly, with case.
    for (const ImportTarget& t : targets())
        if (t.toolName == name) return &t;
    return nullptr;
}
