#pragma once

#include <QString>
#include <functional>

#include "ReportSource.h"
#include "SqlStatement.h"

class AppHome;
struct OperatorValues;

// Trainee contact lists as plain text for other programs (text messages, ID
// checks): one line "name - phone" or "name - ID number" per trainee.
namespace ContactExport {

enum Mode { Phones = 1, IdNumbers = 2 };

// The trainee column after the name: F_LXphone or F_SFZcode.
QString valueColumn(Mode mode);
// "导出学员联系方式" or "导出学员身份证号".
QString caption(Mode mode);

// The file in the program home for a name as typed: trimmed, ".txt" appended.
QString targetPath(const AppHome& home, const QString& typedName);

// Every trainee the operator may see, in stored order, with the name and the mode's column.
SqlStatement everyTrainee(Mode mode, const OperatorValues& viewer);

// Writes one line per row, "name - value" with CR LF (columns F_name and the
// mode's column; a missing value is blank), in GB18030: every GBK character is
// written as GBK writes it, and the few characters GBK lacks are kept instead
// of turning into "?". The file replaces the target only when it is complete.
// `progress` hears each row number from 1 as it is written. False with *error
// when the file cannot be written; the target is then left as it was.
bool write(const ReportSource& rows, Mode mode, const QString& target, const std::function<void(int)>& progress,
           QString* error);

}  // namespace ContactExport
