#pragma once

#include <QDate>

#include "SqlStatement.h"

// The reminders due from today up to `days` days ahead, both ends included,
// one row per reminder with its trainee's columns and F_num, the days from
// today to the reminder date (0: due today). Dates are compared as dates: a
// reminder dated today is due all day, whatever its stored time. `scope` is the
// operator's trainee condition on the trainee alias t.
SqlStatement dueRemindersStatement(int days, const QDate& today, const SqlStatement& scope);
