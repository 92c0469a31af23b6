#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>

class QSqlQuery;

// A statement with its bound values. The text carries only "?" placeholders;
// every value travels in params, in placeholder order. A bare condition (such
// as "F_empName = ?") is a statement too, and joins a larger one by and().
struct SqlStatement {
    QString sql;
    QVariantList params;

    bool isEmpty() const { return sql.isEmpty(); }
    // Appends text and its values as they are.
    SqlStatement& add(const QString& text, const QVariantList& values = {});
    // Appends " and (condition) " with its values; nothing for an empty condition.
    SqlStatement& andCondition(const SqlStatement& condition);
    // "and column like ? escape '\' " finding the text anywhere, taken literally.
    SqlStatement& andContains(const QString& column, const QString& text);
    // "and column like ? escape '\' " finding the text at the column's start, taken literally.
    SqlStatement& andBeginsWith(const QString& column, const QString& text);
    // "and column >= ? " / "and column < ? " (the day after) for the ends that
    // are set, as stored date texts, so both ends are included whole, a value
    // stored with its time of day too.
    SqlStatement& andDateRange(const QString& column, const std::optional<QDate>& from,
                               const std::optional<QDate>& to);
};

// The LIKE pattern that finds the text anywhere, with %, _ and the escape
// character taken literally (used with "escape '\'").
QString containsPattern(const QString& text);
// The pattern that finds the text at the start, likewise.
QString beginsWithPattern(const QString& text);

// The quiet path: prepares, binds and runs the statement on the connection's
// query, telling nobody; false on failure. Callers that talk to the user use
// the data module's operations, which report once.
bool execQuiet(QSqlQuery& query, const SqlStatement& statement);
bool execQuiet(QSqlDatabase db, const SqlStatement& statement);
// Runs the statements in order in one transaction: all of them or none. On
// failure *error, when given, receives the database's reason.
bool execAllQuiet(QSqlDatabase db, const QList<SqlStatement>& statements, QString* error = nullptr);
