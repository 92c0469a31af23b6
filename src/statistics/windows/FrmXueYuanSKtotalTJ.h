#pragma once

#include "PaymentStatisticsWindow.h"

// 学员收款汇总查询统计: the same sums per coach, plate, salesman or licence class.
class TfrmXueYuanSKtotalTJ : public PaymentStatisticsWindow {
    Q_OBJECT
public:
    explicit TfrmXueYuanSKtotalTJ(TdmData& dm, QWidget* parent = nullptr);
};
