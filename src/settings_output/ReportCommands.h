#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "Report.h"

class CommandRegistry;
class QWidget;
class TdmData;
class TFrmReportGl;
class TfrmReportDesign;
class TfrmReportPreview;

// The two report operations every printing window runs, and the main window's
// report commands. Windows open modal and delete themselves when closed; the
// functions return them (nullptr when nothing opens) so callers and tests can
// follow them.
namespace ReportCommands {

using TextObjects = QList<QPair<QString, QString>>;

// Preview: nothing for an empty list; otherwise the template is loaded afresh
// (a missing one gives an empty report), the text objects filled, "frxDM"
// bound to the rows and the report previewed.
TfrmReportPreview* preview(TdmData& dm, Report& report, const QString& templateBase, const ReportSource& rows,
                           const TextObjects& texts, QWidget* parent);
// Design: load the template, bind "frxDM" and open the designer, rows or no rows.
TfrmReportDesign* design(TdmData& dm, Report& report, const QString& templateBase, const ReportSource& rows,
                         QWidget* parent);

// The main window's trainee list as its reports reach it: the current
// trainee's key (F_ID; 0 when the list is empty) and the listed rows in the
// grid's order, copied only for a report that prints the whole list.
struct MainTraineeList {
    qint64 currentId = 0;
    std::function<ReportSource()> rows;
};

// The current trainee alone as "frxMain", read by key; no rows when there is none.
ReportSource currentTraineeSource(TdmData& dm, qint64 id);

// The main window's sources: "frxMain" - the listed rows when the loaded
// template prints every row of it, else only the current trainee - and for the
// current trainee the make-up exam, payment and reminder records as
// "frxDetail1" to "frxDetail3", the photo as the picture "photo" and the custom
// field captions as the text objects "ZDY1" to "ZDY11".
void bindMainSources(TdmData& dm, Report& report, const MainTraineeList& trainees);

// Action303 当前学员详细报表 and Action304 当前学员档案列表: nothing when the list is empty.
TfrmReportPreview* previewCurrentTrainee(TdmData& dm, Report& report, const MainTraineeList& trainees, QWidget* parent);
TfrmReportPreview* previewTraineeList(TdmData& dm, Report& report, const MainTraineeList& trainees, QWidget* parent);
// Action302 报表设计: the report manager on the main window's report object.
TFrmReportGl* openReportManager(TdmData& dm, Report& report, MainTraineeList trainees, QWidget* parent);

// Shows the report as it stands, with the school's name for the headers. The
// window takes what it shows; the report object keeps only its template and
// texts, so the rows go when the window closes.
TfrmReportPreview* showPreview(TdmData& dm, Report& report, QWidget* parent);
TfrmReportDesign* showDesigner(TdmData& dm, Report& report, QWidget* parent);

// 报表设计 (Action302), 当前学员详细报表 (Action303) and 当前学员档案列表 (Action304)
// on one report object that the three commands share.
void registerCommands(CommandRegistry& registry);

}  // namespace ReportCommands
