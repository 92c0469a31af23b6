/*
 * Converts sheet text into the value each table column stores, and a stored value back into the
 * text the preview shows. columnRule classifies a column once from the table's schema. storedValue
 * checks and converts each cell against that rule, using dateFromText and numberFromText.
 * shownText turns a stored value back into display text.
 */
#include "ImportValues.h"

#include <QRegularExpression>
#include <cmath>

#include "CellText.h"
#include "ColumnSizes.h"
#include "DisplayRules.h"
#include "SqlDialect.h"

namespace ImportValues {

std::optional<ColumnRule> columnRule(QSqlDatabase db, const QString& table, const QString& column) {
    for (const SqlDialect::Column& c : SqlDialect::tableColumns(db, table)) {
        if (c.name.compare(column, Qt::CaseInsensitive) != 0) continue;
        switch (c.kind) {
            // Blob columns cannot be filled from sheet text, so they yield no rule, just like an
            // unknown column.
            case SqlDialect::Column::Blob:
                return std::nullopt;
            case SqlDialect::Column::Real:
                return ColumnRule{ColumnRule::Real, 0};
            case SqlDialect::Column::Integer:
                return ColumnRule{ColumnRule::Integer, 0};
            case SqlDialect::Column::Text:
                // Dates are kept in text columns, and the column name decides whether one is a
                // date; any other text column gets its size limit.
                if (DisplayRules::isDateField(column)) return ColumnRule{ColumnRule::Date, 0};
                return ColumnRule{ColumnRule::Text, ColumnSizes::textSize(table, column)};
        }
    }
    return std::nullopt;
}

std::optional<QDate> dateFromText(const QString& text) {
    // Accepts a four-digit year, then month and day, separated by -, / or . or by the year and
    // month characters. A trailing time is allowed and dropped. The compact form is exactly eight
    // digits.
    static const QRegularExpression written(
        QStringLiteral("^(\\d{4})\\s*(?:[-/.]|年)\\s*(\\d{1,2})\\s*(?:[-/.]|月)\\s*(\\d{1,2})\\s*日?(?:[ "
                       "T]\\d{1,2}:\\d{2}(?::\\d{2})?)?$"));
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    const QString t = text.trimmed();
    QRegularExpressionMatch m = written.match(t);
    if (!m.hasMatch()) m = compact.match(t);
    if (m.hasMatch()) {
        // QDate rejects impossible days such as month 13 or day 31 of a 30-day month, so text that
        // matches the pattern can still fail.
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    // A date cell that came through as its number (a date column formatted as
    // General). Small numbers are typing slips, not dates of the 1900s' first months.
    static const QRegularExpression serial(QStringLiteral("^\\d{3,7}(\\.\\d+)?$"));
    if (!serial.match(t).hasMatch()) return std::nullopt;
    const std::optional<QDate> date = CellText::serialDate(t.toDouble());
    if (!date || DisplayRules::isNoDate(date->toString(Qt::ISODate))) return std::nullopt;
    return date;
}

std::optional<double> numberFromText(const QString& text) {
    // Thousands separators are removed only when the grouping is regular: 1,234,567.5 becomes
    // 1234567.5, while 1,23 keeps its comma and fails to parse.
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(,\\d{3})+(\\.\\d*)?$"));
    QString t = text.trimmed();
    if (grouped.match(t).hasMatch()) t.remove(u',');
    bool ok = false;
    const double value = t.toDouble(&ok);
    // Infinite and NaN results are refused along with text that does not parse.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<QVariant> storedValue(const ColumnRule& rule, const QString& text, QString* reason) {
    const QString t = text.trimmed();
    const auto refuse = [reason](const QString& why) -> std::optional<QVariant> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    switch (rule.kind) {
        case ColumnRule::Text:
            // A size of 0 means no limit; the length is measured on the trimmed text.
            if (rule.size > 0 && t.size() > rule.size)
                return refuse(QStringLiteral("超过%1个字").arg(rule.size));
            // An empty cell is stored as the empty text, not as no value: the clean-up
            // finds the rows left without number and name by comparing with ''.
            return QVariant(t.isNull() ? QStringLiteral("") : t);
        case ColumnRule::Date: {
            // An empty date cell stores the no-date text, not null.
            if (t.isEmpty()) return QVariant(QString::fromLatin1(DisplayRules::noDateText));
            const std::optional<QDate> date = dateFromText(t);
            if (!date) return refuse(QStringLiteral("不是有效的日期"));
            return QVariant(date->toString(Qt::ISODate));
        }
        case ColumnRule::Real:
        case ColumnRule::Integer: {
            // An empty numeric cell stores null.
            if (t.isEmpty()) return QVariant();
            const std::optional<double> number = numberFromText(t);
            if (!number) return refuse(QStringLiteral("不是有效的数字"));
            if (rule.kind == ColumnRule::Real) return QVariant(*number);
            // Integer columns take only whole values up to 2147483647 in size: 3.0 becomes 3,
            // while 3.5 is refused.
            if (*number != std::floor(*number) || std::fabs(*number) > 2147483647.0)
                return refuse(QStringLiteral("不是整数"));
            return QVariant(qint64(*number));
        }
    }
    return QVariant(t);
}

QString shownText(const ColumnRule& rule, const QVariant& value) {
    // A null value shows as empty text, whatever the column's kind.
    if (value.isNull()) return {};
    switch (rule.kind) {
        case ColumnRule::Date:
            return DisplayRules::dateText(value);
        case ColumnRule::Real:
        case ColumnRule::Integer:
            return CellText::number(value.toDouble());
        case ColumnRule::Text:
            break;
    }
    return value.toString();
}

}  // namespace ImportValues
