#pragma once

#include <QSqlDatabase>
#include <QString>

// Makes the database refuse a kind of write on a table, as a full disk or a
// damaged page would, with the message as the database's reason. `event` is
// "insert", "update", "update of COLUMN" or "delete"; `when`, when given, a
// condition on the row written with new. or old.; the refusal comes before the
// row is written, or after it when `after` (the statement has written rows by
// then). A table of the connection's own (a TEMP scratch table) is refused on
// that connection only.
struct RefusedWrite {
    QString table = {};
    QString event = QStringLiteral("insert");
    QString when = {};
    QString message = QStringLiteral("refused");
    bool after = false;
    bool temporaryTable = false;
};
bool refuseWrites(QSqlDatabase db, const RefusedWrite& refusal, QString* error = nullptr);
// Takes the refusal back.
bool allowWrites(QSqlDatabase db, const RefusedWrite& refusal);
