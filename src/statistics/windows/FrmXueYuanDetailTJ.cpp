/*
 * Adds the subject choice rgXM to the statistics frame and counts per group for that subject
 * through countBySubject. The chosen subject goes into the filter, titles the subject column and
 * names the subject in the report. Choosing another subject empties the grid, as choosing another
 * grouping does. After each fill or empty, the rate of all rows together is recomputed and set as
 * the rate column's footer and the report's memTotal.
 */
#include "FrmXueYuanDetailTJ.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>

#include "DataGrid.h"
#include "RadioGroup.h"
#include "ReportTemplates.h"
#include "StatisticsFilterPanel.h"

namespace {

const QString kSubjectField = QStringLiteral("F_XMname");
const QString kRateField = QStringLiteral("F_TGrate");

StatisticsWindowDescription bySubject() {
    StatisticsWindowDescription d;
    d.objectName = QStringLiteral("TfrmXueYuanDetailTJ");
    d.caption = QStringLiteral("学员档案分科目查询统计列表");
    d.layoutKey = QStringLiteral("XueYuanDetailTJ");
    d.reportTemplate = ReportTemplates::subjectDetail;
    d.exportTitle = QStringLiteral("学员档案分科目查询统计列表");
    d.dateCaption = QStringLiteral("通过日期：自");
    d.reportDateFormat = QStringLiteral("yyyy-MM-dd");
    // The subject column starts with the first subject's caption, and showChoiceTitles retitles it
    // to the subject chosen.
    d.columns = {GridColumn::forField(QStringLiteral("F_name"), QStringLiteral("教练员")),
                 GridColumn::forField(kSubjectField, subjectFields(Subject::SubjectOne).caption),
                 GridColumn::forField(QStringLiteral("F_XYnum"), QStringLiteral("报名人数")),
                 GridColumn::forField(QStringLiteral("F_TGnum"), QStringLiteral("通过人数")),
                 GridColumn::forField(QStringLiteral("F_WGnum"), QStringLiteral("未过人数")),
                 GridColumn::forField(kRateField, QStringLiteral("通过率(%)"))};
    d.count = &countBySubject;
    d.groupTitles = StatisticsFilterPanel::groupingCaptions();
    return d;
}

}  // namespace

TfrmXueYuanDetailTJ::TfrmXueYuanDetailTJ(TdmData& dm, QWidget* parent) : TStatisticsWindow(dm, bySubject(), parent) {
    QStringList captions;
    for (const Subject s : allSubjects) captions.append(subjectFields(s).caption);
    subject_ = radioGroup(this, "rgXM", QStringLiteral("统计科目"), captions, 0);
    // Index 1 puts the box right after rgFlag, which this window has because groupTitles is set,
    // and before the row's closing stretch.
    inputs()->extraRow()->insertWidget(1, radioBox(subject_));
    connect(subject_, &QButtonGroup::idClicked, this, [this] {
        closeResult();
        showChoiceTitles();
    });
}

// checkedId is -1 when no button is checked, and std::max turns that into 0, the first subject.
Subject TfrmXueYuanDetailTJ::subject() const { return static_cast<Subject>(std::max(0, subject_->checkedId())); }

void TfrmXueYuanDetailTJ::fillFilter(StatisticsFilter& filter) const { filter.subject = subject(); }

void TfrmXueYuanDetailTJ::showChoiceTitles() {
    TStatisticsWindow::showChoiceTitles();
    grid()->setColumnTitle(kSubjectField, subjectFields(subject()).caption);
}

// The total rate comes from the rows shown, whatever footers the stored
// layout gives the count columns.
void TfrmXueYuanDetailTJ::resultChanged() {
    const ResultModel* rows = grid()->model();
    // Example: rows of 30 registered with 20 passed and of 10 registered with 5 passed give
    // totalRateText(25, 40); with no rows the footer is empty.
    totalRate_ = rows->rowCount() == 0
                     ? QString()
                     : totalRateText(rows->sum(rows->fieldIndex(QStringLiteral("F_TGnum"))),
                                     rows->sum(rows->fieldIndex(QStringLiteral("F_XYnum"))));
    grid()->setColumnFooter(kRateField, totalRate_);
}

ReportCommands::TextObjects TfrmXueYuanDetailTJ::reportTexts() const {
    return {{QStringLiteral("memName"), inputs()->groupingCaption()},
            {QStringLiteral("memXMname"), subjectFields(subject()).caption},
            {QStringLiteral("memTotal"), totalRate_}};
}
