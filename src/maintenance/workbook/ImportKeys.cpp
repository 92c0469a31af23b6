/*
 * Reads the code column and the identity column of every table row in one forward-only query, and
 * keeps their normalized, non-empty values as the sets that imported rows are checked against.
 */
#include "ImportKeys.h"

#include <QSqlQuery>

#include "ImportTarget.h"
#include "SqlDialect.h"

std::optional<ImportKeys> ImportKeys::load(QSqlDatabase db, const ImportTarget& target) {
    ImportKeys keys;
    const bool identity = !target.identityColumn.isEmpty();
    QSqlQuery q(db);
    SqlDialect::setForwardOnly(q);
    // Without an identity column the query selects null in its place, so value(1) becomes empty
    // text and is skipped.
    if (!q.exec(QStringLiteral("select %1, %2 from %3")
                    .arg(target.codeColumn, identity ? target.identityColumn : QStringLiteral("null"), target.table)))
        return std::nullopt;
    while (q.next()) {
        const QString code = normalized(q.value(0).toString());
        if (!code.isEmpty()) keys.codes_.insert(code);
        const QString id = normalized(q.value(1).toString());
        if (!id.isEmpty()) keys.identities_.insert(id);
    }
    return keys;
}
