/*
 * Sets up the staff picker the same way as the vehicle picker, but over EmpList, with name, file
 * number and ID number boxes, the staff list types and the staff picker columns. statement()
 * passes the boxes and the chosen list type to query().
 */
#include "DLGempListXz.h"

#include "DataDm.h"
#include "StaffVehicleLists.h"
#include "TableColumns.h"

TDLGempListXz::TDLGempListXz(TdmData& dm, QWidget* parent)
    : RecordPicker(dm,
                   {QStringLiteral("TDLGempListXz"),
                    QStringLiteral("员工资料选择"),
                    {{"edtName", QStringLiteral("姓    名：")},
                     {"edtCode", QStringLiteral("档案编号：")},
                     {"edtSFZcode", QStringLiteral("身份证号：")}},
                    valueListTypes(staffListTypes()),
                    staffPickerColumns(),
                    QStringLiteral("dlgEmpListXz")},
                   parent) {}

// The chosen row is given back by F_name, so the input stores the staff member's name, not the
// file number.
QString TDLGempListXz::Pick(const QString& text) { return pickText(text, QStringLiteral("F_name")); }

SqlStatement TDLGempListXz::query(const QString& columns, const QString& name, const QString& code,
                                  const QString& sfzCode, int listType, const std::optional<QString>& value) {
    // No blank type is appended here. An index past the staff types still yields a
    // default-constructed type through QList::value.
    return pickerStatement(columns, QStringLiteral("EmpList"),
                           {{QStringLiteral("F_name"), name},
                            {QStringLiteral("F_code"), code},
                            {QStringLiteral("F_SFZcode"), sfzCode}},
                           staffListTypes().value(listType).column, value);
}

SqlStatement TDLGempListXz::statement() const {
    return query(TableColumns::selectList(dm().database(), QStringLiteral("EmpList")), boxText(0), boxText(1),
                 boxText(2), listType(), listValue());
}
