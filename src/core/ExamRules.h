#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The exam deadline rules of t_ExamRule: how long a learner permit is valid,
// how early the office is warned, how many bookings a subject allows and how
// long a licence class waits before 科目三. Regions differ and the rules
// change, so the school keeps them as data; a rule missing from the table
// (a value of 0) is not checked.
struct ExamRules {
    struct Named {
        QString name;  // a subject (科目二) or a licence class (C1)
        int value = 0;
        bool operator==(const Named&) const = default;
    };

    int permitYears = 0;  // the learner permit is valid this many years from its date
    int warnMonths = 0;   // warned when less than this many months are left
    QList<Named> attemptLimits;  // bookings allowed per subject
    QList<Named> waitingDays;    // days from the permit date before 科目三, per licence class

    // The waiting days of the class (trimmed, any letter case); 0 when it has none.
    int waitingDaysOf(const QString& licenceClass) const;

    bool operator==(const ExamRules&) const = default;
};

namespace ExamRuleStore {

// The rules as stored; nothing when the table cannot be read.
std::optional<ExamRules> load(QSqlDatabase db);
// Replaces the stored rules in one transaction; false, with the reason, when nothing changed.
bool save(QSqlDatabase db, const ExamRules& rules, QString* error = nullptr);

}  // namespace ExamRuleStore
