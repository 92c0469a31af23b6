#pragma once

#include "TStatisticsWindow.h"

class QButtonGroup;
class QCheckBox;

// The payment statistics on the frame: the inputs "包含末审核" (payments not
// yet audited count too) and the payment state rgSKflag, and rows whose
// balance is not above zero - paid up or overpaid - drawn red.
class PaymentStatisticsWindow : public TStatisticsWindow {
    Q_OBJECT
public:
    PaymentStatisticsWindow(TdmData& dm, StatisticsWindowDescription description, const QString& balanceField,
                            QWidget* parent);

protected:
    void fillFilter(StatisticsFilter& filter) const override;

private:
    QCheckBox* includeUnaudited_;
    QButtonGroup* paymentState_;
};
