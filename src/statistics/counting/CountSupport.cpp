/*
 * Shared helpers for counting statistics. Scratch tables are temp tables, created if absent and
 * then emptied. runCount executes preparatory statements quietly and hands back the rows query
 * only when they succeed. Fragments supply the trainee column list and a grouping expression over
 * the trainee alias t.
 */
#include "CountSupport.h"

#include "SqlDialect.h"

namespace {

// The scratch table's definition, in SQLite's words.
QString scratchDefinition(ScratchTable table) {
    switch (table) {
        case ScratchTable::TraineeCounts:
            // collate nocase makes comparisons and grouping on the name columns ignore case.
            return QStringLiteral("create temp table if not exists tempXYrec (F_name text collate nocase, "
                                  "F_XYnum integer, F_TGnum integer, F_WGnum integer, F_TGrate real, "
                                  "F_KM1num integer, F_KM1TGnum integer, F_KM1rate real, "
                                  "F_ZKnum integer, F_ZKTGnum integer, F_ZKrate real, "
                                  "F_7x3num integer, F_7x3TGnum integer, F_7x3rate real, "
                                  "F_KM3num integer, F_KM3TGnum integer, F_KM3rate real, F_flag integer)");
        case ScratchTable::SubjectCounts:
            return QStringLiteral("create temp table if not exists tempFXrec (F_name text collate nocase, "
                                  "F_XMname text collate nocase, F_XYnum integer, F_TGnum integer, "
                                  "F_WGnum integer, F_TGrate real, F_flag integer)");
        case ScratchTable::PaymentSums:
            return QStringLiteral("create temp table if not exists tempSKrec (F_mainID integer, F_SKprice real, "
                                  "F_YSprice real, F_YEprice real, F_flag integer)");
    }
    // Reached only for a value outside the three cases, giving an empty definition.
    return {};
}

QString scratchName(ScratchTable table) {
    switch (table) {
        case ScratchTable::TraineeCounts: return QStringLiteral("tempXYrec");
        case ScratchTable::SubjectCounts: return QStringLiteral("tempFXrec");
        case ScratchTable::PaymentSums: return QStringLiteral("tempSKrec");
    }
    return {};
}

}  // namespace

QList<SqlStatement> emptyScratchTable(const QSqlDatabase& db, ScratchTable table) {
    // Create comes before delete. A temp table lasts for the connection, so rows from an earlier
    // count must be removed before a new one fills it.
    return {{SqlDialect::definitionFor(db, scratchDefinition(table)), {}},
            {QStringLiteral("delete from ") + scratchName(table), {}}};
}

StatisticsResult runCount(QSqlDatabase db, const QList<SqlStatement>& statements, const SqlStatement& rows) {
    StatisticsResult result;
    result.ok = execAllQuiet(db, statements, &result.error);
    // On failure rows stays default, so a caller cannot run the rows query after a failed
    // preparation; error holds the reason.
    if (result.ok) result.rows = rows;
    return result;
}

QString groupExpression(Grouping grouping) {
    // coalesce turns null into '', so a null group and an empty one fall together; for example,
    // trainees with no value and with '' form one row.
    return QStringLiteral("coalesce(t.%1, '')").arg(groupingColumn(grouping));
}

QString traineeColumns() {
    // The columns are qualified with t, so a query using this list must give the trainee table the
    // alias t.
    return QStringLiteral(
        "t.F_mainID, t.F_code, t.F_name, t.F_SFZcode, t.F_BMdate, t.F_JTaddress, t.F_BKcarType, t.F_Sex, "
        "t.F_ZKZdate, t.F_LXphone, t.F_JLemp, t.F_CPcode, t.F_SKdate, t.F_kemu1, t.F_zk1, t.F_7x3, "
        "t.F_kemu3, "
        "t.F_empName");
}
