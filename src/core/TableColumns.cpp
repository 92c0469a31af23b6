#include "TableColumns.h"

#include <QHash>

#include "SqlDialect.h"

namespace TableColumns {

QStringList listColumns(QSqlDatabase db, const QString& table) {
    // The schema only changes with an upgrade at start-up, so the answer is kept per file and table.
    static QHash<QString, QStringList> cache;
    const QString key = db.databaseName() + u'\n' + db.connectOptions() + u'\n' + table.toLower();
    if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    QStringList columns;
    for (const SqlDialect::Column& c : SqlDialect::tableColumns(db, table))
        if (c.kind != SqlDialect::Column::Blob) columns.append(c.name);
    if (!columns.isEmpty()) cache.insert(key, columns);
    return columns;
}

QString selectList(QSqlDatabase db, const QString& table, const QString& alias) {
    QStringList columns = listColumns(db, table);
    if (!alias.isEmpty())
        for (QString& c : columns) c.prepend(alias + u'.');
    return columns.join(QStringLiteral(", "));
}

}  // namespace TableColumns
