#include "SqlStatement.h"

#include <QSqlError>
#include <QSqlQuery>

#include "Transaction.h"

SqlStatement& SqlStatement::add(const QString& text, const QVariantList& values) {
    sql += text;
    params += values;
    return *this;
}

SqlStatement& SqlStatement::andCondition(const SqlStatement& condition) {
    if (condition.isEmpty()) return *this;
    return add(QStringLiteral(" and (") + condition.sql + QStringLiteral(") "), condition.params);
}

SqlStatement& SqlStatement::andContains(const QString& column, const QString& text) {
    return add(QStringLiteral("and %1 like ? escape '\\' ").arg(column), {containsPattern(text)});
}

SqlStatement& SqlStatement::andBeginsWith(const QString& column, const QString& text) {
    return add(QStringLiteral("and %1 like ? escape '\\' ").arg(column), {beginsWithPattern(text)});
}

SqlStatement& SqlStatement::andDateRange(const QString& column, const std::optional<QDate>& from,
                                         const std::optional<QDate>& to) {
    if (from) add(QStringLiteral("and %1 >= ? ").arg(column), {from->toString(Qt::ISODate)});
    // Before the next day, so a value stored with its time of day counts on its day.
    if (to) add(QStringLiteral("and %1 < ? ").arg(column), {to->addDays(1).toString(Qt::ISODate)});
    return *this;
}

namespace {

QString likeLiteral(const QString& text) {
    QString escaped;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

QString containsPattern(const QString& text) { return u'%' + likeLiteral(text) + u'%'; }

QString beginsWithPattern(const QString& text) { return likeLiteral(text) + u'%'; }

bool execQuiet(QSqlQuery& query, const SqlStatement& statement) {
    // The server prepares only queries and row changes; a statement without
    // values (a scratch table's definition) runs as it is, on both.
    if (statement.params.isEmpty()) return query.exec(statement.sql);
    if (!query.prepare(statement.sql)) return false;
    // A yes/no value is stored as 0/1: the server's driver would send TRUE/FALSE,
    // which an integer column refuses.
    for (int i = 0; i < statement.params.size(); ++i) {
        const QVariant& value = statement.params[i];
        query.bindValue(i, value.typeId() == QMetaType::Bool ? QVariant(int(value.toBool())) : value);
    }
    return query.exec();
}

bool execQuiet(QSqlDatabase db, const SqlStatement& statement) {
    QSqlQuery query(db);
    return execQuiet(query, statement);
}

bool execAllQuiet(QSqlDatabase db, const QList<SqlStatement>& statements, QString* error) {
    const auto failed = [&](const QSqlError& reason) {
        if (error) *error = reason.text();
        return false;
    };
    Transaction transaction(db);
    if (!transaction.active()) return failed(db.lastError());
    QSqlQuery query(db);
    for (const SqlStatement& s : statements)
        if (!execQuiet(query, s)) return failed(query.lastError());
    return transaction.commit() || failed(db.lastError());
}
