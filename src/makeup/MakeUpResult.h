#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// A make-up exam's result as the trainee's own file keeps it: the four exam
// subjects each have a pass flag and a date in T_employee. A failed make-up
// clears an earlier pass; any other subject leaves the trainee as it is.
namespace MakeUpResult {

// True when the subject is one the trainee's file keeps.
bool isTracked(const QString& subject);
// Writes the result into the trainee with the key; a subject not tracked writes nothing.
bool copyToTrainee(QSqlDatabase db, const QString& subject, bool passed, const QDate& date, qint64 traineeId);

}  // namespace MakeUpResult
