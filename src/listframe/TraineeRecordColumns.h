#pragma once

#include <QList>
#include <QString>

#include "GridColumn.h"
#include "ListWindowDescription.h"

// The trainee half of the make-up exam and payment lists: each record is shown
// with its trainee's main data, read through a left join on t (so a record
// whose trainee is gone still lists, with empty trainee columns).

// "t.F_mainID,...,t.F_empName", the trainee columns of the select list.
QString traineeSelectList();
// The design columns of the trainee half, 80 wide, in list order.
GridColumns traineeGridColumns();
// The make-up exam half: 补考项目, 补考日期, 通过否, 负责人, 备注, 编辑日期, 制单人.
GridColumns makeUpRecordColumns();
// The design columns of a record half: {field, title} pairs, 80 wide.
GridColumns recordGridColumns(const QList<QPair<const char*, const char*>>& columns);
// 姓名, 档案编号, 身份证号, 家庭住址, 联系方式 on the trainee and 备注 on the
// record's own remarks column.
QList<ListSearchField> traineeSearchFields(const QString& remarksColumn);
// Search fields from {item, column} pairs, in the order of "查询类型：".
QList<ListSearchField> listSearchFields(const QList<QPair<const char*, const char*>>& fields);
// A value-list type showing the names of one code type (the type bound, not spliced).
ValueListType codeValues(const QString& item, const QString& title, const char* codeType);
