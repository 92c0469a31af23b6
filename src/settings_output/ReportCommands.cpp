/*
 * Opens report previews and designer windows for the trainee commands and binds the data they
 * read. The list paths bind the rows under frxDM. The trainee paths bind frxMain, the detail
 * sources frxDetail1–3, a photo and the custom captions. showPreview or showDesigner then sets the
 * school name, creates the window and clears the report's data. registerCommands shares one Report
 * among its commands, so each preview path loads its template before binding. Every window opens
 * application-modal and deletes itself on close.
 */
#include "ReportCommands.h"

#include <QSqlQuery>
#include <memory>

#include "CommandRegistry.h"
#include "CustomSettings.h"
#include "DataDm.h"
#include "FrmReportDesign.h"
#include "FrmReportGl.h"
#include "FrmReportPreview.h"
#include "HomeSetup.h"
#include "ReportTemplates.h"
#include "TableColumns.h"

namespace ReportCommands {

namespace {

ReportSource detailSource(TdmData& dm, const QString& name, const QString& sql, const QVariant& mainID) {
    QSqlQuery query(dm.database());
    // With no main ID, or when the query fails, the name is still bound but with zero rows, so the
    // template's source exists and is empty.
    if (mainID.isNull() || !dm.OpenSQL(query, sql, {mainID})) return {name, {}, {}, 0};
    return ReportSource::fromQuery(name, query);
}

template <typename Window>
Window* openModal(Window* window) {
    // The window frees itself on close, so the returned pointer is only good until then.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    return window;
}

ReportSource asFrxDM(ReportSource rows) {
    // List templates read their rows under frxDM, whatever name the caller gave the rows.
    rows.name = QStringLiteral("frxDM");
    return rows;
}

}  // namespace

TfrmReportPreview* showPreview(TdmData& dm, Report& report, QWidget* parent) {
    report.setSchoolName(dm.QueryText(QStringLiteral("select F_Code from SysInfo order by F_ID")));
    // The pages are rendered before clearData, so clearing the report's bound data afterwards
    // leaves the preview its own rendered copy.
    auto* window = new TfrmReportPreview(report.render(), parent);
    report.clearData();
    return openModal(window);
}

TfrmReportDesign* showDesigner(TdmData& dm, Report& report, QWidget* parent) {
    report.setSchoolName(dm.QueryText(QStringLiteral("select F_Code from SysInfo order by F_ID")));
    auto* window = new TfrmReportDesign(report, dm.home().reportDir(), parent);
    report.clearData();
    return openModal(window);
}

TfrmReportPreview* preview(TdmData& dm, Report& report, const QString& templateBase, const ReportSource& rows,
                           const TextObjects& texts, QWidget* parent) {
    // An empty list opens no window and returns nullptr; design below has no such check.
    if (rows.isEmpty()) return nullptr;
    report.loadFromFile(Report::templatePath(dm.home(), templateBase));
    // Texts left on the shared report by an earlier command are dropped before the new ones are
    // set.
    report.clearTexts();
    for (const auto& [object, text] : texts) report.setText(object, text);
    report.bind(asFrxDM(rows));
    return showPreview(dm, report, parent);
}

TfrmReportDesign* design(TdmData& dm, Report& report, const QString& templateBase, const ReportSource& rows,
                         QWidget* parent) {
    report.loadFromFile(Report::templatePath(dm.home(), templateBase));
    report.bind(asFrxDM(rows));
    return showDesigner(dm, report, parent);
}

ReportSource currentTraineeSource(TdmData& dm, qint64 id) {
    const QString name = QStringLiteral("frxMain");
    QSqlQuery query;
    // A current ID of zero or less gives an empty frxMain.
    if (id <= 0 || !dm.OpenSQL(query,
                               QStringLiteral("select %1 from T_employee where F_ID = ?")
                                   .arg(TableColumns::selectList(dm.database(), QStringLiteral("T_employee"))),
                               {id}))
        return {name, {}, {}, 0};
    return ReportSource::fromQuery(name, query);
}

void bindMainSources(TdmData& dm, Report& report, const MainTraineeList& trainees) {
    // A report of the current trainee reads that one row: copying a school's
    // whole list for it costs seconds and hundreds of megabytes.
    ReportSource main = report.usesEveryRow(QStringLiteral("frxMain")) && trainees.rows
                            ? trainees.rows()
                            : currentTraineeSource(dm, trainees.currentId);
    // The source is named frxMain whichever way it was made, full list or single row.
    main.name = QStringLiteral("frxMain");
    // The current row's F_mainID links the three detail sources and the photo below.
    const QVariant mainID = main.currentValue(QStringLiteral("F_mainID"));
    report.bind(main);
    report.bind(detailSource(dm, QStringLiteral("frxDetail1"),
                             QStringLiteral("select F_ID, F_mainID, F_CLTcode, F_CLTname, F_ItemName, F_BKdate, "
                                            "F_BKprice, F_IFtg, F_FZemp, F_memo1, F_editDate, F_opername "
                                            "from t_BKrec where F_mainID = ? order by F_editDate"),
                             mainID));
    report.bind(detailSource(dm, QStringLiteral("frxDetail2"),
                             QStringLiteral("select F_ID, F_mainID, F_CLTcode, F_CLTname, F_SKprice, F_SKemp, "
                                            "F_SKdate, F_SHemp, F_SHdate, F_memo1, F_editDate, F_operName "
                                            "from t_SKrec where F_mainID = ? order by F_editDate"),
                             mainID));
    report.bind(detailSource(dm, QStringLiteral("frxDetail3"),
                             QStringLiteral("select F_ID, F_mainID, F_CLTcode, F_CLTname, F_awokeDate, F_awokeTime, "
                                            "F_caption, F_memo1, F_editDate, F_operName "
                                            "from t_TXrec where F_mainID = ? order by F_editDate"),
                             mainID));
    QByteArray photo;
    QSqlQuery query(dm.database());
    // The photo stays empty when there is no main ID or no matching row. It is still set, so a
    // photo from an earlier trainee does not carry over.
    if (!mainID.isNull() &&
        dm.OpenSQL(query, QStringLiteral("select F_empImage from T_employee where F_mainID = ?"), {mainID}) &&
        query.next())
        photo = query.value(0).toByteArray();
    report.setPicture(QStringLiteral("photo"), photo);

    // The captions of the eleven custom fields, as the school named them, for the labels.
    const QStringList captions = CustomSettings::read(dm);
    // The labels are named ZDY1 through ZDY11.
    for (int i = 0; i < CustomSettings::kCaptions; ++i) report.setText(QStringLiteral("ZDY%1").arg(i + 1), captions[i]);
}

namespace {

TfrmReportPreview* previewMain(TdmData& dm, Report& report, const QString& templateBase,
                               const MainTraineeList& trainees, QWidget* parent) {
    // With no current trainee nothing opens, for the list report too.
    if (trainees.currentId <= 0) return nullptr;
    report.loadFromFile(Report::templatePath(dm.home(), templateBase));
    bindMainSources(dm, report, trainees);
    return showPreview(dm, report, parent);
}

}  // namespace

TfrmReportPreview* previewCurrentTrainee(TdmData& dm, Report& report, const MainTraineeList& trainees,
                                         QWidget* parent) {
    return previewMain(dm, report, ReportTemplates::traineeDetail, trainees, parent);
}

TfrmReportPreview* previewTraineeList(TdmData& dm, Report& report, const MainTraineeList& trainees,
                                      QWidget* parent) {
    return previewMain(dm, report, ReportTemplates::traineeList, trainees, parent);
}

TFrmReportGl* openReportManager(TdmData& dm, Report& report, MainTraineeList trainees, QWidget* parent) {
    return openModal(new TFrmReportGl(dm, report, std::move(trainees), parent));
}

void registerCommands(CommandRegistry& registry) {
    // A school's folder from an earlier release lacks the templates added since.
    registry.addAtStart([](const CommandContext& c) { HomeSetup::addMissingReports(c.dm.home().dir()); });
    // One Report is shared by all three commands and lives as long as any of their lambdas.
    const auto report = std::make_shared<Report>();
    // The list's rows are copied only for a report that prints them all.
    const auto listed = [](MainWindowLink& main) {
        // The rows callback holds main by reference, so it must not be called after the main
        // window is gone. It is only called for a report that uses every frxMain row.
        return MainTraineeList{main.currentTraineeId(), [&main] { return main.listedTrainees(); }};
    };
    registry.add(QStringLiteral("Action302"), [report, listed](const CommandContext& c) {
        // Action302 opens the report manager; Action303 previews the current trainee and Action304
        // the trainee list.
        openReportManager(c.dm, *report, listed(c.main), c.parent);
    });
    registry.add(QStringLiteral("Action303"), [report, listed](const CommandContext& c) {
        previewCurrentTrainee(c.dm, *report, listed(c.main), c.parent);
    });
    registry.add(QStringLiteral("Action304"), [report, listed](const CommandContext& c) {
        previewTraineeList(c.dm, *report, listed(c.main), c.parent);
    });
}

}  // namespace ReportCommands
