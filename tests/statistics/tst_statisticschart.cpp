// The statistics chart driven as the office drives it, on the school of
// CountFixture: it counts when a grouping is chosen, a date changes or
// "包含已通过" is toggled, and shows the count as red bars and as a list.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>

#include "ChartPrint.h"
#include "FrmEMPstatCx.h"
#include "FrmReportPreview.h"
#include "ModalDriver.h"
#include "OptionalDateEdit.h"
#include "ScriptedMessageService.h"
#include "StatisticsDriver.h"
#include "TestOperator.h"
#include "TraineePaneFixture.h"

using namespace StatisticsDriver;

// Each test gets a school and a chart window of its own: init builds them and logs in as admin,
// and cleanup drops them. The tests drive the window only through clicks and keys, and check what
// it shows against countChart run on the same filter.
class TestStatisticsChart : public QObject {
    Q_OBJECT

    std::unique_ptr<CountFixture::School> school;
    // Built on school->dm(), so cleanup resets it before the school it was made from.
    std::unique_ptr<TfrmEMPstatCx> window;

    DataGrid* grid() { return window->grid(); }
    // The label under the list, read as shown; at opening it reads 学员总数：12 even before any count.
    QString total() { return window->findChild<QLabel*>(QStringLiteral("lblRecordCount"))->text(); }
    QListWidget* groupings() { return inputOf<QListWidget>(window.get(), "lbGrouping"); }
    // Takes the chart's first series as the bars; a count of 0 bar sets means no bar stands.
    QBarSeries* bars() { return qobject_cast<QBarSeries*>(window->chart()->series().value(0)); }
    QStringList labels() {
        // The categories of the first horizontal axis, in the order of the bars they label.
        return qobject_cast<QBarCategoryAxis*>(window->chart()->axes(Qt::Horizontal).value(0))->categories();
    }
    // A real mouse click on the item's centre in the viewport, so the window reacts as it does to
    // the office's click, also on the row that is already current.
    void clickGrouping(int row) {
        QListWidget* list = groupings();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // Clicks 6 pixels in from the left at half height, as a user clicking the box would.
    void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    // Toggles the tick of a date picker. Both pickers are ticked at opening, so the first click
    // unticks one and drops that bound from the filter.
    void clickDateBox(const char* name) { clickBox(inputOf<OptionalDateEdit>(window.get(), name)->checkBox()); }
    void press(const char* button) { QTest::mouseClick(inputOf<QPushButton>(window.get(), button), Qt::LeftButton); }
    // Page 0 holds the chart and page 1 the list, as the print test shows by the preview each page
    // opens.
    void showPage(int page) {
        QTabBar* tabs = inputOf<QTabWidget>(window.get(), "pcResult")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }
    // What the chart's count gives for the window's inputs.
    QStringList counted() {
        // Runs countChart itself on the window's current filter, so the expected lines do not
        // depend on how the window drew them.
        return countLines(school->db(), countChart(school->db(), window->filter()), {"F_name", "F_num"});
    }
    // The bars as lines "label|value", in their order.
    QStringList barLines() {
        QStringList lines;
        if (bars()->count() == 0) return lines;
        QBarSet* set = bars()->barSets().first();
        const QStringList names = labels();
        // Only the first set is read, and the i-th value goes with the i-th label. QString::number
        // turns 4.0 into 4, so the lines match the list's C1|4.
        for (int i = 0; i < set->count(); ++i) lines.append(names.value(i) + u'|' + QString::number(set->at(i)));
        return lines;
    }

private Q_SLOTS:
    // The login comes before the window is built, and the wait for exposure before any click, so
    // clicks land on laid-out widgets.
    void init() {
        school = std::make_unique<CountFixture::School>();
        QVERIFY(school->ok());
        loginAs(QStringLiteral("admin"));
        window = std::make_unique<TfrmEMPstatCx>(school->dm());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() {
        window.reset();
        school.reset();
    }

    // At opening the period is the month so far and 报考车型 is current, yet nothing is counted: grid
    // and bars are empty, the total shows all 12 trainees, and the title has a blank where a
    // grouping name goes.
    void opensOnTheMonthSoFarWithoutCounting() {
        const auto* from = inputOf<OptionalDateEdit>(window.get(), "dtpFromDate");
        const auto* to = inputOf<OptionalDateEdit>(window.get(), "dtpToDate");
        const QDate today = QDate::currentDate();
        QVERIFY(from->isSet() && to->isSet());
        QCOMPARE(from->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(to->date(), today);
        QCOMPARE(groupings()->currentItem()->text(), QStringLiteral("报考车型"));
        QCOMPARE(total(), QStringLiteral("学员总数：12"));
        QCOMPARE(grid()->rowCount(), 0);
        QCOMPARE(bars()->count(), 0);
        QCOMPARE(window->chart()->title(), QStringLiteral(" 学员档案统计分析直方图"));
    }

    // A click on the grouping already chosen counts too; one red bar per group,
    // marked with its number, and the list's footer sums the groups.
    void choosingAGroupingShowsOneBarPerGroup() {
        // Unticking both pickers leaves the period open at both ends, as the filter check below
        // confirms.
        clickDateBox("dtpFromDate");
        clickDateBox("dtpToDate");
        clickGrouping(0);
        const StatisticsFilter f = window->filter();
        QVERIFY(!f.period.from && !f.period.to);
        QCOMPARE(int(f.grouping), int(Grouping::LicenceClass));
        QVERIFY(!f.includePassed);
        const QStringList shown = gridLines(grid(), {"F_name", "F_num"});
        QCOMPARE(shown, counted());
        // Passed trainees are left out here: 4 + 1 + 2 = 7 of the school's 12, the sum the footer
        // and the total show.
        QCOMPARE(shown, QStringList({"C1|4", "C1E|1", "C2|2"}));
        QCOMPARE(barLines(), shown);
        QBarSet* set = bars()->barSets().first();
        QCOMPARE(set->color(), QColor(Qt::red));
        QVERIFY(bars()->isLabelsVisible());
        QCOMPARE(window->chart()->title(), QStringLiteral("报考车型/学员档案统计分析直方图"));
        QCOMPARE(title(grid(), QStringLiteral("F_name")), QStringLiteral("报考车型"));
        QCOMPARE(footer(grid(), QStringLiteral("F_name")), QStringLiteral("合    计"));
        QCOMPARE(footer(grid(), QStringLiteral("F_num")), QStringLiteral("7"));
        QCOMPARE(total(), QStringLiteral("学员总数：7"));
    }

    void aClickOnTheChosenGroupingCountsAgain() {
        clickDateBox("dtpFromDate");
        clickDateBox("dtpToDate");
        // Unticking the pickers has already counted, as a date change does, so the bars stand
        // before the insert.
        QCOMPARE(barLines(), QStringList({"C1|4", "C1E|1", "C2|2"}));
        QVERIFY(school->dm().RunSQL(QStringLiteral("insert into T_employee (F_mainID, F_name, F_BMdate, F_BKcarType, "
                                                   "F_useFlag) values (13, '新学员', '2024-07-01', 'C1E', 0)")));
        // Row 0 is still current. Only this second click on it can show the inserted C1E trainee,
        // which takes C1E from 1 to 2.
        clickGrouping(0);
        QCOMPARE(barLines(), QStringList({"C1|4", "C1E|2", "C2|2"}));
    }

    // Trainees without a coach make a bar of their own with an empty label.
    void otherGroupingsByMouseAndKeys() {
        clickDateBox("dtpFromDate");
        clickDateBox("dtpToDate");
        // Row 1 is the coach grouping; each Key_Down below moves to the next grouping and counts
        // again.
        clickGrouping(1);
        QCOMPARE(int(window->filter().grouping), int(Grouping::Coach));
        QCOMPARE(barLines(), counted());
        QCOMPARE(barLines().first(), QStringLiteral("|2"));
        QCOMPARE(title(grid(), QStringLiteral("F_name")), QStringLiteral("教 练 员"));
        QListWidget* list = groupings();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(int(window->filter().grouping), int(Grouping::Plate));
        QCOMPARE(barLines(), counted());
        QCOMPARE(window->chart()->title(), QStringLiteral("车牌号码/学员档案统计分析直方图"));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(int(window->filter().grouping), int(Grouping::Salesman));
        QCOMPARE(gridLines(grid(), {"F_name", "F_num"}), counted());
    }

    void datesAndPassedTraineesRecount() {
        clickDateBox("dtpFromDate");
        clickDateBox("dtpToDate");
        clickGrouping(0);
        // With passed trainees included the whole school counts: 12, against 7 without them.
        clickBox(inputOf<QCheckBox>(window.get(), "chkIncludePassed"));
        QVERIFY(window->filter().includePassed);
        QCOMPARE(barLines(), counted());
        QCOMPARE(total(), QStringLiteral("学员总数：12"));
        // The to picker was unticked above; this click ticks it again so a date can be typed.
        clickDateBox("dtpToDate");
        typeDate(inputOf<OptionalDateEdit>(window.get(), "dtpToDate")->dateEdit(), QStringLiteral("2023-12-31"));
        QCOMPARE(window->filter().period.to, std::optional<QDate>(QDate(2023, 12, 31)));
        QCOMPARE(barLines(), counted());
        QCOMPARE(total(), QStringLiteral("学员总数：3"));
        // The month so far has no trainee: no bar of the last count stays standing.
        clickDateBox("dtpFromDate");
        clickDateBox("dtpToDate");
        typeDate(inputOf<OptionalDateEdit>(window.get(), "dtpToDate")->dateEdit(),
                 QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(grid()->rowCount(), 0);
        QCOMPARE(bars()->count(), 0);
        QVERIFY(labels().isEmpty());
        QCOMPARE(total(), QStringLiteral("学员总数：0"));
    }

    // Only the from picker is unticked, so the count runs to today. The print goes by the page in
    // view: the chart page opens chartPrintPreview and the list page opens gridPrintPreview, both
    // under the same title. shown is cleared between the two, so the second compare cannot pass on
    // the first title.
    void printPrintsThePageInView() {
        clickDateBox("dtpFromDate");
        clickGrouping(1);
        QString shown;
        whenModal(QStringLiteral("chartPrintPreview"), [&shown](QWidget* w) { shown = w->windowTitle(); });
        press("btnPrint");
        QCOMPARE(shown, QStringLiteral("学员档案统计信息分析图表"));
        showPage(1);
        shown.clear();
        whenModal(QStringLiteral("gridPrintPreview"), [&shown](QWidget* w) { shown = w->windowTitle(); });
        press("btnPrint");
        QCOMPARE(shown, QStringLiteral("学员档案统计信息分析图表"));
    }

    // renderChart gives the number of pages printed, and more than 1000 bytes of PDF shows that
    // something was written.
    void theChartPrintsOnOnePage() {
        clickDateBox("dtpFromDate");
        clickGrouping(1);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
        QCOMPARE(renderChart(printer, window->findChild<QChartView*>()), 1);
        QVERIFY(QFileInfo(printer.outputFileName()).size() > 1000);
    }

    // The report beside the header prints the counted groups under the chart's title.
    void reportNeedsACountAndNamesTheGrouping() {
        // Messages are collected for the whole test. A report asked for before any count opens no
        // preview and tells nothing.
        ScriptedMessageService::Scope messages;
        press("btnReport");
        QVERIFY(!window->findChild<TfrmReportPreview*>());
        clickDateBox("dtpFromDate");
        clickDateBox("dtpToDate");
        clickGrouping(0);
        press("btnReport");
        auto* preview = window->findChild<TfrmReportPreview*>();
        QVERIFY(preview);
        const QString text = preview->document().bodyDocument()->toPlainText();
        preview->close();
        QVERIFY2(text.contains(QStringLiteral("报考车型/学员档案统计分析直方图")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("C1E")), qPrintable(text));
        QVERIFY(messages->messages.isEmpty());
    }
};

// QTEST_MAIN rather than a GUI-less main, since windows are shown and clicked.
QTEST_MAIN(TestStatisticsChart)
#include "tst_statisticschart.moc"
