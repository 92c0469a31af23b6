#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>

#include "SqlStatement.h"

// Removing old trainees and emptying whole tables, for example the test data
// entered before the school goes live. It runs as one transaction: all that was
// chosen is removed, or nothing.
namespace DataClearing {

// In the order the statements run.
enum Table { Trainees, MakeUpExams, Payments, Reminders, Codes, Staff, Vehicles, TableCount };

struct Choice {
    // Trainees enrolled on or before this day are cleared.
    QDate enrolledUpTo;
    std::array<bool, TableCount> tables{};
};

// One statement per chosen table. The make-up exam, payment and reminder
// records go with the trainees they belong to: those of trainees enrolled on
// or before the day and those whose trainee no longer exists, never those of
// current trainees. Option codes, staff and vehicles are emptied whole.
QList<SqlStatement> statements(const Choice& choice);

// Runs them in one transaction; on failure nothing is removed and *error says why.
bool clear(QSqlDatabase db, const Choice& choice, QString* error = nullptr);

}  // namespace DataClearing
