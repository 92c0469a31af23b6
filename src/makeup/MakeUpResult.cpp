/*
 * Maps the four tracked exam subjects to their flag and date columns in T_employee, and writes a
 * make-up result there with one parameterized update.
 */
#include "MakeUpResult.h"

#include <QSqlQuery>
#include <utility>

namespace {

// The flag and date columns of a subject; empty when the file does not keep it.
std::pair<QString, QString> columnsOf(const QString& subject) {
    // The subject is trimmed, then compared exactly: "科目一 " matches, but any other spelling counts
    // as untracked.
    const QString s = subject.trimmed();
    if (s == u"科目一") return {QStringLiteral("F_kemu1"), QStringLiteral("F_KM1date")};
    if (s == u"桩考") return {QStringLiteral("F_ZK1"), QStringLiteral("F_ZKdate")};
    if (s == u"七选三") return {QStringLiteral("F_7x3"), QStringLiteral("F_7x3date")};
    if (s == u"科目三") return {QStringLiteral("F_kemu3"), QStringLiteral("F_KM3date")};
    return {};
}

}  // namespace

bool MakeUpResult::isTracked(const QString& subject) { return !columnsOf(subject).first.isEmpty(); }

bool MakeUpResult::copyToTrainee(QSqlDatabase db, const QString& subject, bool passed, const QDate& date,
                                 qint64 traineeId) {
    const auto [flag, dateColumn] = columnsOf(subject);
    // An untracked subject reports success, so a caller's save can go on with the record alone.
    if (flag.isEmpty()) return true;
    QSqlQuery q(db);
    // Column names are put into the text with arg because placeholders bind only values; they come
    // only from the four pairs above.
    if (!q.prepare(QStringLiteral("update T_employee set %1 = ?, %2 = ? where F_ID = ?").arg(flag, dateColumn)))
        return false;
    q.addBindValue(int(passed));
    // The date is stored as yyyy-MM-dd text, and the flag as 1 or 0.
    q.addBindValue(date.toString(Qt::ISODate));
    q.addBindValue(traineeId);
    return q.exec();
}
