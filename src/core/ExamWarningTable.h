#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "ExamRules.h"
#include "SqlStatement.h"

// The warnings of the trainees still in training, one row per trainee and
// reason, in a table of their own that a list reads with SQL like any other
// (search, value list, order). The days are counted in C++, so the rows live
// in a private in-memory database beside the school's, which is only read.
class ExamWarningTable {
public:
    ExamWarningTable();
    ~ExamWarningTable();
    ExamWarningTable(const ExamWarningTable&) = delete;
    ExamWarningTable& operator=(const ExamWarningTable&) = delete;

    // Reads the facts of the open trainees the condition (on the trainee alias
    // t, the operator's scope) lets through from the school's database and
    // replaces the rows with their warnings as of today. False, with the reason
    // and the rows as they were, when the facts cannot be read.
    bool fill(QSqlDatabase school, const ExamRules& rules, const QDate& today, const SqlStatement& condition,
              QString* error = nullptr);

    // Where the rows are read: the table ExamWarning, the trainee columns of
    // ExamWarnings::listedColumns() with F_reason, F_detail, F_dueDate and
    // F_days (NULL for a reason without a deadline).
    QSqlDatabase database() const;
    int rowCount() const { return rows_; }

private:
    QString connection_;
    int rows_ = 0;
};
