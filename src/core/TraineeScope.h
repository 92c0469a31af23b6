#pragma once

#include <QString>
#include <QStringList>

#include "SqlStatement.h"

struct OperatorValues;

// The salesman list as operator management stores it ('A','B') split into names.
// Older rows may carry quotes inside names doubled ('O''Neil') or not; a list
// typed without quotes (A,B or A，B) is read too.
QStringList parseSalesmanList(const QString& stored);

// Which trainees the operator may see, on the trainee column `salesmanColumn`
// (for example "F_empName" or "e.F_empName"): scope 1 the operator's own
// trainees, scope 2 those of the listed salesmen, anything else all trainees.
// An empty list under scope 2 matches no trainee. The bare condition is empty
// when every trainee is seen.
SqlStatement traineeScopeCondition(const OperatorValues& op,
                                   const QString& salesmanColumn = QStringLiteral("F_empName"));
