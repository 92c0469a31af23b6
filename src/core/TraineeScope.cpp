/*
 * Turns an operator's trainee scope into a SQL condition with bound parameters. Under scope 2 it
 * first splits the stored salesman list into names.
 */
#include "TraineeScope.h"

#include <QRegularExpression>

#include "CurrentOperator.h"

QStringList parseSalesmanList(const QString& stored) {
    QString text = stored.trimmed();
    QStringList parts;
    // A quoted list is split on quote-comma-quote (ASCII or full-width comma, blanks allowed), so
    // a comma inside a quoted name survives; e.g. 'A', 'O''Neil' gives A and O'Neil.
    if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\'')) {
        static const QRegularExpression quotedSeparator(QStringLiteral("'\\s*[,，]\\s*'"));
        parts = text.mid(1, text.size() - 2).split(quotedSeparator);
        for (QString& p : parts) p.replace(QStringLiteral("''"), QStringLiteral("'"));
    } else {
        static const QRegularExpression separator(QStringLiteral("[,，]"));
        parts = text.split(separator);
        for (QString& p : parts) p = p.trimmed();
    }
    // Empty pieces, as from ",," or a blank stored value, are dropped, so an empty text gives an
    // empty list.
    parts.removeAll(QString());
    return parts;
}

SqlStatement traineeScopeCondition(const OperatorValues& op, const QString& salesmanColumn) {
    SqlStatement c;
    if (op.traineeScope == 1) {
        c.sql = salesmanColumn + QStringLiteral(" = ?");
        c.params = {op.name};
    } else if (op.traineeScope == 2) {
        const QStringList names = parseSalesmanList(op.salesmanList);
        if (names.isEmpty()) {
            // A condition that is never true, so scope 2 with no salesmen shows no trainee rather
            // than every one.
            c.sql = QStringLiteral("1 = 0");
        } else {
            QStringList marks;
            for (const QString& n : names) {
                marks.append(QStringLiteral("?"));
                c.params.append(n);
            }
            // There is one placeholder per name, in the same order as params; e.g. names A and B
            // give "F_empName in (?,?)".
            c.sql = salesmanColumn + QStringLiteral(" in (") + marks.join(u',') + u')';
        }
    }
    return c;
}
