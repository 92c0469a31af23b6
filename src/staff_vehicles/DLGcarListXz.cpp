/*
 * Sets up the vehicle picker on RecordPicker with three search boxes over plate, engine and
 * chassis number, the vehicle list types plus a blank one, and the vehicle columns. statement()
 * passes the boxes' texts and the chosen list type and value into query(), which builds the
 * CarList select.
 */
#include "DLGcarListXz.h"

#include "DataDm.h"
#include "StaffVehicleLists.h"
#include "TableColumns.h"

namespace {

// The vehicle list's types and a blank one that chooses nothing.
QList<ListValueType> pickerTypes() { return vehicleListTypes() << ListValueType{}; }

}  // namespace

TDLGcarListXz::TDLGcarListXz(TdmData& dm, QWidget* parent)
    : RecordPicker(dm,
                   {QStringLiteral("TDLGcarListXz"),
                    QStringLiteral("车辆资料选择"),
                    {{"edtCode", QStringLiteral("车辆牌照：")},
                     {"edtFDJcode", QStringLiteral("发动机号：")},
                     {"edtCJcode", QStringLiteral("车 驾 号：")}},
                    valueListTypes(pickerTypes()),
                    vehicleColumns(),
                    QStringLiteral("dlgCarListXz")},
                   parent) {}

// The chosen row is given back by F_code, so the input receives the plate.
QString TDLGcarListXz::Pick(const QString& text) { return pickText(text, QStringLiteral("F_code")); }

SqlStatement TDLGcarListXz::query(const QString& columns, const QString& plate, const QString& engine,
                                  const QString& chassis, int listType, const std::optional<QString>& value) {
    // QList::value gives a default-constructed type for an index out of range, the same as for the
    // blank last entry.
    return pickerStatement(columns, QStringLiteral("CarList"),
                           {{QStringLiteral("F_code"), plate},
                            {QStringLiteral("F_FDJcode"), engine},
                            {QStringLiteral("F_CJcode"), chassis}},
                           pickerTypes().value(listType).column, value);
}

SqlStatement TDLGcarListXz::statement() const {
    // Box indexes 0, 1 and 2 follow the order of the search boxes given to the constructor: plate,
    // engine, chassis.
    return query(TableColumns::selectList(dm().database(), QStringLiteral("CarList")), boxText(0), boxText(1),
                 boxText(2), listType(), listValue());
}
