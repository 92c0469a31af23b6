#pragma once

#include <QList>

#include "GridColumn.h"
#include "ListWindowDescription.h"

// What the staff and vehicle lists share with their pickers: the value-list
// types with the column a chosen value narrows, and the grids' design columns.

// 性别 (男, 女), then 部门 … 工资级别 from the code dictionary.
QList<ListValueType> staffListTypes();
// 车辆品牌 … 车辆状态 from the code dictionary, then the drivers the vehicles name.
QList<ListValueType> vehicleListTypes();

GridColumns staffListColumns();
GridColumns staffPickerColumns();
// The vehicle list and the vehicle picker show the same columns.
GridColumns vehicleColumns();

// The value-list halves of the types, as a value list takes them.
QList<ValueListType> valueListTypes(const QList<ListValueType>& types);
