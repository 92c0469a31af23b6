#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "ExamRules.h"
#include "SqlStatement.h"

class QSqlQuery;

// What the deadline rules look at of one trainee.
struct ExamFacts {
    QDate permit;  // the learner permit's date (F_ZKZdate); invalid when not set
    QString licenceClass;
    bool finished = false;  // F_useFlag
    bool subject1 = false;
    bool pileTest = false;  // F_ZK1: the program's 科目二 pass
    bool subject2 = false;  // F_kemu2, set by older files
    bool sevenOfThree = false;
    bool subject3 = false;
    QDate subject3Date;  // invalid when not set
    double fee = 0;      // F_SKprice, the amount due
    double auditedPaid = 0;
    // Per attempt rule, in the rules' order: failed make-up exams of the
    // subject within the permit (undated ones count too).
    QList<int> failedMakeUps;
};

// One reason a trainee needs the office's attention.
struct ExamWarning {
    enum Kind { Permit, Attempts, Waiting, Payment };
    Kind kind = Permit;
    QString reason;  // short, one of ExamWarnings::reasons()
    QString detail;  // the sentence the office reads
    QDate due;       // the reason's deadline; invalid when it has none
    int daysLeft = 0;  // from today to due, negative once it passed; 0 without a due date

    bool hasPassed() const { return due.isValid() && daysLeft < 0; }
};

// The exam deadline warnings: the one place the rules are applied, for the
// warnings list, the editors' warning line and the benchmark. The database is
// only read; the days are counted here, so the statements stay plain SQL.
namespace ExamWarnings {

// Nothing for a finished trainee. Otherwise, in this order:
//  - the permit (valid through its date plus the years) runs out in less than
//    the warning months, or has run out, while 科目二 or 科目三 is still open;
//  - a subject not yet passed has failed make-up exams reaching its limit minus one;
//  - 科目三 is dated before the class's waiting days after the permit date are over;
//  - the audited payments are below the fee.
QList<ExamWarning> evaluate(const ExamFacts& facts, const ExamRules& rules, const QDate& today);

// The editors' short line: the details joined by "；"; empty without warnings.
QString line(const QList<ExamWarning>& warnings);

// The reasons in the order the rules are applied.
QStringList reasons();

// The make-up subjects counted for an attempt rule's subject: 科目二 counts
// its pile test (桩考) too.
QStringList makeUpItemsOf(const QString& subject);
// Whether the trainee has passed the subject as the trainee's flags tell.
bool hasPassed(const ExamFacts& facts, const QString& subject);

// Reads the facts of the trainees the condition (on the trainee alias t)
// selects. Its first columns are listedColumns(), then what the rules need.
SqlStatement factsStatement(const ExamRules& rules, const SqlStatement& condition);
// The trainee columns a warnings row shows, as factsStatement() names them.
const QStringList& listedColumns();
// The facts on the statement's current row.
ExamFacts factsOf(const QSqlQuery& row, const ExamRules& rules);
// Trainees not finished, as a condition on t.
SqlStatement openTrainees();

// The stored facts of one trainee (by F_ID); nothing when the trainee cannot be read.
std::optional<ExamFacts> storedFacts(QSqlDatabase db, const ExamRules& rules, qint64 traineeId);
// The trainee's warnings as stored now, rules included; none when they cannot be read.
QList<ExamWarning> ofTrainee(QSqlDatabase db, qint64 traineeId, const QDate& today);

}  // namespace ExamWarnings
