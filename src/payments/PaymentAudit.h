#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// Stamps the auditor and the day into those of the payments nobody has audited
// yet, all in one transaction: a payment audited meanwhile on another seat keeps
// its first stamp. False, with nothing changed, on failure.
bool auditPayments(QSqlDatabase db, const QList<qint64>& ids, const QString& auditor, const QDate& day);
// Clears the audit stamp of the payments (the no-date value as audit date), in
// one transaction.
bool cancelPaymentAudits(QSqlDatabase db, const QList<qint64>& ids);
