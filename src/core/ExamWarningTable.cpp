/*
 * Keeps the warnings list in a private in-memory SQLite table on a uniquely named connection. fill
 * reads the school's facts, evaluates each trainee in C++, and replaces the table's rows inside
 * one transaction on the private database, writing one row per warning.
 */
#include "ExamWarningTable.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "ExamWarnings.h"
#include "SqliteHandle.h"
#include "BulkInsert.h"
#include "Transaction.h"

namespace {

// The listed trainee columns' types; the rest are texts compared as the school's are.
QString columnType(const QString& column) {
    // Numeric columns get numeric types so the list sorts them as numbers. Every other column is
    // text that compares ignoring ASCII letter case.
    static const QStringList integers = {"F_ID", "F_mainID", "F_kemu1", "F_ZK1", "F_7X3", "F_kemu3", "F_days"};
    static const QStringList reals = {"F_SKprice", "F_auditedPaid"};
    if (integers.contains(column)) return QStringLiteral("INTEGER");
    if (reals.contains(column)) return QStringLiteral("REAL");
    return QStringLiteral("TEXT COLLATE NOCASE");
}

QStringList tableColumns() {
    return ExamWarnings::listedColumns() + QStringList{QStringLiteral("F_reason"), QStringLiteral("F_detail"),
                                                       QStringLiteral("F_dueDate"), QStringLiteral("F_days")};
}

bool failed(const QSqlError& reason, QString* error) {
    if (error) *error = reason.text();
    return false;
}

}  // namespace

ExamWarningTable::ExamWarningTable()
    : connection_(QStringLiteral("velmor-warnings-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(QStringLiteral(":memory:"));
    db.open();
    QStringList columns;
    for (const QString& c : tableColumns()) columns.append(c + u' ' + columnType(c));
    QSqlQuery(db).exec(QStringLiteral("create table ExamWarning (%1)").arg(columns.join(QStringLiteral(", "))));
}

ExamWarningTable::~ExamWarningTable() {
    // database(name, false) fetches the connection without opening it; the connection is closed
    // before its name is removed.
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

QSqlDatabase ExamWarningTable::database() const { return QSqlDatabase::database(connection_, false); }

bool ExamWarningTable::fill(QSqlDatabase school, const ExamRules& rules, const QDate& today,
                            const SqlStatement& condition, QString* error) {
    QSqlQuery facts(school);
    facts.setForwardOnly(true);
    SqlStatement statement = ExamWarnings::factsStatement(rules, ExamWarnings::openTrainees());
    if (!execQuiet(facts, statement.andCondition(condition))) return failed(facts.lastError(), error);

    QSqlDatabase db = database();
    Transaction tx(db);
    // The old rows are deleted inside the transaction, so their removal and the new rows are
    // committed together.
    if (!tx.active() || !QSqlQuery(db).exec(QStringLiteral("delete from ExamWarning"))) return failed(db.lastError(), error);
    // The rows are this program's own, always in SQLite: inserted on its handle, as the demo's are.
    const QStringList columns = tableColumns();
    const QByteArray sql = QStringLiteral("insert into ExamWarning (%1) values (%2)")
                               .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','))
                               .toUtf8();
    BulkInsert insert(db, sql.constData());
    if (!insert.prepared(error)) return false;
    const int listed = int(ExamWarnings::listedColumns().size());
    // Each trainee's listed columns are read once and bound again for every warning of that
    // trainee. The facts statement puts these columns first, in the same order.
    QVariantList trainee(listed);
    int rows = 0;
    while (facts.next()) {
        const QList<ExamWarning> warnings = ExamWarnings::evaluate(ExamWarnings::factsOf(facts, rules), rules, today);
        if (warnings.isEmpty()) continue;
        for (int c = 0; c < listed; ++c) trainee[c] = facts.value(c);
        for (const ExamWarning& w : warnings) {
            for (int c = 0; c < listed; ++c) insert.bind(c, trainee[c]);
            insert.bind(listed, w.reason);
            insert.bind(listed + 1, w.detail);
            // A warning without a deadline stores NULL in both F_dueDate and F_days, so those
            // cells read as empty in the list.
            insert.bind(listed + 2, w.due.isValid() ? QVariant(w.due.toString(Qt::ISODate)) : QVariant());
            insert.bind(listed + 3, w.due.isValid() ? QVariant(w.daysLeft) : QVariant());
            if (!insert.run(error)) return false;
            ++rows;
        }
    }
    // A read cut short must not pass for the whole list.
    if (facts.lastError().isValid()) return failed(facts.lastError(), error);
    if (!tx.commit()) return failed(db.lastError(), error);
    // rows_ changes only after the commit, so a failed fill leaves rowCount as it was.
    rows_ = rows;
    return true;
}
