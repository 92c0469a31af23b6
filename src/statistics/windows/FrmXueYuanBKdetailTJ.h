#pragma once

#include "TStatisticsWindow.h"

// 学员补考查询分析统计列表: every make-up exam of the period with its
// trainee's data, by exam date.
class TfrmXueYuanBKdetailTJ : public TStatisticsWindow {
    Q_OBJECT
public:
    explicit TfrmXueYuanBKdetailTJ(TdmData& dm, QWidget* parent = nullptr);
};
