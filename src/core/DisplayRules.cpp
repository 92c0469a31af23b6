/*
 * Turns stored values into the text grids, reports and exports show. Dates before kFirstDate count
 * as unset and show blank. Payment states and yes/no flags treat NULL as a defined case, and
 * numbers are written through a small display-format pattern. Every date helper ends in one string
 * compare of yyyy-MM-dd text against kFirstDate, so a QDate, a QDateTime and stored text get the
 * same answer.
 */
#include "DisplayRules.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <cstring>

namespace DisplayRules {

namespace {

// Dates before this one are the no-date.
constexpr const char* kFirstDate = "1901-08-14";

// Reduces any date-like value to the first ten characters of its yyyy-MM-dd text. NULL gives the
// empty text, and stored text is trimmed before the cut, so "1999-01-02 10:00" gives "1999-01-02".
QString isoDate(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QDate) return value.toDate().toString(Qt::ISODate);
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date().toString(Qt::ISODate);
    return value.toString().trimmed().left(10);
}

QString groupThousands(const QString& digits) {
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes before each digit whose count of digits from it to the end is a multiple of
        // three: "1234567" (n 7) gets commas before indices 1 and 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += u',';
        out += digits[i];
    }
    return out;
}

}  // namespace

bool isNoDate(const QVariant& value) {
    const QString text = isoDate(value);
    return text.isEmpty() || text < QLatin1String(kFirstDate);
}

bool isDateField(const QString& fieldName) {
    const QString name = fieldName.section(u'.', -1).trimmed().toLower();
    return name.contains(QLatin1String("date")) || name == QLatin1String("f_birthday") ||
           name == QLatin1String("f_rq1") || name == QLatin1String("f_rq2") || name == QLatin1String("f_rq3");
}

bool isNoDateText(const QString& text) {
    // The shape check stops free text from being compared as a date; only text of that shape goes
    // on to the shared rule.
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!text[i].isDigit()) return false;
    return isNoDate(text);
}

bool isNoDateUtf8(QByteArrayView utf8) {
    if (utf8.size() < 10 || utf8[4] != '-' || utf8[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (utf8[i] < '0' || utf8[i] > '9') return false;
    // Digits of other scripts sort after the ASCII ones: the text version never finds those a no-date either.
    return std::memcmp(utf8.data(), kFirstDate, 10) < 0;
}

QString dateText(const QVariant& value) { return isNoDate(value) ? QString() : isoDate(value); }

QString paymentStateText(const QVariant& value) {
    bool ok = false;
    const int state = value.isNull() ? -1 : value.toInt(&ok);
    if (ok && state == 0) return QStringLiteral("未付清");
    if (ok && state == 1) return QStringLiteral("已付清");
    return QStringLiteral("其  他");
}

bool yesNo(const QVariant& value) { return !value.isNull() && value.toInt() != 0; }

QString formatNumber(double value, const QString& format) {
    // Only the first of ";"-separated sections is used; quotes mark literal text.
    QString pattern = format.section(u';', 0, 0);
    pattern.remove(u'"').remove(u'\'');
    if (pattern.isEmpty()) return QString::number(value, 'g', 15);

    const auto isPlaceholder = [](QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; };
    int first = 0;
    while (first < pattern.size() && !isPlaceholder(pattern[first])) ++first;
    int last = int(pattern.size()) - 1;
    while (last >= first && !isPlaceholder(pattern[last])) --last;
    if (first > last) return pattern;  // no digits in the format: the text itself
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last + 1);
    const QString digits = pattern.mid(first, last - first + 1);

    const int point = int(digits.indexOf(u'.'));
    const QString intPart = point < 0 ? digits : digits.left(point);
    const QString fracPart = point < 0 ? QString() : digits.mid(point + 1);
    const bool thousands = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const int minFrac = int(fracPart.count(u'0'));
    const int maxFrac = minFrac + int(fracPart.count(u'#'));

    // The number is first rounded to the most fraction digits allowed, then trailing zeros are
    // dropped down to the required count. For -1234.5 with "￥,0.00#" the prefix is "￥", minInt 1,
    // minFrac 2 and maxFrac 3, so "1234.500" becomes "1234.50", then "1,234.50", and the result is
    // "-￥1,234.50".
    QString number = QString::number(std::fabs(value), 'f', maxFrac);
    QString whole = number.section(u'.', 0, 0);
    QString frac = maxFrac > 0 ? number.section(u'.', 1, 1) : QString();
    while (frac.size() > minFrac && frac.endsWith(u'0')) frac.chop(1);
    // A format with no "0" before the point writes no leading zero: 0.5 with "#.##" gives ".5".
    if (whole == u"0" && minInt == 0) whole.clear();
    while (whole.size() < minInt) whole.prepend(u'0');
    if (thousands) whole = groupThousands(whole);

    QString out = whole;
    if (!frac.isEmpty()) out += u'.' + frac;
    // The minus sign is kept only when a nonzero digit survives rounding, so -0.001 with "0.00"
    // gives "0.00". The sign goes before the prefix.
    const bool negative = value < 0 && (out.contains(QRegularExpression(QStringLiteral("[1-9]"))));
    return (negative ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

}  // namespace DisplayRules

int ImageTypeOfFile(const QString& fileName) {
    // The suffix is the part after the last dot, lowercased, so "PHOTO.JPEG" gives 2 and a name
    // without a dot gives 0.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == u"bmp") return 1;
    if (ext == u"jpg" || ext == u"jpeg") return 2;
    if (ext == u"gif") return 3;
    return 0;
}
