#include "MoneyEdit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>

#include "DisplayRules.h"

namespace {

// The amount a text shows: blanks, currency signs and thousands separators set
// aside, what remains must be a plain decimal number ("1e5" or "inf" is not an amount).
std::optional<double> parseAmount(const QString& text, int decimals) {
    static const QRegularExpression decoration(QStringLiteral("[\\s,，￥¥$]"));
    static const QRegularExpression plain(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString number = QString(text).remove(decoration);
    if (!plain.match(number).hasMatch()) return std::nullopt;
    const double scale = std::pow(10.0, decimals);
    return std::round(number.toDouble() * scale) / scale;
}

}  // namespace

MoneyEdit::MoneyEdit(QWidget* parent) : QDoubleSpinBox(parent) {
    setDecimals(4);
    setRange(-1e12, 1e12);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void MoneyEdit::setDisplayFormat(const QString& format) {
    format_ = format;
    lineEdit()->setText(textFromValue(value()));
}

QString MoneyEdit::textFromValue(double value) const {
    return format_.isEmpty() ? QDoubleSpinBox::textFromValue(value) : DisplayRules::formatNumber(value, format_);
}

double MoneyEdit::valueFromText(const QString& text) const { return parseAmount(text, decimals()).value_or(0); }

QValidator::State MoneyEdit::validate(QString& text, int&) const {
    // Anything may be typed; only a number becomes the value, the rest is refused when saved.
    const std::optional<double> number = parseAmount(text, decimals());
    return number && *number >= minimum() && *number <= maximum() ? QValidator::Acceptable
                                                                   : QValidator::Intermediate;
}

std::optional<double> MoneyEdit::amount() const { return parseAmount(text(), decimals()); }

void MoneyEdit::focusOutEvent(QFocusEvent* event) {
    // Leaving the box would put the last amount back over a text that is no
    // number; the text stays, so the save can say what is wrong with it.
    const QString typed = lineEdit()->text();
    QDoubleSpinBox::focusOutEvent(event);
    if (!parseAmount(typed, decimals())) lineEdit()->setText(typed);
}
