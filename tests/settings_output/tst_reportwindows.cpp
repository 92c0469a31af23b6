/*
 * Drives the report windows end to end against a fresh TestHome database for each test. Each test
 * opens preview, manager or designer windows through ReportCommands and checks what they render,
 * export and write back. A ScriptedMessageService scope supplies file-chooser names and answers in
 * queue order and records every message shown, so a test enqueues a name or answer before
 * triggering the action that asks for it. The `listed` and `fromGrid` helpers give a command the
 * current ID plus a lazy reader of all rows whose calls are counted, which shows which reports
 * read the whole list. cleanup closes every visible top-level window so none leaks into the next
 * test.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolBar>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <sys/inotify.h>
#include <unistd.h>

#include "DataDm.h"
#include "DataGrid.h"
#include "GridSource.h"
#include "FrmReportDesign.h"
#include "FrmReportGl.h"
#include "FrmReportPreview.h"
#include "Report.h"
#include "ReportCommands.h"
#include "ReportPageView.h"
#include "ReportTemplates.h"
#include "ReportTestData.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"

using namespace ReportTestData;

namespace {

// Collects only visible top-level windows of the given class, so a window that is closed but not
// yet deleted is not counted.
template <typename Window>
QList<Window*> openWindows() {
    QList<Window*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(w); window && window->isVisible()) found << window;
    return found;
}

void closeAll() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    // Flushing DeferredDelete runs any queued deleteLater of the closed windows, so they are gone
    // before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads only the body document's plain text; an empty report gives an empty string.
QString previewText(TfrmReportPreview* preview) { return preview->document().bodyDocument()->toPlainText(); }

// findChild yields null when no button has that object name, and callers click the result
// directly.
QPushButton* button(QWidget* window, const char* name) { return window->findChild<QPushButton*>(name); }

// The names the kernel reported as deleted on an inotify watch so far.
QStringList deletedNames(int watch) {
    QStringList names;
    // The buffer is aligned for inotify_event so the cast below reads an aligned header; one read
    // can return many events.
    alignas(inotify_event) char buffer[8192];
    // The descriptor is non-blocking, so once the queue is drained read fails instead of waiting
    // and the loop ends.
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // Events about the watched directory itself carry len 0 and no name, so only named
            // entries are collected.
            if (event->len > 0) names << QFile::decodeName(event->name);
            // Each record is a fixed header followed by len name bytes, so stepping by their sum
            // reaches the next event within the n bytes read.
            at += sizeof(inotify_event) + event->len;
        }
    return names;
}

}  // namespace

// Each slot is a QtTest case; init and cleanup run around every one, so each case gets its own
// home and starts with no windows open.
class TestReportWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    TdmData& dm() { return home->dm(); }

    // Finds the first trainee by F_code who has rows in all three record tables, gives that
    // trainee a photo if it has none, and returns the whole employee list with current pointing at
    // that trainee.
    ReportSource traineesWithRecords() {
        // The current trainee is one with records of all three kinds, and a photo
        // (another trainee's, when the demo gave it none).
        const qint64 mainID = dm().QueryInt(
            "select F_mainID from T_employee where F_mainID in (select F_mainID from t_BKrec)"
            " and F_mainID in (select F_mainID from t_SKrec) and F_mainID in (select F_mainID from t_TXrec) order by F_code");
        // QVERIFY returns from the function it sits in, so it is wrapped in a void lambda here; a
        // failure ends only the lambda, and QtTest still records it.
        [&] {
            QVERIFY(mainID > 0);
            // The update touches the chosen trainee only when its image is null, copying image and
            // path together from the first trainee by code that has an image.
            QVERIFY(dm().RunSQL("update T_employee set (F_empImage, F_ImagePath) = (select F_empImage, F_ImagePath from "
                                "T_employee where F_empImage is not null order by F_code limit 1) "
                                "where F_mainID = ? and F_empImage is null",
                                {mainID}));
        }();
        ReportSource s = query(dm(), "frxMain", "select * from T_employee order by F_code");
        // current moves to the row whose F_mainID matches; if none matches, current keeps the
        // value query gave it.
        for (int i = 0; i < s.rows.size(); ++i)
            if (s.value(i, "F_mainID").toLongLong() == mainID) s.current = i;
        return s;
    }

    // The main window's list as its reports reach it; *copies counts the reads of all its rows.
    static ReportCommands::MainTraineeList listed(const ReportSource& rows, int* copies = nullptr) {
        // An empty source yields current ID 0, which the commands treat as no current trainee; for
        // example `listed(ReportSource{"frxMain", {}, {}, 0})` hands them 0.
        const qint64 current = rows.isEmpty() ? 0 : rows.currentValue("F_ID").toLongLong();
        // The rows are captured by value, so the reader outlives the caller's source; a non-null
        // copies pointer must outlive the reader.
        return {current, [rows, copies] {
                    if (copies) ++*copies;
                    return rows;
                }};
    }

private Q_SLOTS:
    void init() {
        // A new home per test means files removed or written by one case never reach another.
        home = std::make_unique<TestHome>(60);
        QVERIFY(home->ok());
    }
    void cleanup() { closeAll(); }

    void previewBindsRowsAndTextsAfresh() {
        ScriptedMessageService::Scope messages;
        Report report;
        // A source with no rows opens no window and returns null.
        QCOMPARE(ReportCommands::preview(dm(), report, ReportTemplates::staffList, ReportSource{"x", {"F_name"}, {}, 0},
                                         {}, nullptr),
                 nullptr);
        QVERIFY(openWindows<TfrmReportPreview>().isEmpty());

        const ReportSource staff = query(dm(), "rows", "select * from EmpList order by F_code");
        TfrmReportPreview* preview =
            ReportCommands::preview(dm(), report, ReportTemplates::staffList, staff, {}, nullptr);
        // The preview comes up visible and modal.
        QVERIFY(preview && preview->isVisible() && preview->isModal());
        auto* pages = preview->findChild<ReportPageView*>("pageView");
        // It opens at a custom zoom of exactly 1.0.
        QCOMPARE(pages->zoomMode(), ReportPageView::ZoomMode::Custom);
        QCOMPARE(pages->zoomFactor(), 1.0);
        // The page count is polled until layout has produced at least one page.
        QTRY_VERIFY(preview->pageCount() >= 1);
        QCOMPARE(pages->pageCount(), preview->pageCount());
        QCOMPARE(preview->printer()->pageLayout().orientation(), QPageLayout::Landscape);
        QVERIFY(previewText(preview).contains(staff.value(0, "F_name").toString()));
        QVERIFY(previewText(preview).contains(dm().QueryText("select F_Code from SysInfo")));
        // The preview holds the pages it shows; the report object keeps no rows.
        QVERIFY(report.sources().isEmpty());

        // The same report object a second time: the second grouping's caption, not the first.
        const ReportSource totals = query(dm(), "rows", "select F_JLemp as F_name, count(*) as F_XYnum from T_employee "
                                                        "group by F_JLemp");
        // Texts are given as pairs of a memo's name and its text.
        preview = ReportCommands::preview(dm(), report, ReportTemplates::traineeTotals, totals,
                                          {{"MemoDate", "日    期：自 启用系统 至 当前日期"}, {"Memo3", "教练员"}}, nullptr);
        QVERIFY(previewText(preview).contains("教练员"));
        // The second call passes only Memo3, and the checks below show that neither the earlier
        // Memo3 nor the earlier MemoDate text carries over.
        preview = ReportCommands::preview(dm(), report, ReportTemplates::traineeTotals, totals,
                                          {{"Memo3", "车牌号码"}}, nullptr);
        QVERIFY(previewText(preview).contains("车牌号码"));
        QVERIFY(!previewText(preview).contains("教练员"));
        QVERIFY(!previewText(preview).contains("启用系统"));
        QVERIFY(messages->messages.isEmpty());
    }

    void missingTemplatePreviewsEmptyWithoutAMessage() {
        ScriptedMessageService::Scope messages;
        // With the template file removed, the preview still opens, shows nothing, leaves the
        // report's file name empty and raises no message.
        QVERIFY(QFile::remove(Report::templatePath(dm().home(), ReportTemplates::staffList)));
        Report report;
        TfrmReportPreview* preview = ReportCommands::preview(
            dm(), report, ReportTemplates::staffList, query(dm(), "rows", "select * from EmpList"), {}, nullptr);
        QVERIFY(preview && preview->isVisible());
        QCOMPARE(previewText(preview), QString());
        QVERIFY(report.fileName().isEmpty());
        QVERIFY(messages->messages.isEmpty());
    }

    void previewExportsThroughTheFileChooser() {
        ScriptedMessageService::Scope messages;
        Report report;
        const ReportSource cars = query(dm(), "rows", "select * from CarList order by F_code");
        TfrmReportPreview* preview =
            ReportCommands::preview(dm(), report, ReportTemplates::vehicleList, cars, {}, nullptr);
        QVERIFY(preview);
        // All three export actions must exist by these object names.
        for (const char* name : {"actExportPdf", "actExportHtml", "actExportXlsx"}) QVERIFY(preview->findChild<QAction*>(name));

        // The chooser returns a name with no extension; the check below expects the .pdf suffix to
        // be added.
        messages->files.enqueue(home->path("cars"));
        preview->findChild<QAction*>("actExportPdf")->trigger();
        QVERIFY(QFile::exists(home->path("cars.pdf")));
        QVERIFY(pdfText(home->path("cars.pdf")).contains(cars.value(0, "F_code").toString()));
        // One message, holding the full path of the written file.
        QCOMPARE(messages->texts_of(0), QStringList{"报表已导出到：" + home->path("cars.pdf")});

        messages->files.enqueue(QString());  // cancelled: nothing written, nothing said
        preview->findChild<QAction*>("actExportHtml")->trigger();
        // The cancelled export leaves the count at the single earlier message.
        QCOMPARE(messages->messages.size(), 1);

        // A path inside a folder that does not exist makes the export fail, with exactly one
        // message recorded of kind 3.
        messages->files.enqueue(home->path("no/such/folder/cars.xlsx"));
        preview->findChild<QAction*>("actExportXlsx")->trigger();
        QCOMPARE(messages->texts_of(3).size(), 1);
    }

    // Exporting over an earlier export moves the new file over the old one in one
    // step: at no moment is the file missing, so a failure midway keeps the old one.
    void exportOverAnEarlierExportReplacesItInOneStep_data() {
        // Each row pairs an export action with the file it writes and the leading bytes of that
        // format.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("pdf") << "actExportPdf" << "cars.pdf" << QByteArray("%PDF");
        QTest::newRow("html") << "actExportHtml" << "cars.html" << QByteArray("<!DOCTYPE html>");
        QTest::newRow("xlsx") << "actExportXlsx" << "cars.xlsx" << QByteArray("PK");
    }
    // The earlier file is written first, the home directory is watched for deletions, then the
    // export runs over it.
    void exportOverAnEarlierExportReplacesItInOneStep() {
        QFETCH(QString, action);
        QFETCH(QString, name);
        QFETCH(QByteArray, head);
        ScriptedMessageService::Scope messages;
        Report report;
        TfrmReportPreview* preview = ReportCommands::preview(
            dm(), report, ReportTemplates::vehicleList, query(dm(), "rows", "select * from CarList"), {}, nullptr);
        QVERIFY(preview);
        const QString path = home->path(name);
        {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("the earlier export");
        }
        const int watch = inotify_init1(IN_NONBLOCK);
        QVERIFY(watch >= 0);
        // Only IN_DELETE is watched: replacing the file by a rename reports no deletion of its
        // name, while removing it and then writing it would.
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(home->dir()).constData(), IN_DELETE) >= 0);
        messages->files.enqueue(path);
        preview->findChild<QAction*>(action)->trigger();
        // Events are read right after trigger returns, so the export has to finish within the
        // trigger call to be seen here.
        const QStringList deleted = deletedNames(watch);
        ::close(watch);
        // On failure, the deleted names are printed.
        QVERIFY2(!deleted.contains(name), qPrintable(deleted.join(", ")));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().startsWith(head));
        // No temporary file with the .part suffix is left next to the target.
        QVERIFY(!QFile::exists(path + ".part"));
        QCOMPARE(messages->texts_of(0), QStringList{"报表已导出到：" + path});
    }

    void currentTraineeReportCarriesRecordsAndPhoto() {
        ScriptedMessageService::Scope messages;
        Report report;
        // An empty list opens no preview and returns null.
        QCOMPARE(ReportCommands::previewCurrentTrainee(dm(), report, listed(ReportSource{"frxMain", {}, {}, 0}), nullptr),
                 nullptr);

        const ReportSource trainees = traineesWithRecords();
        const QVariant mainID = trainees.currentValue("F_mainID");
        int copies = 0;
        TfrmReportPreview* preview = ReportCommands::previewCurrentTrainee(dm(), report, listed(trainees, &copies), nullptr);
        QVERIFY(preview);
        // The detail report works from the current ID alone and never calls the reader.
        QCOMPARE(copies, 0);
        QVERIFY(report.fileName().endsWith(ReportTemplates::traineeDetail + Report::templateExtension()));
        const QString text = previewText(preview);
        QVERIFY(text.contains(trainees.currentValue("F_name").toString()));
        // Exactly one picture is rendered: the photo that traineesWithRecords made sure of.
        QCOMPARE(preview->document().rendered().pictures.size(), 1);
        // Builds the record-count text the report prints for one table, using that table's count
        // for the current trainee.
        const auto count = [&](const QString& table) {
            return QString("共 %1 条").arg(dm().QueryInt("select count(*) from " + table + " where F_mainID = ?", {mainID}));
        };
        QVERIFY2(text.contains(count("t_BKrec")) && text.contains(count("t_SKrec")) && text.contains(count("t_TXrec")),
                 qPrintable(text));
        QVERIFY(preview->document().exportPdf(home->path("detail.pdf")));
        // When this variable names a folder, the rendered PDF is copied there for inspection.
        if (qEnvironmentVariableIsSet("VELMOR_KEEP_REPORTS"))
            QFile::copy(home->path("detail.pdf"), qEnvironmentVariable("VELMOR_KEEP_REPORTS") + "/detail.pdf");

        // The list report prints every listed trainee; it reads the list, once.
        preview = ReportCommands::previewTraineeList(dm(), report, listed(trainees, &copies), nullptr);
        QVERIFY(previewText(preview).contains(QString("共 %1 条").arg(trainees.rows.size())));
        // The list report calls the reader exactly once, taking copies from 0 to 1.
        QCOMPARE(copies, 1);
        QVERIFY(report.sources().isEmpty());
        QVERIFY(messages->messages.isEmpty());
    }

    void currentTraineeReportReadsItsOneTraineeAndKeepsNothing() {
        ScriptedMessageService::Scope messages;
        const ReportSource trainees = traineesWithRecords();
        // More than two rows and current above 0 mean the current trainee is not the first, and
        // other trainees exist whose absence can be checked.
        QVERIFY(trainees.rows.size() > 2 && trainees.current > 0);
        Report report;
        QVERIFY(report.loadFromFile(Report::templatePath(dm().home(), ReportTemplates::traineeDetail)));
        int copies = 0;
        // Binding the main sources on a report loaded from the template gives frxMain just the
        // current row, without calling the reader.
        ReportCommands::bindMainSources(dm(), report, listed(trainees, &copies));
        QCOMPARE(copies, 0);
        const ReportSource* main = report.source("frxMain");
        QVERIFY(main);
        QCOMPARE(main->rows.size(), 1);
        QCOMPARE(main->columns, trainees.columns);
        QCOMPARE(main->rows.first(), trainees.rows[trainees.current]);

        QPointer<TfrmReportPreview> preview =
            ReportCommands::previewCurrentTrainee(dm(), report, listed(trainees, &copies), nullptr);
        QVERIFY(preview);
        QCOMPARE(copies, 0);
        const QString text = previewText(preview);
        QVERIFY(text.contains(trainees.currentValue("F_code").toString()));
        for (int row = 0; row < trainees.rows.size(); ++row)
            if (row != trainees.current) QVERIFY(!text.contains(trainees.value(row, "F_code").toString()));
        // What the preview shows is the preview's own: closing it leaves nothing behind.
        QVERIFY(report.sources().isEmpty());
        // The report object holds no photo after the preview is built.
        QVERIFY(report.picture("photo").isEmpty());
        preview->close();
        // The QPointer turns null once the deferred delete runs, which shows the preview deletes
        // itself on close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(preview.isNull());
        QVERIFY(report.sources().isEmpty());
        QVERIFY(messages->messages.isEmpty());
    }

    // The main window's list as its reports reach it, read from its grid;
    // *copies counts the reads of all its rows.
    static ReportCommands::MainTraineeList fromGrid(DataGrid& grid, int* copies) {
        // The current ID comes from the grid's current row. The grid is captured by reference, so
        // it must outlive the returned list, and copies must not be null because it is incremented
        // unconditionally.
        return {grid.model()->value(grid.currentRow(), "F_ID").toLongLong(), [&grid, copies] {
                    ++*copies;
                    // gridSource reads the rows in the grid's current sort order.
                    return gridSource(grid, "frxMain");
                }};
    }

    // Collects every code in text order that is either a Y followed by nine digits or ZR followed
    // by digits; duplicates are kept.
    static QStringList codesIn(const QString& text) {
        static const QRegularExpression code("(?:Y\\d{9}|ZR\\d+)");
        QStringList codes;
        for (auto it = code.globalMatch(text); it.hasNext();) codes << it.next().captured(0);
        return codes;
    }

    // The whole history listed, sorted by name: the trainee's own report prints
    // that trainee alone without reading the list; the list report prints every
    // row in the grid's order, page by page, to its last page.
    void reportsOfAGridListingTheWholeHistory() {
        ScriptedMessageService::Scope messages;
        // A separate home with 700 trainees, matching the row count checked below, so the list
        // report spans many pages.
        TestHome history(700);
        QVERIFY(history.ok());
        DataGrid grid;
        QVERIFY(grid.open(history.dm(), "select * from T_employee order by F_code"));
        // Sorting by name descending makes grid order differ from code order (checked below), so
        // the export check proves the report follows the grid's order.
        QVERIFY(grid.setSortText("F_name DESC"));
        QCOMPARE(grid.rowCount(), 700);
        grid.setCurrentRow(123);
        const QString current = grid.model()->value(123, "F_code").toString();
        QStringList listed;
        for (int row = 0; row < grid.rowCount(); ++row) listed << grid.model()->value(row, "F_code").toString();
        QStringList byCode = listed;
        byCode.sort();
        QVERIFY(listed != byCode);

        Report report;
        int copies = 0;
        TfrmReportPreview* preview = ReportCommands::previewCurrentTrainee(history.dm(), report, fromGrid(grid, &copies), nullptr);
        QVERIFY(preview);
        QCOMPARE(copies, 0);
        QStringList shown = codesIn(previewText(preview));
        // The current trainee's code may appear more than once on the page, so duplicates are
        // dropped before comparing.
        shown.removeDuplicates();
        QCOMPARE(shown, QStringList{current});
        preview->close();

        preview = ReportCommands::previewTraineeList(history.dm(), report, fromGrid(grid, &copies), nullptr);
        QVERIFY(preview);
        QCOMPARE(copies, 1);
        auto* view = preview->findChild<ReportPageView*>("pageView");
        const int pages = view->pageCount();
        QVERIFY2(pages > 5, qPrintable(QString::number(pages)));
        // The page label reads "/ N" with N equal to the view's page count.
        QCOMPARE(preview->findChild<QLabel*>("lblPages")->text().trimmed(), QString("/ %1").arg(pages));
        auto* bar = preview->findChild<QToolBar*>("previewToolBar");
        QTest::mouseClick(bar->widgetForAction(preview->findChild<QAction*>("actLastPage")), Qt::LeftButton);
        // The view counts pages from zero while the edit shows them from one: on the last of N
        // pages, currentPage is N-1 and the edit shows N.
        QCOMPARE(view->currentPage(), pages - 1);
        auto* page = preview->findChild<QLineEdit*>("edtPage");
        QCOMPARE(page->text(), QString::number(pages));
        page->selectAll();
        // Typing 3 and Return moves to page index 2.
        QTest::keyClicks(page, "3");
        QTest::keyClick(page, Qt::Key_Return);
        QCOMPARE(view->currentPage(), 2);
        // The page in sight is painted: plenty of dark text on white.
        const QImage shot = view->viewport()->grab().toImage();
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 100;
        QVERIFY2(dark > 2000, qPrintable(QString::number(dark)));

        messages->files.enqueue(history.path("list.pdf"));
        QTest::mouseClick(bar->widgetForAction(preview->findChild<QAction*>("actExportPdf")), Qt::LeftButton);
        // pdfText separates pages with form feeds, and SkipEmptyParts drops the empty piece after
        // the last one.
        const QStringList printed = pdfText(history.path("list.pdf")).split(QChar('\f'), Qt::SkipEmptyParts);
        QCOMPARE(printed.size(), pages);
        // The codes across all pages must be exactly the grid's rows in grid order.
        QCOMPARE(codesIn(printed.join(QString())), listed);
        // The last page carries the total of all 700 rows.
        QVERIFY(printed.last().contains("共 700 条"));
        preview->close();
        QCOMPARE(messages->texts_of(0), QStringList{"报表已导出到：" + history.path("list.pdf")});
    }

    void reportManagerWorksOnTheMainReport() {
        ScriptedMessageService::Scope messages;
        Report report;
        // With an empty list, preview and design open no window.
        TFrmReportGl* manager = ReportCommands::openReportManager(dm(), report, listed(ReportSource{"frxMain", {}, {}, 0}), nullptr);
        QVERIFY(manager && manager->isVisible());
        QCOMPARE(manager->windowTitle(), QString("报表管理器"));
        auto* list = manager->findChild<QListWidget*>("lstReports");
        // The manager lists two reports.
        QCOMPARE(list->count(), 2);
        list->setCurrentRow(0);
        button(manager, "btnPreview")->click();
        button(manager, "btnDesign")->click();
        QVERIFY(openWindows<TfrmReportPreview>().isEmpty());
        QVERIFY(openWindows<TfrmReportDesign>().isEmpty());
        button(manager, "btnClose")->click();
        // Close accepts the dialog.
        QCOMPARE(manager->result(), int(QDialog::Accepted));
        closeAll();

        const ReportSource trainees = traineesWithRecords();
        int copies = 0;
        manager = ReportCommands::openReportManager(dm(), report, listed(trainees, &copies), nullptr);
        list = manager->findChild<QListWidget*>("lstReports");
        // Nothing selected and nothing loaded yet: an empty report.
        button(manager, "btnPreview")->click();
        QCOMPARE(openWindows<TfrmReportPreview>().size(), 1);
        QCOMPARE(previewText(openWindows<TfrmReportPreview>().first()), QString());
        openWindows<TfrmReportPreview>().first()->close();

        // Row 1 is the list report, which reads the list once when previewed.
        list->setCurrentRow(1);
        button(manager, "btnPreview")->click();
        QVERIFY(report.fileName().endsWith(ReportTemplates::traineeList + Report::templateExtension()));
        QVERIFY(previewText(openWindows<TfrmReportPreview>().first()).contains(trainees.value(0, "F_code").toString()));
        QCOMPARE(copies, 1);
        openWindows<TfrmReportPreview>().first()->close();

        // Row 0 is the detail report; its designer leaves copies at 1 and leaves the report object
        // without sources.
        list->setCurrentRow(0);
        button(manager, "btnDesign")->click();
        QCOMPARE(openWindows<TfrmReportDesign>().size(), 1);
        QVERIFY(report.fileName().endsWith(ReportTemplates::traineeDetail + Report::templateExtension()));
        // The designer of the detail report works on the current trainee alone, with rows of its own.
        QCOMPARE(copies, 1);
        QVERIFY(report.sources().isEmpty());
        auto* fields = openWindows<TfrmReportDesign>().first()->findChild<QTreeWidget*>("tvFields");
        QVERIFY(!fields->findItems("F_code", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
        QVERIFY(messages->messages.isEmpty());
    }

    void designerSavesANewTemplateUnderAChosenName() {
        ScriptedMessageService::Scope messages;
        Report report;
        const ReportSource staff = query(dm(), "rows", "select * from EmpList order by F_code");
        // A template name with no file opens the designer with empty source text.
        TfrmReportDesign* designer = ReportCommands::design(dm(), report, "frMissing", staff, nullptr);
        QVERIFY(designer && designer->isVisible());
        // The designer shows rows of its own; they go with it, not with the window's report object.
        QVERIFY(report.sources().isEmpty());
        auto* source = designer->findChild<QPlainTextEdit*>("edtSource");
        QCOMPARE(source->toPlainText(), QString());

        // A double-click on a field inserts it; the live preview follows the typing.
        auto* fields = designer->findChild<QTreeWidget*>("tvFields");
        const auto items = fields->findItems("F_name", Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!items.isEmpty());
        source->setPlainText("<h1>员工</h1>");
        source->moveCursor(QTextCursor::End);
        // Emitting the signal directly stands in for a double-click; the field is inserted at the
        // cursor as {{frxDM.F_name}}.
        emit fields->itemDoubleClicked(items.first(), 0);
        QCOMPARE(source->toPlainText(), QString("<h1>员工</h1>{{frxDM.F_name}}"));
        // The live preview is polled because it updates after the typing, not at once.
        QTRY_VERIFY(designer->findChild<QTextBrowser*>("txtPreview")->toPlainText().contains(staff.value(0, "F_name").toString()));

        // The chosen name has no extension; the saved path below shows .vrpt added.
        messages->files.enqueue(home->path("Qr/frMine"));
        button(designer, "btnSave")->click();
        // The chooser starts in the report folder with a default new-report name.
        QCOMPARE(messages->lastStartDir, dm().home().reportDir() + "/新报表.vrpt");
        const QString saved = home->path("Qr/frMine.vrpt");
        Report reopened;
        QVERIFY(reopened.loadFromFile(saved));
        QCOMPARE(reopened.templateText(), QString("<h1>员工</h1>{{frxDM.F_name}}"));
        // The report object takes on the saved path, so the next save does not ask.
        QCOMPARE(report.fileName(), saved);

        // Once named, saving again writes the same file without asking.
        source->appendPlainText("<p>第二行</p>");
        button(designer, "btnSave")->click();
        QVERIFY(reopened.loadFromFile(saved));
        QVERIFY(reopened.templateText().endsWith("<p>第二行</p>"));
        // The second save used no queued file name and raised no message.
        QVERIFY(messages->files.isEmpty() && messages->messages.isEmpty());
    }

    void designerAsksAboutUnsavedChangesOnClose() {
        ScriptedMessageService::Scope messages;
        Report report;
        const QString path = Report::templatePath(dm().home(), ReportTemplates::staffList);
        const ReportSource staff = query(dm(), "rows", "select * from EmpList");
        TfrmReportDesign* designer = ReportCommands::design(dm(), report, ReportTemplates::staffList, staff, nullptr);
        Report original;
        QVERIFY(original.loadFromFile(path));

        // Unchanged: closes without a question.
        button(designer, "btnClose")->click();
        QVERIFY(!designer->isVisible());

        designer = ReportCommands::design(dm(), report, ReportTemplates::staffList, staff, nullptr);
        designer->findChild<QPlainTextEdit*>("edtSource")->appendPlainText("<p>改动一</p>");
        // Answering No closes without saving: the template on disk matches the original.
        messages->answers.enqueue(MessageService::No);
        button(designer, "btnClose")->click();
        QCOMPARE(messages->texts_of(1), QStringList{"报表模板已修改，是否保存？"});
        QVERIFY(!designer->isVisible());
        Report check;
        QVERIFY(check.loadFromFile(path));
        QCOMPARE(check.templateText(), original.templateText());

        designer = ReportCommands::design(dm(), report, ReportTemplates::staffList, staff, nullptr);
        designer->findChild<QPlainTextEdit*>("edtSource")->appendPlainText("<p>改动二</p>");
        // Escape closes like the close button; answering Yes saves the change first.
        messages->answers.enqueue(MessageService::Yes);
        QTest::keyClick(designer, Qt::Key_Escape);
        QVERIFY(!designer->isVisible());
        QVERIFY(check.loadFromFile(path));
        QVERIFY(check.templateText().endsWith("<p>改动二</p>"));

        // A new template whose name prompt is cancelled stays open with its changes.
        designer = ReportCommands::design(dm(), report, "frNew", staff, nullptr);
        // Any edit marks the new template as modified, so closing asks.
        designer->findChild<QPlainTextEdit*>("edtSource")->insertPlainText("x");
        messages->answers.enqueue(MessageService::Yes);
        // An empty file name is a cancelled name prompt.
        messages->files.enqueue(QString());
        button(designer, "btnClose")->click();
        QVERIFY(designer->isVisible());
    }
};

// Creates the application object and runs every slot of the class.
QTEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
