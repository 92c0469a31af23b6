#pragma once

#include <QString>

class OptionalDateEdit;
class QBoxLayout;
class QWidget;

// A from-to pair of optional dates as the list, statistics and query windows
// show it: "<caption>" [from] "至" [to].
struct DateRange {
    OptionalDateEdit* from;
    OptionalDateEdit* to;
};

// Adds the pair to the row, the inputs named dtpFromDate and dtpToDate.
DateRange addDateRange(QBoxLayout* row, QWidget* parent, const QString& caption);
// The month so far: from its first day to today, both ticked or both not.
void setMonthSoFar(const DateRange& range, bool ticked);
