#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "SqlStatement.h"

class TdmData;

// What narrows the main trainee list: the search bar, the finished switch, the
// payment-state radio group and the navigation list.
struct TraineeFilter {
    int searchField = -1;                     // entry of the field box, -1 none chosen
    QString searchText;
    bool includeFinished = false;             // "包含已通过"
    int paymentState = 0;                     // 0 all, 1 未付清, 2 已付清, 3 其  他
    int navigationType = 0;                   // entry of the type box, -1 none
    std::optional<QString> navigationValue;   // nullopt: the "全部" row
};

namespace TraineeQuery {

// Field box entries and the columns they search, in the box's order.
const QStringList& searchFieldCaptions();
QString searchFieldColumn(int entry);

// Navigation types: type box captions, list titles, fill statements and filter columns.
const QStringList& navigationCaptions();
QString navigationFillSql(int type);
QString navigationColumn(int type);

// The main list's statement: every trainee column but the photo, within the
// operator's scope, narrowed by the filter, ordered by file number.
SqlStatement build(const QString& selectList, const TraineeFilter& filter, const SqlStatement& scope);

// True when the rows of `after` are those of `before` whose searched field
// contains the new search text: the same field, the same other choices, and the
// old text (trimmed, A-Z and a-z alike, as LIKE compares) within the new one.
bool narrows(const TraineeFilter& before, const TraineeFilter& after);

// Deletes a trainee with its make-up exam and reminder records, in one
// transaction; payments stay (the payment list still shows them). All trainee
// rows sharing the link number go. False on failure, nothing changed.
bool deleteTrainee(TdmData& dm, qint64 mainId);

}  // namespace TraineeQuery
