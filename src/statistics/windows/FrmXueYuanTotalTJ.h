#pragma once

#include "TStatisticsWindow.h"

// 学员档案综合查询分析统计列表: per group the trainees enrolled, passed and not
// passed with the pass rate, and per exam subject registered, passed and rate.
class TfrmXueYuanTotalTJ : public TStatisticsWindow {
    Q_OBJECT
public:
    explicit TfrmXueYuanTotalTJ(TdmData& dm, QWidget* parent = nullptr);

protected:
    ReportCommands::TextObjects reportTexts() const override;
};
