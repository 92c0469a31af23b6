#pragma once

#include "TStatisticsWindow.h"

class QButtonGroup;

// 学员档案分科目查询统计列表: per group, for the subject chosen in rgXM, the
// trainees registered, passed and failed with the pass rate, and under the
// rate column the rate of all groups together.
class TfrmXueYuanDetailTJ : public TStatisticsWindow {
    Q_OBJECT
public:
    explicit TfrmXueYuanDetailTJ(TdmData& dm, QWidget* parent = nullptr);

protected:
    void fillFilter(StatisticsFilter& filter) const override;
    ReportCommands::TextObjects reportTexts() const override;
    void resultChanged() override;
    void showChoiceTitles() override;

private:
    Subject subject() const;

    QButtonGroup* subject_;
    QString totalRate_;
};
