/*
 * A trainee picker over T_employee built on RecordPicker. The constructor hands the base a
 * description: three search boxes (name, file number, address), a left value list built from
 * listTypes, the grid columns and a layout key. statement() reads the boxes and the list choice
 * and passes them to query(), which turns them into one pickerStatement. pick() runs one modal
 * choice; on OK it passes the current row's F_mainID to the target and returns the row's F_ID.
 */
#include "DLGempRecXZ.h"

#include "DataDm.h"
#include "DataGrid.h"
#include "TableColumns.h"
#include "TraineeChoice.h"
#include "TraineeRecordColumns.h"

namespace {

const QString layoutKey = QStringLiteral("dlgemprecxz");

// The left list's types: the codes offering the values and the trainee column they select.
struct ListType {
    const char* title;
    const char* codeType;
    const char* column;
};
// The array index is the listType that query() receives, and valueTypes() appends in the same
// order. For that reason list entry i must stay paired with listTypes[i]; reordering one without
// the other filters the wrong column.
const ListType listTypes[] = {{"报考车型", "bkcartype", "F_BKcarType"},
                              {"教 练 员", "jlemp", "F_JLemp"},
                              {"车牌号码", "cpcode", "F_CPcode"},
                              {"业 务 员", "empname", "F_empName"}};

// Each list entry uses the title both as its caption and as its second codeValues argument, and
// draws its values from the code type in the same row.
QList<ValueListType> valueTypes() {
    QList<ValueListType> types;
    for (const ListType& t : listTypes)
        types.append(codeValues(QString::fromUtf8(t.title), QString::fromUtf8(t.title), t.codeType));
    return types;
}

GridColumns designColumns() {
    return recordGridColumns({{"F_code", "档案编号"},      {"F_name", "姓名"},           {"F_SFZcode", "身份证号"},
                              {"F_BMdate", "报名时间"},    {"F_JTaddress", "家庭住址"},  {"F_BKcarType", "报考车型"},
                              {"F_Sex", "性别"},           {"F_ZKZdate", "准考证时间"},  {"F_LXphone", "联系方式"},
                              {"F_JLemp", "教练员"},       {"F_CPcode", "车牌号码"},     {"F_memo1", "备注"},
                              {"F_kemu1", "科目一"},       {"F_zk1", "桩考"},            {"F_7x3", "七选三"},
                              {"F_kemu3", "科目三"}});
}

}  // namespace

TDLGempRecXZ::TDLGempRecXZ(TdmData& dm, QWidget* parent)
    : RecordPicker(dm,
                   {QStringLiteral("TDLGempRecXZ"),
                    QStringLiteral("学员档案记录选择"),
                    {{"edtName", QStringLiteral("姓    名：")},
                     {"edtCode", QStringLiteral("档案编号：")},
                     {"edtJTaddress", QStringLiteral("家庭住址：")}},
                    valueTypes(),
                    designColumns(),
                    layoutKey},
                   parent) {}

// There are three outcomes. If the dialog is cancelled, the link passed in comes back and the
// target is untouched. If OK is pressed with no current row, the result is 0. Otherwise the target
// gets F_mainID and the caller gets F_ID.
qint64 TDLGempRecXZ::pick(TdmData& dm, QWidget* caller, TraineeChoice& target, qint64 link) {
    TDLGempRecXZ picker(dm, caller);
    if (!picker.choose()) return link;
    if (picker.grid()->currentRow() < 0) return 0;
    target.chooseLink(picker.grid()->value(QStringLiteral("F_mainID")));
    return picker.grid()->value(QStringLiteral("F_ID")).toLongLong();
}

SqlStatement TDLGempRecXZ::query(const QString& columns, const QString& name, const QString& code,
                                 const QString& address, int listType, const QString& value) {
    // Any index outside the array, such as -1 or 4, leaves the column empty, so no list condition
    // is built. Index 1, for example, selects "F_JLemp".
    const bool known = listType >= 0 && listType < int(std::size(listTypes));
    return pickerStatement(columns, QStringLiteral("T_employee"),
                           {{QStringLiteral("F_name"), name},
                            {QStringLiteral("F_code"), code},
                            {QStringLiteral("F_JTaddress"), address}},
                           known ? QLatin1String(listTypes[listType].column) : QString(),
                           value.isNull() ? std::nullopt : std::optional<QString>(value));
}

// The boxText indexes follow the constructor's box order: 0 is name, 1 is file number, 2 is
// address. A missing list value becomes a null QString, which query() turns back into nullopt.
SqlStatement TDLGempRecXZ::statement() const {
    // The photos stay out of a list.
    return query(TableColumns::selectList(dm().database(), QStringLiteral("T_employee")), boxText(0), boxText(1),
                 boxText(2), listType(), listValue().value_or(QString()));
}
