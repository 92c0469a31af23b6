#include "CellText.h"

#include <QTime>
#include <cmath>

namespace CellText {

QString number(double value) {
    if (!std::isfinite(value)) return {};
    if (value == std::floor(value) && std::fabs(value) < 1e15) return QString::number(qint64(value));
    QString text = QString::number(value, 'g', 15);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

std::optional<QDate> serialDate(double serial, bool epoch1904) {
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) return std::nullopt;
    const qint64 day = qint64(std::floor(serial));
    if (epoch1904) return QDate(1904, 1, 1).addDays(day);
    // Day 0 ("1900-01-00") is how Excel shows a bare time; day 60 is its 1900-02-29,
    // a day that never was, and the days after it are one ahead of the calendar.
    if (day == 0 || day == 60) return std::nullopt;
    return QDate(1899, 12, day < 60 ? 31 : 30).addDays(day);
}

QString dateCell(double serial, bool epoch1904) {
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) return {};
    // Rounded to the second first, so 23:59:59.9 is the next day's midnight.
    const qint64 total = std::llround(serial * 86400.0);
    const qint64 whole = total / 86400;
    const int seconds = int(total % 86400);
    const QString time = QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss"));
    const std::optional<QDate> date = serialDate(double(whole), epoch1904);
    if (!date) return whole == 0 && !epoch1904 ? time : QString();
    const QString day = date->toString(QStringLiteral("yyyy-MM-dd"));
    return seconds == 0 ? day : day + u' ' + time;
}

}  // namespace CellText
