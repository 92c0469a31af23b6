/*
 * Reads a table's stored field map and matches it against a sheet's headings: read fills the list,
 * and clearMissingHeadings then edits it in place before the preview is prepared.
 */
#include "ImportMapping.h"

#include <QSqlQuery>

#include "Sheet.h"
#include "SqlDialect.h"
#include "SqlStatement.h"

namespace ImportMapping {

bool read(QSqlDatabase db, const QString& table, QList<MappedField>* fields) {
    fields->clear();
    QSqlQuery q(db);
    SqlDialect::setForwardOnly(q);
    // Only rows flagged 1 are offered, in F_ID order; when the query fails, the list is left
    // cleared.
    if (!execQuiet(q, {QStringLiteral("select F_FieldName, S_Field, F_Field from cfg_import "
                                      "where F_tablename = ? and F_iFlag = 1 order by F_ID"),
                       {table}}))
        return false;
    while (q.next())
        fields->append({q.value(0).toString(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    return true;
}

QStringList clearMissingHeadings(QList<MappedField>& fields, const Sheet& sheet) {
    QStringList missing;
    for (MappedField& f : fields) {
        // A field with no heading was never going to be imported, so only a named heading that the
        // sheet lacks is reported.
        if (f.heading.isEmpty() || sheet.columnOf(f.heading) >= 0) continue;
        missing.append(f.heading);
        f.heading.clear();
    }
    return missing;
}

}  // namespace ImportMapping
