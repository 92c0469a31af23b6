/*
 * Base for the payment windows. It sets the enrolment date caption, adds rgSKflag and the
 * unaudited check box to the filter row, and marks rows by the balance field the member names. The
 * states of both inputs go into the filter when the frame builds it.
 */
#include "PaymentStatisticsWindow.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QCheckBox>
#include <QHBoxLayout>

#include "DataGrid.h"
#include "RadioGroup.h"
#include "StatisticsFilterPanel.h"

namespace {

// The period of the payment statistics is the trainees' enrolment.
StatisticsWindowDescription withEnrolmentDates(StatisticsWindowDescription d) {
    // Overwrites any date caption the member set.
    d.dateCaption = QStringLiteral("报名日期：自");
    return d;
}

}  // namespace

PaymentStatisticsWindow::PaymentStatisticsWindow(TdmData& dm, StatisticsWindowDescription description,
                                                 const QString& balanceField, QWidget* parent)
    : TStatisticsWindow(dm, withEnrolmentDates(std::move(description)), parent) {
    paymentState_ = radioGroup(this, "rgSKflag", QStringLiteral("收款状态"),
                               {QStringLiteral("全  部"), QStringLiteral("未付清"), QStringLiteral("已付清"),
                                QStringLiteral("其  他")},
                               0);
    includeUnaudited_ = new QCheckBox(QStringLiteral("包含末审核"), this);
    includeUnaudited_->setObjectName(QStringLiteral("chkIncludeUnaudited"));
    QHBoxLayout* row = inputs()->extraRow();
    // Inserting at count() - 1 keeps each widget before the row's closing stretch. In a window
    // without rgFlag the row holds only the stretch, so the box goes to 0 and the check box to 1.
    row->insertWidget(row->count() - 1, radioBox(paymentState_));
    row->insertWidget(row->count() - 1, includeUnaudited_);
    grid()->setRowRule(
        [balanceField](const ResultModel::RowValues& r) { return r.value(balanceField).toDouble() <= 0; });
}

void PaymentStatisticsWindow::fillFilter(StatisticsFilter& filter) const {
    filter.includeUnaudited = includeUnaudited_->isChecked();
    filter.paymentState = static_cast<PaymentState>(std::max(0, paymentState_->checkedId()));
}
