/*
 * Adds a from-to pair of optional date inputs to a row, and sets such a pair to the current month.
 */
#include "DateRange.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>

#include "OptionalDateEdit.h"

DateRange addDateRange(QBoxLayout* row, QWidget* parent, const QString& caption) {
    row->addWidget(new QLabel(caption, parent));
    auto* from = new OptionalDateEdit(parent);
    from->setObjectName(QStringLiteral("dtpFromDate"));
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("至"), parent));
    auto* to = new OptionalDateEdit(parent);
    to->setObjectName(QStringLiteral("dtpToDate"));
    row->addWidget(to);
    return {from, to};
}

void setMonthSoFar(const DateRange& range, bool ticked) {
    const QDate today = QDate::currentDate();
    // From is the first of today's month and to is today; e.g. on the 15th the range covers days 1
    // to 15, and on the 1st both are the same day.
    range.from->setDate(QDate(today.year(), today.month(), 1));
    range.to->setDate(today);
    range.from->checkBox()->setChecked(ticked);
    range.to->checkBox()->setChecked(ticked);
}
