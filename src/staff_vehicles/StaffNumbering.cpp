#include "StaffNumbering.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include "DataDm.h"

namespace {

constexpr int kWidth = 3;

bool countable(const QString& number) {
    static const QRegularExpression counter(QStringLiteral("[0-9]{3}$"));
    return counter.match(number).hasMatch();
}

}  // namespace

QString nextStaffNumber(const QStringList& storedNumbers) {
    QString greatest;
    QSet<QString> taken;
    for (const QString& stored : storedNumbers) {
        const QString number = stored.trimmed();
        taken.insert(number.toLower());
        // Text order as the database compares numbers: without regard to case.
        if (countable(number) && number.compare(greatest, Qt::CaseInsensitive) > 0) greatest = number;
    }
    QString next = TdmData::continueCode(greatest, QString(), kWidth);
    // A thousand steps go once round the counter: then every number of the prefix is taken.
    for (int step = 0; step < 1000 && taken.contains(next.toLower()); ++step)
        next = TdmData::continueCode(next, QString(), kWidth);
    return next;
}

QString proposeStaffNumber(TdmData& dm) {
    QStringList numbers;
    QSqlQuery q;
    if (dm.OpenSQL(q, QStringLiteral("select F_code from EmpList where F_code is not null")))
        while (q.next()) numbers.append(q.value(0).toString());
    return nextStaffNumber(numbers);
}
