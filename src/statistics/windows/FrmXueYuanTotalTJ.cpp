/*
 * Describes the combined trainee statistics, counted by countCombined: per group the totals, and
 * for each subject its registered, passed and rate columns. The only text object it adds to the
 * report is Memo3, the grouping caption.
 */
#include "FrmXueYuanTotalTJ.h"

#include "ReportTemplates.h"
#include "StatisticsFilterPanel.h"

namespace {

// Builds the design columns: five overall columns, then three narrow columns per subject in the
// order of allSubjects.
GridColumns combinedColumns() {
    GridColumns columns = {GridColumn::forField(QStringLiteral("F_name"), QStringLiteral("教练员")),
                           GridColumn::forField(QStringLiteral("F_XYnum"), QStringLiteral("学员人数")),
                           GridColumn::forField(QStringLiteral("F_TGnum"), QStringLiteral("通过人数")),
                           GridColumn::forField(QStringLiteral("F_WGnum"), QStringLiteral("未过人数")),
                           GridColumn::forField(QStringLiteral("F_TGrate"), QStringLiteral("通过率(%)"))};
    // The subject columns sit under their subject: "科目一|报名数" shows on two lines.
    const QString groups[] = {QStringLiteral("科目一"), QStringLiteral("桩考"), QStringLiteral("分七选三"),
                              QStringLiteral("科目三")};
    for (const Subject subject : allSubjects) {
        // For a subject whose prefix is P, the fields are F_Pnum, F_PTGnum and F_Prate.
        const QString stem = QStringLiteral("F_") + subjectFields(subject).prefix;
        // groups is indexed by the subject's value, so each Subject in allSubjects must lie
        // between 0 and 3 and match the order of these four titles.
        const QString& group = groups[int(subject)];
        columns.append(GridColumn::forField(stem + QStringLiteral("num"), group + QStringLiteral("|报名数"), 55));
        columns.append(GridColumn::forField(stem + QStringLiteral("TGnum"), group + QStringLiteral("|通过数"), 55));
        columns.append(GridColumn::forField(stem + QStringLiteral("rate"), group + QStringLiteral("|通过(%)"), 55));
    }
    return columns;
}

StatisticsWindowDescription combined() {
    StatisticsWindowDescription d;
    d.objectName = QStringLiteral("TfrmXueYuanTotalTJ");
    d.caption = QStringLiteral("学员档案综合查询分析统计列表");
    d.layoutKey = QStringLiteral("XueYuanTotalTJ");
    d.reportTemplate = ReportTemplates::traineeTotals;
    d.exportTitle = QStringLiteral("学员档案综合查询统计列表");
    d.dateCaption = QStringLiteral("通过日期：自");
    d.columns = combinedColumns();
    d.count = &countCombined;
    d.groupTitles = StatisticsFilterPanel::groupingCaptions();
    return d;
}

}  // namespace

TfrmXueYuanTotalTJ::TfrmXueYuanTotalTJ(TdmData& dm, QWidget* parent) : TStatisticsWindow(dm, combined(), parent) {}

ReportCommands::TextObjects TfrmXueYuanTotalTJ::reportTexts() const {
    return {{QStringLiteral("Memo3"), inputs()->groupingCaption()}};
}
