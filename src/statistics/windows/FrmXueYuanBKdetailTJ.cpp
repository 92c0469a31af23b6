/*
 * Describes the make-up exam list for the shared statistics frame. The frame builds the inputs,
 * grid and commands from this description, and calls listMakeUpExams with the filter on each 查询.
 */
#include "FrmXueYuanBKdetailTJ.h"

#include "ReportTemplates.h"
#include "TraineeRecordColumns.h"

namespace {

StatisticsWindowDescription makeUpExams() {
    StatisticsWindowDescription d;
    d.objectName = QStringLiteral("TfrmXueYuanBKdetailTJ");
    d.caption = QStringLiteral("学员补考查询分析统计列表");
    d.layoutKey = QStringLiteral("XueYuanBKdetailTJ");
    d.reportTemplate = ReportTemplates::makeupDetail;
    d.exportTitle = QStringLiteral("学员补考查询分析统计列表");
    d.dateCaption = QStringLiteral("补考日期：自");
    // The trainee columns come first, then the make-up record's columns.
    d.columns = traineeGridColumns() + makeUpRecordColumns();
    d.count = &listMakeUpExams;
    return d;
}

}  // namespace

TfrmXueYuanBKdetailTJ::TfrmXueYuanBKdetailTJ(TdmData& dm, QWidget* parent)
    : TStatisticsWindow(dm, makeUpExams(), parent) {}
