#pragma once

#include <QList>
#include <QSqlDatabase>

#include "SqlStatement.h"
#include "StatisticsCounts.h"

// The scratch tables of the counts, as TEMP tables of the connection: they
// shadow the school file's tables of the same names on this connection only,
// so no other seat sees the rows and nothing is written into the file.
enum class ScratchTable { TraineeCounts, SubjectCounts, PaymentSums };  // tempXYrec, tempFXrec, tempSKrec

// The statements that give the connection its own empty scratch table.
QList<SqlStatement> emptyScratchTable(const QSqlDatabase& db, ScratchTable table);

// Runs the statements of a count in one transaction and hands back the
// statement of its rows; nothing of a failed count stays.
StatisticsResult runCount(QSqlDatabase db, const QList<SqlStatement>& statements, const SqlStatement& rows);

// "coalesce(t.<grouping column>, '')": trainees without a value form one group.
QString groupExpression(Grouping grouping);

// The trainee's columns the make-up exam and payment detail statistics show,
// on the trainee table aliased "t".
QString traineeColumns();
