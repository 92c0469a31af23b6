#pragma once

#include <QString>
#include <QVariant>

// How a report prints a value: as the grids show it, by the format word a
// template gives it, and safe to stand in the report's markup.
namespace ReportValues {

// A private-use character that marks what is filled in on each page (the page
// number); values are stripped of it, so no stored text can pose as one.
inline constexpr char16_t kMark = 0xE000;

// Markup characters escaped, line breaks and runs of blanks kept (the grid's
// "其  他" has two).
QString escaped(const QString& value);

// A format word ("date", "yesno", "check", "paystate", "money", a number
// format such as "0.00", or none) read once and applied to every value of a
// column; `fieldName` decides whether the no-date rule applies.
class Format {
public:
    explicit Format(const QString& format, const QString& fieldName = {});
    QString operator()(const QVariant& value) const;

private:
    enum Kind { Plain, Date, YesNo, Check, PayState, Money, Number };
    Kind kind_ = Plain;
    QString number_;
    bool dateField_ = false;
};

}  // namespace ReportValues
