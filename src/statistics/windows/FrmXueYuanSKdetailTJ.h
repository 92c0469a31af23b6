#pragma once

#include "PaymentStatisticsWindow.h"

// 学员收款明细查询统计: one row per trainee: receivable, received, balance.
class TfrmXueYuanSKdetailTJ : public PaymentStatisticsWindow {
    Q_OBJECT
public:
    explicit TfrmXueYuanSKdetailTJ(TdmData& dm, QWidget* parent = nullptr);
};
