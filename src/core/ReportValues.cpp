/*
 * Turns report field values into text. escaped makes a value fit to stand in the report's HTML
 * markup. Format reads a template's format word once per column and prints each value by it,
 * handing dates, yes/no, payment states and number patterns to DisplayRules.
 */
#include "ReportValues.h"

#include "CurrentOperator.h"
#include "DisplayRules.h"

namespace ReportValues {

QString escaped(const QString& value) {
    // Most values are plain text: nothing to change, nothing to copy.
    bool plain = true;
    // The scan stops at the first character that would need changing. A lone blank passes, but a
    // blank followed by another blank does not, because such runs are rewritten below.
    for (qsizetype i = 0; plain && i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        plain = c != u'<' && c != u'>' && c != u'&' && c != u'"' && c != u'\n' && c != kMark &&
                !(c == u' ' && i + 1 < value.size() && value[i + 1] == u' ');
    }
    if (plain) return value;
    QString text = value;
    // The mark is removed before escaping, so stored text cannot carry one into the markup.
    // toHtmlEscaped then turns <, >, & and double quotes into entities, and each newline becomes
    // <br>.
    text.remove(QChar(kMark));
    text = text.toHtmlEscaped().replace(u'\n', QLatin1String("<br>"));
    QString out;
    out.reserve(text.size());
    // For example, "a", three blanks, "b" becomes "a &nbsp;&nbsp;b". The first blank of the run
    // stays and each later one adds a no-break space.
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != u' ') {
            out += text[i++];
            continue;
        }
        // A run of blanks: the first stays a blank, the others are kept as no-break spaces.
        out += u' ';
        for (++i; i < text.size() && text[i] == u' '; ++i) out += QLatin1String("&nbsp;");
    }
    return out;
}

Format::Format(const QString& format, const QString& fieldName)
    : number_(format.trimmed()), dateField_(DisplayRules::isDateField(fieldName)) {
    const QString f = number_.toLower();
    // The word is matched without regard to case. Any other non-empty word is taken as a number
    // pattern, and number_ keeps it trimmed but in its own case for formatNumber.
    kind_ = f == u"date"       ? Date
            : f == u"yesno"    ? YesNo
            : f == u"check"    ? Check
            : f == u"paystate" ? PayState
            : f == u"money"    ? Money
            : f.isEmpty()      ? Plain
                               : Number;
}

QString Format::operator()(const QVariant& value) const {
    switch (kind_) {
    case Date: return DisplayRules::dateText(value);
    case YesNo: return DisplayRules::yesNo(value) ? QStringLiteral("是") : QStringLiteral("否");
    case Check: return DisplayRules::yesNo(value) ? QStringLiteral("√") : QString();
    case PayState: return DisplayRules::paymentStateText(value);
    default: break;
    }
    // Only Int, LongLong and Double variants count as numbers. A null value prints blank, and so
    // does a non-numeric value with empty text, while a numeric zero goes on to be formatted.
    const int type = value.typeId();
    const bool number = type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double;
    if (value.isNull() || (!number && value.toString().isEmpty())) return {};
    if (kind_ == Money) {
        // Money uses the operator's money format and falls back to "0.00" when that format is
        // empty.
        const QString money = currentOperator().moneyFormat;
        return DisplayRules::formatNumber(value.toDouble(), money.isEmpty() ? QStringLiteral("0.00") : money);
    }
    if (kind_ == Number) return DisplayRules::formatNumber(value.toDouble(), number_);
    // A plain column still sends doubles through formatNumber with an empty pattern, so they print
    // as that function's default rather than as QVariant's text.
    if (type == QMetaType::Double) return DisplayRules::formatNumber(value.toDouble(), QString());
    const QString text = value.toString();
    // A no-date of a date column prints blank, as in the grids.
    if (dateField_ && DisplayRules::isNoDateText(text)) return {};
    return text;
}

}  // namespace ReportValues
