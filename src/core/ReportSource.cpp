/*
 * Holds a named set of report rows, copied whole from a query with picture columns left out, and
 * reads single values by row and column index.
 */
#include "ReportSource.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "SqlDialect.h"

int ReportSource::columnIndex(const QString& column) const {
    // Names match without regard to case and the first match wins; -1 makes valueAt() return an
    // empty value.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant ReportSource::valueAt(int row, int column) const {
    // A set view answers every read; otherwise an index out of range, or a row shorter than the
    // column, gives an empty value.
    if (view) return view->value(row, column);
    if (column < 0 || row < 0 || row >= rows.size() || column >= rows[row].size()) return {};
    return rows[row][column];
}

bool ReportSource::isPictureColumn(const QString& column) {
    static const QStringList pictures = {"F_empImage", "F_CarImage1", "F_CarImage2", "F_CarImage3"};
    return pictures.contains(column, Qt::CaseInsensitive);
}

ReportSource ReportSource::fromQuery(const QString& name, QSqlQuery& query, int current) {
    ReportSource source;
    source.name = name;
    source.current = current;
    const QStringList names = SqlDialect::fieldNames(query);
    QList<int> kept;
    // kept maps each source column to its query field: names F_ID, F_empImage, F_Name give kept 0
    // and 2 and columns F_ID and F_Name.
    for (int i = 0; i < names.size(); ++i) {
        if (isPictureColumn(names[i])) continue;
        kept << i;
        source.columns << names[i];
    }
    // A window's query may already stand on some row: read it whole from the
    // start, running a forward-only one again (a prepared one with the same values).
    bool more = false;
    if (query.at() == QSql::BeforeFirstRow) more = query.next();
    else if (!query.isForwardOnly()) more = query.first();
    else more = (query.exec() || query.exec(query.lastQuery())) && query.next();
    for (; more; more = query.next()) {
        QVariantList row;
        row.reserve(kept.size());
        for (int i : kept) row << query.value(i);
        source.rows << row;
    }
    return source;
}
