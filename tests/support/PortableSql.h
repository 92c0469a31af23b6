#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

// What tests write in SQL that SQLite and the server both read.

// The first column of every row of the statement, joined by the separator;
// NULLs are left out. A test compares a table's rows in one text this way on
// SQLite and on the server alike (each has its own word for it in SQL); the
// statement orders its rows itself.
inline QString joinedRows(QSqlDatabase db, const QString& sql, const QString& separator = QStringLiteral(","),
                          const QVariantList& params = {}) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& p : params) q.addBindValue(p);
    QStringList values;
    if (q.exec())
        while (q.next())
            if (!q.value(0).isNull()) values << q.value(0).toString();
    return values.join(separator);
}

// SQL for the whole number `expr` with zeros in front to `width` digits.
inline QString zeroPadded(const QString& expr, int width) {
    const QString padded = QStringLiteral("('%1' || (%2))").arg(QString(width, u'0'), expr);
    return QStringLiteral("substr(%1, length(%1) - %2)").arg(padded).arg(width - 1);
}
