// The five statistics windows driven as the office drives them: the rows they
// show are what their counting function gives for the inputs as typed and
// picked; the numbers themselves are the counting tests' business.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTreeWidget>

#include "CommandDriver.h"
#include "FrmReportDesign.h"
#include "FrmReportPreview.h"
#include "FrmXueYuanBKdetailTJ.h"
#include "FrmXueYuanDetailTJ.h"
#include "FrmXueYuanSKdetailTJ.h"
#include "FrmXueYuanSKtotalTJ.h"
#include "FrmXueYuanTotalTJ.h"
#include "OptionalDateEdit.h"
#include "ScriptedMessageService.h"
#include "StatisticsDriver.h"
#include "TestOperator.h"
#include "TraineePaneFixture.h"
#include "TypeText.h"

using namespace StatisticsDriver;
using ListWindowDriver::click;
using ListWindowDriver::command;

namespace {

// A window of the family with its counting function and the fields that tell its rows apart.
struct Member {
    // The window's class name. The test also expects it as the window's objectName, and
    // memberIndex looks members up by it.
    const char* name;
    // Builds the window on the school's data module; make<> fills this in for each class.
    std::function<std::unique_ptr<TStatisticsWindow>(TdmData&)> open;
    // The counting function the window's rows are checked against, called with the same database
    // and the window's own filter.
    StatisticsCount count;
    // The columns joined by | into one line per row, both from the grid and from the count. The
    // combined window's list is reused by the typed-input test.
    QStringList fields;
};

// One instantiation per window class, so the table can hold one function pointer for each class.
template <class Window>
std::unique_ptr<TStatisticsWindow> make(TdmData& dm) {
    return std::make_unique<Window>(dm);
}

// Built once, on the first call, in a fixed order. The data rows follow this order, and index 0 is
// the combined window.
const QList<Member>& members() {
    static const QList<Member> all = {
        {"TfrmXueYuanTotalTJ", &make<TfrmXueYuanTotalTJ>, &countCombined,
         {"F_name", "F_XYnum", "F_TGnum", "F_WGnum", "F_TGrate", "F_KM1num", "F_KM1TGnum", "F_KM1rate", "F_ZKnum",
          "F_7x3TGnum", "F_KM3rate"}},
        {"TfrmXueYuanDetailTJ", &make<TfrmXueYuanDetailTJ>, &countBySubject,
         {"F_name", "F_XMname", "F_XYnum", "F_TGnum", "F_WGnum", "F_TGrate"}},
        {"TfrmXueYuanBKdetailTJ", &make<TfrmXueYuanBKdetailTJ>, &listMakeUpExams,
         {"F_code", "F_name", "F_ItemName", "F_BKdate", "F_IFtg"}},
        {"TfrmXueYuanSKdetailTJ", &make<TfrmXueYuanSKdetailTJ>, &countPaymentDetail,
         {"F_code", "F_name", "F_SKprice", "F_YSprice", "F_YEprice"}},
        {"TfrmXueYuanSKtotalTJ", &make<TfrmXueYuanSKtotalTJ>, &countPaymentSummary,
         {"F_name", "F_SKprice", "sk_price", "sk_YEprice"}},
    };
    return all;
}

// A linear search by name that gives -1 when no member has the name; the tests pass only names
// from the table.
int memberIndex(const char* name) {
    for (int i = 0; i < members().size(); ++i)
        if (qstrcmp(members()[i].name, name) == 0) return i;
    return -1;
}

}  // namespace

// init builds a school and logs in as admin. Each test opens its window itself, after logging in
// as someone else where the scope matters. cleanup drops the window before the school it was built
// on.
class TestStatisticsWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<CountFixture::School> school;
    // Held as the common base, so one pointer serves all five windows.
    std::unique_ptr<TStatisticsWindow> window;

    TdmData& dm() { return school->dm(); }
    DataGrid* grid() { return window->grid(); }
    // The record label, read as shown: 记录条数/ followed by the number of rows.
    QString count() { return window->findChild<QLabel*>(QStringLiteral("lblRecordCount"))->text(); }
    // Assigning destroys the window opened before, so a test can switch windows. The wait lets
    // later clicks land on laid-out widgets.
    void open(const char* name) {
        window = members()[memberIndex(name)].open(dm());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // 历史 with both pickers unticked: every date.
    void queryAllDates() {
        choose(window.get(), "rgPeriod", QStringLiteral("历史"));
        click(window.get(), "tbQuery");
    }
    QLineEdit* text(const char* name) { return inputOf<QLineEdit>(window.get(), name); }
    QComboBox* list(const char* name) { return inputOf<QComboBox>(window.get(), name); }
    // A combo box is typed into through its line edit. The click puts the focus there, so the
    // typed keys reach it as they would from the office.
    void typeInto(const char* name, const QString& typed) {
        QWidget* input = inputOf(window.get(), name);
        QLineEdit* edit = qobject_cast<QComboBox*>(input) ? qobject_cast<QComboBox*>(input)->lineEdit()
                                                          : qobject_cast<QLineEdit*>(input);
        QTest::mouseClick(edit, Qt::LeftButton);
        typeText(edit, typed);
    }

private Q_SLOTS:
    // No window is opened here: each test opens the one it needs, after any login of its own.
    void init() {
        school = std::make_unique<CountFixture::School>();
        QVERIFY(school->ok());
        loginAs(QStringLiteral("admin"));
    }
    void cleanup() {
        window.reset();
        school.reset();
    }

    void eachWindowShowsWhatItsCountGives_data() {
        QTest::addColumn<int>("member");
        for (int i = 0; i < members().size(); ++i) QTest::newRow(members()[i].name) << i;
    }
    // A window opens with an empty grid. After a 历史 query with open dates, it shows exactly the
    // lines its count gives for the filter the window itself reports, and the label counts those
    // lines.
    void eachWindowShowsWhatItsCountGives() {
        QFETCH(int, member);
        const Member& m = members()[member];
        open(m.name);
        QCOMPARE(window->objectName(), QLatin1String(m.name));
        QCOMPARE(grid()->rowCount(), 0);
        queryAllDates();
        const StatisticsFilter f = window->filter();
        QCOMPARE(int(f.period.kind), int(PeriodKind::History));
        QVERIFY(!f.period.from && !f.period.to);
        const QStringList shown = gridLines(grid(), m.fields);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown, countLines(school->db(), m.count(school->db(), f), m.fields));
        QCOMPARE(count(), QStringLiteral("记录条数/%1").arg(shown.size()));
    }

    // The shared inputs, typed and picked as the office does, are what the count gets.
    void everyInputReachesTheFilter() {
        // Typed through the keyboard, each text input reaches the filter unchanged, including the
        // underscore of 王_.
        open("TfrmXueYuanTotalTJ");
        typeInto("edtcode", QStringLiteral("Y24"));
        typeInto("edtName", QStringLiteral("王_"));
        typeInto("edtSFZcode", QStringLiteral("4403"));
        typeInto("edtJTaddress", QStringLiteral("深圳"));
        typeInto("edtLXphone", QStringLiteral("158"));
        choose(window.get(), "rgSex", QStringLiteral("男"));
        typeInto("cbbBKcarType", QStringLiteral("C1"));
        typeInto("cbbJLemp", QStringLiteral("张"));
        typeInto("cbbCPcode", QStringLiteral("1234"));
        typeInto("cbbEmpName", QStringLiteral("业务甲"));
        StatisticsFilter f = window->filter();
        QCOMPARE(QStringList({f.code, f.name, f.idCard, f.address, f.phone}),
                 QStringList({"Y24", "王_", "4403", "深圳", "158"}));
        QCOMPARE(int(f.sex), int(SexChoice::Male));
        QCOMPARE(QStringList({f.licenceClass, f.coach, f.plate, f.salesman}),
                 QStringList({"C1", "张", "1234", "业务甲"}));
        // The viewer is the operator logged in by init.
        QCOMPARE(f.viewer.name, QStringLiteral("admin"));

        // 历史 shows the date line; the ticked pickers bound the period.
        auto* dates = window->findChild<QWidget*>(QStringLiteral("pnlDates"));
        // At opening the date line is hidden; choosing 历史 shows it.
        QVERIFY(!dates->isVisible());
        choose(window.get(), "rgPeriod", QStringLiteral("历史"));
        QVERIFY(dates->isVisible());
        ListWindowDriver::untick(window.get(), "dtpFromDate");  // unticked at opening: the click ticks it
        ListWindowDriver::untick(window.get(), "dtpToDate");
        typeDate(inputOf<OptionalDateEdit>(window.get(), "dtpFromDate")->dateEdit(), QStringLiteral("2024-01-01"));
        typeDate(inputOf<OptionalDateEdit>(window.get(), "dtpToDate")->dateEdit(), QStringLiteral("2024-12-31"));
        f = window->filter();
        QCOMPARE(int(f.period.kind), int(PeriodKind::History));
        QCOMPARE(f.period.from, std::optional<QDate>(QDate(2024, 1, 1)));
        QCOMPARE(f.period.to, std::optional<QDate>(QDate(2024, 12, 31)));

        click(window.get(), "tbQuery");
        const QStringList fields = members()[0].fields;
        // The grid is checked against countCombined on the same filter, so all the inputs above
        // reach the count together.
        QCOMPARE(gridLines(grid(), fields), countLines(school->db(), countCombined(school->db(), f), fields));
        // Only 王_明 meets them all: the _ is taken as typed.
        QCOMPARE(ListWindowDriver::column(grid(), QStringLiteral("F_name")), QStringList({"张教练"}));
        // That one group holds the single trainee found.
        QCOMPARE(grid()->value(0, QStringLiteral("F_XYnum")).toInt(), 1);

        choose(window.get(), "rgPeriod", QStringLiteral("本年"));
        QCOMPARE(int(window->filter().period.kind), int(PeriodKind::ThisYear));
    }

    // An operator who sees only the own trainees counts only those; the
    // payment statistics cover every trainee.
    void theOperatorsTraineeScopeReachesTheCount() {
        // Scope 1 limits the combined count to O'Neil's own trainees, both of them under 李教练. The
        // payment detail still lists all 12 trainees.
        loginAs(QStringLiteral("O'Neil"), 1);
        open("TfrmXueYuanTotalTJ");
        QCOMPARE(window->filter().viewer.traineeScope, 1);
        queryAllDates();
        QCOMPARE(gridLines(grid(), {"F_name", "F_XYnum"}), QStringList({"李教练|2"}));
        open("TfrmXueYuanSKdetailTJ");
        queryAllDates();
        QCOMPARE(grid()->rowCount(), 12);
    }

    // A quote in a typed text finds what it says instead of breaking the count.
    void aQuoteIsTakenAsTyped() {
        // O'Ne matches the salesman O'Neil. With the opening grouping by coach, the one row is
        // 李教练, and no error message is shown.
        ScriptedMessageService::Scope messages;
        open("TfrmXueYuanSKtotalTJ");
        typeInto("cbbEmpName", QStringLiteral("O'Ne"));
        queryAllDates();
        QVERIFY2(messages->messages.isEmpty(), qPrintable(messages->last()));
        QCOMPARE(ListWindowDriver::column(grid(), QStringLiteral("F_name")), QStringList({"李教练"}));
    }

    // The stored titles "科目一|报名数" show the subject over the column's own title.
    void combinedSubjectColumnsShowTheirSubjectAbove() {
        open("TfrmXueYuanTotalTJ");
        // The part before | goes on the first line of the title and the rest below it.
        QCOMPARE(title(grid(), QStringLiteral("F_KM1num")), QStringLiteral("科目一\n报名数"));
        QCOMPARE(title(grid(), QStringLiteral("F_7x3rate")), QStringLiteral("分七选三\n通过(%)"));
        QHeaderView* header = grid()->view()->horizontalHeader();
        // The header is at least two text lines high, so both lines of each title show.
        QVERIFY(header->height() >= 2 * header->fontMetrics().height());
    }

    void groupingAndSexChoicesReachTheFilter_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<int>("sex");
        QTest::newRow("车牌号码") << "rgFlag" << "车牌号码" << int(Grouping::Plate) << int(SexChoice::All);
        QTest::newRow("业 务 员") << "rgFlag" << "业 务 员" << int(Grouping::Salesman) << int(SexChoice::All);
        QTest::newRow("报考车型") << "rgFlag" << "报考车型" << int(Grouping::LicenceClass) << int(SexChoice::All);
        // The 女 row shows that a sex choice leaves the opening grouping, by coach, in place.
        QTest::newRow("女") << "rgSex" << "女" << int(Grouping::Coach) << int(SexChoice::Female);
    }
    void groupingAndSexChoicesReachTheFilter() {
        QFETCH(QString, group);
        QFETCH(QString, choice);
        QFETCH(int, grouping);
        QFETCH(int, sex);
        open("TfrmXueYuanSKtotalTJ");
        QCOMPARE(int(window->filter().grouping), int(Grouping::Coach));
        // The group's name is passed on as an object name, so the QString is converted to Latin-1
        // bytes.
        choose(window.get(), group.toLatin1().constData(), choice);
        QCOMPARE(int(window->filter().grouping), grouping);
        QCOMPARE(int(window->filter().sex), sex);
    }

    // A new grouping empties the grid until the next 查询, and the group column takes its name.
    void choosingAGroupingEmptiesTheGridAndRetitlesTheGroupColumn_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("plates");
        QTest::addColumn<QString>("licenceClasses");
        QTest::newRow("combined") << "TfrmXueYuanTotalTJ" << "教 练 员" << "车牌号码" << "报考车型";
        QTest::newRow("by subject") << "TfrmXueYuanDetailTJ" << "教 练 员" << "车牌号码" << "报考车型";
        // The payment summary titles its groups 教练员, without spaces, and 报考类型 where the other
        // windows say 报考车型.
        QTest::newRow("payment summary") << "TfrmXueYuanSKtotalTJ" << "教练员" << "车牌号码" << "报考类型";
    }
    void choosingAGroupingEmptiesTheGridAndRetitlesTheGroupColumn() {
        QFETCH(QString, member);
        QFETCH(QString, opening);
        QFETCH(QString, plates);
        QFETCH(QString, licenceClasses);
        open(member.toLatin1().constData());
        QCOMPARE(title(grid(), QStringLiteral("F_name")), opening);
        queryAllDates();
        // Rows must stand first, so that the emptying below can be seen.
        QVERIFY(grid()->rowCount() > 0);
        choose(window.get(), "rgFlag", QStringLiteral("车牌号码"));
        QCOMPARE(grid()->rowCount(), 0);
        QCOMPARE(count(), QStringLiteral("记录条数/0"));
        QCOMPARE(title(grid(), QStringLiteral("F_name")), plates);
        click(window.get(), "tbQuery");
        // After 查询 the groups are plates, and one of them is 粤B1123学.
        QVERIFY(ListWindowDriver::column(grid(), QStringLiteral("F_name")).contains(QStringLiteral("粤B1123学")));
        choose(window.get(), "rgFlag", QStringLiteral("报考车型"));
        QCOMPARE(title(grid(), QStringLiteral("F_name")), licenceClasses);
    }

    // The rate under the rate column is 100 × passed / registered of all the
    // rows, whatever footers the stored layout gives the count columns.
    void subjectWindowShowsTheTotalRateOfItsRows_data() {
        // False clears the stored footers of the count and rate columns in cfg_Grid before the
        // window opens, so the rate footer has to come from the window itself.
        QTest::addColumn<bool>("countFootersStored");
        QTest::newRow("as delivered") << true;
        QTest::newRow("layout without sums") << false;
    }
    void subjectWindowShowsTheTotalRateOfItsRows() {
        QFETCH(bool, countFootersStored);
        if (!countFootersStored)
            QVERIFY(dm().RunSQL(QStringLiteral("update cfg_Grid set F_FooterType = 0 where F_name = 'XueYuanDetailTJ' "
                                               "and F_FieldName in ('F_XYnum', 'F_TGnum', 'F_TGrate')")));
        open("TfrmXueYuanDetailTJ");
        // No rows, no rate.
        QCOMPARE(footer(grid(), QStringLiteral("F_TGrate")), QString());
        queryAllDates();
        // 科目一: all twelve trainees registered, eight of them passed.
        QCOMPARE(footer(grid(), QStringLiteral("F_TGrate")), QStringLiteral("66.67"));
        // A new subject empties the grid and its footer until the next 查询, and it names the
        // subject column.
        choose(window.get(), "rgXM", QStringLiteral("七选三"));
        QCOMPARE(footer(grid(), QStringLiteral("F_TGrate")), QString());
        QCOMPARE(grid()->rowCount(), 0);
        QCOMPARE(title(grid(), QStringLiteral("F_XMname")), QStringLiteral("七选三"));
        QCOMPARE(int(window->filter().subject), int(Subject::SevenChooseThree));
        click(window.get(), "tbQuery");
        // The rows now carry 七选三 in the subject column; with all 4 takers passed, the footer shows
        // 100 without decimals.
        QCOMPARE(ListWindowDriver::column(grid(), QStringLiteral("F_XMname")).first(), QStringLiteral("七选三"));
        // 七选三: T1, T4, T7 and T12 took it and passed.
        QCOMPARE(footer(grid(), QStringLiteral("F_TGrate")), QStringLiteral("100"));
    }

    // The print preview names the open period as 自 启用系统 至 当前日期, shows the grouping and subject
    // chosen, and gives the total rate the grid's footer shows.
    void subjectWindowPrintsItsChoicesAndTotalRate() {
        open("TfrmXueYuanDetailTJ");
        choose(window.get(), "rgFlag", QStringLiteral("业 务 员"));
        choose(window.get(), "rgXM", QStringLiteral("桩考"));
        queryAllDates();
        click(window.get(), "tbPrint");
        auto* preview = window->findChild<TfrmReportPreview*>();
        QVERIFY(preview && preview->isVisible());
        const QString text = preview->document().bodyDocument()->toPlainText();
        preview->close();
        QVERIFY2(text.contains(QStringLiteral("日    期：自 启用系统 至 当前日期")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("业 务 员")) && text.contains(QStringLiteral("桩考")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("总通过率(%)：") + footer(grid(), QStringLiteral("F_TGrate"))),
                 qPrintable(text));
    }

    // 打印 names the period of the rows shown, and nothing happens without rows.
    void printNeedsRowsAndNamesTheirPeriod() {
        // Before any 查询 there are no rows: 打印 opens no preview and shows no message.
        ScriptedMessageService::Scope messages;
        open("TfrmXueYuanTotalTJ");
        click(window.get(), "tbPrint");
        QVERIFY(!window->findChild<TfrmReportPreview*>());
        QVERIFY(messages->messages.isEmpty());
        choose(window.get(), "rgPeriod", QStringLiteral("历史"));
        ListWindowDriver::untick(window.get(), "dtpFromDate");
        // Only the start is set, so the period runs from 2024-03-01 with no end.
        typeDate(inputOf<OptionalDateEdit>(window.get(), "dtpFromDate")->dateEdit(), QStringLiteral("2024-03-01"));
        click(window.get(), "tbQuery");
        QVERIFY(grid()->rowCount() > 0);
        // A period changed after 查询 is not the period of the rows.
        choose(window.get(), "rgPeriod", QStringLiteral("本年"));
        click(window.get(), "tbPrint");
        auto* preview = window->findChild<TfrmReportPreview*>();
        QVERIFY(preview);
        const QString text = preview->document().bodyDocument()->toPlainText();
        preview->close();
        // The preview gives the period of the 查询, open at the end as 当前日期, and the opening
        // grouping, 教 练 员.
        QVERIFY2(text.contains(QStringLiteral("日    期：自 2024年03月01日 至 当前日期")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("教 练 员")), qPrintable(text));
        QVERIFY(messages->messages.isEmpty());
    }

    // 设置 designs the window's own template over the rows shown.
    void designOpensTheWindowsTemplate() {
        // 设置 opens the designer on frXueYuanSKtotalTJ, with the counted columns in its field tree,
        // sk_YEprice among them.
        open("TfrmXueYuanSKtotalTJ");
        queryAllDates();
        click(window.get(), "tbSet");
        auto* designer = window->findChild<TfrmReportDesign*>();
        QVERIFY(designer && designer->isVisible());
        const QString caption = designer->windowTitle();
        auto* fields = designer->findChild<QTreeWidget*>(QStringLiteral("tvFields"));
        const bool hasBalance = !fields->findItems(QStringLiteral("sk_YEprice"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
        designer->close();
        QVERIFY2(caption.contains(QStringLiteral("frXueYuanSKtotalTJ")), qPrintable(caption));
        QVERIFY(hasBalance);
    }

    // The keys act in the inputs too; the buttons go grey toward the end the rows stand at.
    void navigationAndKeys() {
        // Ctrl+Q in the name input runs the query. At least three rows are needed, so that the row
        // above the last is neither the first nor the last.
        open("TfrmXueYuanBKdetailTJ");
        choose(window.get(), "rgPeriod", QStringLiteral("历史"));
        QLineEdit* name = text("edtName");
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(grid()->rowCount() >= 3);
        const int last = grid()->rowCount() - 1;
        const auto enabled = [this](const char* c) { return command(window.get(), c)->isEnabled(); };
        QTest::keyClick(name, Qt::Key_End);
        QCOMPARE(grid()->currentRow(), last);
        QVERIFY(!enabled("tbNext") && !enabled("tbLast") && enabled("tbFirst") && enabled("tbPrior"));
        // PageUp moves one row up here, from the last row to the one above it.
        QTest::keyClick(name, Qt::Key_PageUp);
        QCOMPARE(grid()->currentRow(), last - 1);
        QVERIFY(enabled("tbNext") && enabled("tbLast"));
        click(window.get(), "tbFirst");
        QCOMPARE(grid()->currentRow(), 0);
        QVERIFY(!enabled("tbFirst") && !enabled("tbPrior") && enabled("tbNext") && enabled("tbLast"));
        QTest::keyClick(name, Qt::Key_PageUp);  // greyed: nothing
        QCOMPARE(grid()->currentRow(), 0);
        QTest::keyClick(name, Qt::Key_PageDown);
        QCOMPARE(grid()->currentRow(), 1);
        QVERIFY(enabled("tbFirst") && enabled("tbPrior"));
        click(window.get(), "tbLast");
        // tbLast puts the grid at the end first; there tbNext is greyed and its click does
        // nothing.
        click(window.get(), "tbNext");  // already at the end: greyed
        QCOMPARE(grid()->currentRow(), last);
        QVERIFY(!enabled("tbNext") && !enabled("tbLast"));
        QTest::keyClick(name, Qt::Key_Home);
        QCOMPARE(grid()->currentRow(), 0);
        // Escape closes the window even with the focus in an input.
        QTest::keyClick(name, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    // Enter moves on as Tab does, from the text inputs through the window's own
    // choices to the grid.
    void enterMovesToTheNextInput() {
        // Return in the code input moves to the name input. From the unaudited box, the last of
        // the payment detail window's own choices, it moves to the grid's view.
        open("TfrmXueYuanSKdetailTJ");
        QLineEdit* code = text("edtcode");
        QTest::mouseClick(code, Qt::LeftButton);
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), text("edtName"));
        auto* unaudited = inputOf<QCheckBox>(window.get(), "chkIncludeUnaudited");
        unaudited->setFocus();
        QTest::keyClick(unaudited, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), grid()->view());
    }

    void paymentChoicesReachTheFilterAndPaidUpRowsShowRed_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("balance");
        QTest::newRow("detail") << "TfrmXueYuanSKdetailTJ" << "F_YEprice";
        // The balance column differs: F_YEprice in the detail window, sk_YEprice in the summary.
        QTest::newRow("summary") << "TfrmXueYuanSKtotalTJ" << "sk_YEprice";
    }
    void paymentChoicesReachTheFilterAndPaidUpRowsShowRed() {
        QFETCH(QString, member);
        QFETCH(QString, balance);
        open(member.toLatin1().constData());
        // The window opens without unaudited payments and on every payment state.
        QVERIFY(!window->filter().includeUnaudited);
        QCOMPARE(int(window->filter().paymentState), int(PaymentState::All));
        const QList<QPair<QString, PaymentState>> states = {{QStringLiteral("未付清"), PaymentState::NotPaid},
                                                            {QStringLiteral("已付清"), PaymentState::Paid},
                                                            {QStringLiteral("其  他"), PaymentState::Other},
                                                            {QStringLiteral("全  部"), PaymentState::All}};
        // Each caption sets its state. The loop ends on 全  部, so the query below runs on every
        // state.
        for (const auto& [caption, state] : states) {
            choose(window.get(), "rgSKflag", caption);
            QCOMPARE(int(window->filter().paymentState), int(state));
        }
        auto* unaudited = inputOf<QCheckBox>(window.get(), "chkIncludeUnaudited");
        QCOMPARE(unaudited->text(), QStringLiteral("包含末审核"));
        QTest::mouseClick(unaudited, Qt::LeftButton, {}, QPoint(6, unaudited->height() / 2));
        QVERIFY(window->filter().includeUnaudited);
        // The summary is grouped by salesman, since the check below needs both settled and
        // unsettled rows.
        if (member == QLatin1String("TfrmXueYuanSKtotalTJ")) choose(window.get(), "rgFlag", QStringLiteral("业 务 员"));
        queryAllDates();
        bool red = false, plain = false;
        for (int row = 0; row < grid()->rowCount(); ++row) {
            // A row counts as settled when its balance is 0 or less, overpaid included, and
            // exactly those rows are marked.
            const bool settled = grid()->value(row, balance).toDouble() <= 0;
            QCOMPARE(grid()->model()->isMarked(row), settled);
            (settled ? red : plain) = true;
        }
        // Both kinds must occur, or one direction of the marking would go untested.
        QVERIFY(red && plain);
    }

    void titleClickSortsTheRows() {
        open("TfrmXueYuanTotalTJ");
        queryAllDates();
        // Clicking the title 学员人数 sorts by F_XYnum; the check compares the column with its own
        // numeric ascending sort.
        ListWindowDriver::clickTitle(grid(), QStringLiteral("学员人数"));
        QStringList numbers = ListWindowDriver::column(grid(), QStringLiteral("F_XYnum"));
        QStringList ascending = numbers;
        std::sort(ascending.begin(), ascending.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        QCOMPARE(numbers, ascending);
        // Different ends rule out a column of equal numbers, which any order would pass.
        QVERIFY(numbers.first() != numbers.last());
    }

    // A code added while the window is open is offered once the list gets the focus.
    void codeListsOfferCodesAddedMeanwhile() {
        open("TfrmXueYuanTotalTJ");
        // The coach list draws on the t_code rows of type jlemp.
        QVERIFY(dm().RunSQL(QStringLiteral("insert into t_code (F_type, F_name) values ('jlemp', '新来的教练')")));
        QComboBox* coach = list("cbbJLemp");
        QTest::mouseClick(coach->lineEdit(), Qt::LeftButton);
        QVERIFY(coach->findText(QStringLiteral("新来的教练")) >= 0);
        // Offering the new coach selects nothing: the input stays empty.
        QCOMPARE(coach->currentText(), QString());
    }

    void aFailedCountIsToldAndLeavesTheRowsShown() {
        ScriptedMessageService::Scope messages;
        open("TfrmXueYuanSKdetailTJ");
        queryAllDates();
        const int rows = grid()->rowCount();
        QVERIFY(rows > 0);
        // Renaming the payment table makes the next count fail.
        QVERIFY(dm().RunSQL(QStringLiteral("alter table t_SKrec rename to t_SKrec_gone")));
        click(window.get(), "tbQuery");
        // Exactly one error message, starting with 统计失败, and the grid and label keep the earlier
        // rows.
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages.first().kind, int(MessageService::Error));
        QVERIFY(messages->last().startsWith(QStringLiteral("统计失败")));
        QCOMPARE(grid()->rowCount(), rows);
        QCOMPARE(count(), QStringLiteral("记录条数/%1").arg(rows));
    }

    void exportOffersTheWindowsTitle_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("title");
        QTest::newRow("combined") << "TfrmXueYuanTotalTJ" << "学员档案综合查询统计列表";
        QTest::newRow("by subject") << "TfrmXueYuanDetailTJ" << "学员档案分科目查询统计列表";
        QTest::newRow("make-up exams") << "TfrmXueYuanBKdetailTJ" << "学员补考查询分析统计列表";
        QTest::newRow("payment detail") << "TfrmXueYuanSKdetailTJ" << "学员收款明细查询统计表";
        QTest::newRow("payment summary") << "TfrmXueYuanSKtotalTJ" << "学员统计汇总查询统计表";
    }
    void exportOffersTheWindowsTitle() {
        QFETCH(QString, member);
        QFETCH(QString, title);
        ScriptedMessageService::Scope messages;
        open(member.toLatin1().constData());
        queryAllDates();
        // An empty file name answers the save dialog as cancelled. The start directory offered
        // still ends in a name that begins with the window's title and _.
        messages->files.enqueue(QString());  // cancelled
        click(window.get(), "tbExpert");
        QVERIFY2(QFileInfo(messages->lastStartDir).fileName().startsWith(title + u'_'),
                 qPrintable(messages->lastStartDir));
    }

    void commandsOpenTheStatisticsWindows_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        // The 统计 command opens the chart window. The commands' captions differ from the export
        // titles, for example 查询分析统计列表 against 查询统计列表 for the combined window.
        QTest::newRow("统计") << "Action401" << "TfrmEMPstatCx" << "学员统计信息分析图表";
        QTest::newRow("学员档案综合统计") << "Action403" << "TfrmXueYuanTotalTJ" << "学员档案综合查询分析统计列表";
        QTest::newRow("学员补考统计分析") << "Action404" << "TfrmXueYuanBKdetailTJ" << "学员补考查询分析统计列表";
        QTest::newRow("学员档案科目统计") << "Action405" << "TfrmXueYuanDetailTJ" << "学员档案分科目查询统计列表";
        QTest::newRow("学员收款明细统计") << "Action406" << "TfrmXueYuanSKdetailTJ" << "学员收款明细查询统计";
        QTest::newRow("学员收款汇总统计") << "Action407" << "TfrmXueYuanSKtotalTJ" << "学员收款汇总查询统计";
    }
    void commandsOpenTheStatisticsWindows() {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QString shownCaption;
        // The handler records the caption of the window shown.
        QVERIFY(runCommand(dm(), command, window, [&shownCaption](QWidget* w) { shownCaption = w->windowTitle(); }));
        QCOMPARE(shownCaption, caption);
    }
};

// A full QApplication, since the windows are shown and clicked.
QTEST_MAIN(TestStatisticsWindows)
#include "tst_statisticswindows.moc"
