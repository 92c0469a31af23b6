/*
 * Tests the trainee counting functions behind the statistics windows against a small fixture
 * school that init rebuilds before every test function. Each test builds a StatisticsFilter,
 * passes it with db() to a count such as countCombined, countBySubject, countChart or
 * listMakeUpExams, reads the result back with rowsOf, and compares linesOf output: one line per
 * row, the named columns joined by '|'. The pure helpers periodBounds, periodReportText and
 * totalRateText are checked directly with hand-made dates and numbers. Later tests open extra
 * connections to the same file to check that two counts do not see each other's scratch rows, and
 * that a failed count leaves an earlier result unchanged.
 */
#include <QSqlError>
#include <QTest>

#include "CountFixture.h"
#include "OwnConnection.h"
#include "RefusedWrites.h"
#include "TestServer.h"
#include "StatisticsCounts.h"

using namespace CountFixture;

// These declarations let the custom types be columns in the _data tables and be read back with
// QFETCH.
Q_DECLARE_METATYPE(StatisticsFilter)
Q_DECLARE_METATYPE(Period)
Q_DECLARE_METATYPE(PeriodBounds)
Q_DECLARE_METATYPE(Grouping)
Q_DECLARE_METATYPE(Subject)
Q_DECLARE_METATYPE(OperatorValues)

namespace {

// The order here is the field order of every expected combined line: name, enrolled, passed,
// failed, rate, then one count, passed and rate triple for each subject.
const QStringList kCombinedColumns = {"F_name",     "F_XYnum",    "F_TGnum",    "F_WGnum",   "F_TGrate",
                                      "F_KM1num",   "F_KM1TGnum", "F_KM1rate",  "F_ZKnum",   "F_ZKTGnum",
                                      "F_ZKrate",   "F_7x3num",   "F_7x3TGnum", "F_7x3rate", "F_KM3num",
                                      "F_KM3TGnum", "F_KM3rate"};

// The scope values used below are 0 (every trainee), 1 (the operator's own trainees, matched by
// name) and 2 (the trainees of the listed salesmen). The list is SQL-quoted and comma-separated,
// with an inner quote doubled as in 'O''Neil'.
OperatorValues viewer(int scope, const QString& name, const QString& salesmen = {}) {
    OperatorValues op;
    op.name = name;
    op.traineeScope = scope;
    op.salesmanList = salesmen;
    return op;
}

// Takes the filter by value, so the caller's filter is left unchanged and a changed copy is
// returned.
StatisticsFilter grouped(StatisticsFilter f, Grouping g) {
    f.grouping = g;
    return f;
}

}  // namespace

// The trainee counts of the statistics windows on a small hand-made school:
// combined, by subject, make-up exams and the chart, each row compared with
// numbers worked out by hand.
class TestTraineeCounts : public QObject {
    Q_OBJECT

    std::unique_ptr<School> school;
    // init replaces school before each test function, so refused writes or extra rows left by one
    // test do not reach the next through this connection.
    QSqlDatabase db() { return school->db(); }

private Q_SLOTS:
    void init() {
        school = std::make_unique<School>();
        QVERIFY(school->ok());
    }

    // A Period holds its kind, the two picker dates (a null QDate when unticked) and the reference
    // "today". ThisYear always spans 1 January to 31 December of today's year. History uses the
    // pickers, and an unticked picker leaves that end open.
    void periodBoundsByKind_data() {
        QTest::addColumn<Period>("period");
        QTest::addColumn<PeriodBounds>("expected");
        const QDate d2020(2020, 1, 1), d2020b(2020, 2, 2);
        QTest::newRow("本年 mid-year") << Period{PeriodKind::ThisYear, {}, {}, QDate(2024, 6, 15)}
                                       << PeriodBounds{QDate(2024, 1, 1), QDate(2024, 12, 31)};
        QTest::newRow("本年 on the last day") << Period{PeriodKind::ThisYear, {}, {}, QDate(2024, 12, 31)}
                                              << PeriodBounds{QDate(2024, 1, 1), QDate(2024, 12, 31)};
        QTest::newRow("本年 on new year's day") << Period{PeriodKind::ThisYear, {}, {}, QDate(2025, 1, 1)}
                                                << PeriodBounds{QDate(2025, 1, 1), QDate(2025, 12, 31)};
        QTest::newRow("本年 on a leap day") << Period{PeriodKind::ThisYear, {}, {}, QDate(2024, 2, 29)}
                                            << PeriodBounds{QDate(2024, 1, 1), QDate(2024, 12, 31)};
        QTest::newRow("本年 ignores ticked pickers")
            << Period{PeriodKind::ThisYear, d2020, d2020b, QDate(2024, 6, 15)}
            << PeriodBounds{QDate(2024, 1, 1), QDate(2024, 12, 31)};
        QTest::newRow("历史 both unticked: open")
            << Period{PeriodKind::History, {}, {}, QDate(2024, 6, 15)} << PeriodBounds{};
        QTest::newRow("历史 from only")
            << Period{PeriodKind::History, d2020, {}, QDate(2024, 6, 15)} << PeriodBounds{d2020, {}};
        QTest::newRow("历史 to only")
            << Period{PeriodKind::History, {}, d2020b, QDate(2024, 6, 15)} << PeriodBounds{{}, d2020b};
        QTest::newRow("历史 both") << Period{PeriodKind::History, d2020, d2020b, QDate(2024, 6, 15)}
                                   << PeriodBounds{d2020, d2020b};
    }
    // Each end is compared on its own, so a null QDate on either side stands for an open end.
    void periodBoundsByKind() {
        QFETCH(Period, period);
        QFETCH(PeriodBounds, expected);
        const PeriodBounds bounds = periodBounds(period);
        QCOMPARE(bounds.from, expected.from);
        QCOMPARE(bounds.to, expected.to);
    }

    // "MemoDate" of the statistics' reports.
    void periodReportText_data() {
        QTest::addColumn<Period>("period");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        const QDate from(2013, 2, 20), to(2013, 3, 5), today(2024, 6, 15);
        // ThisYear prints its bounds as yyyy-MM-dd even though the format passed is yyyy年MM月dd日.
        // Only History uses the format argument, and it prints fixed words when both pickers are
        // unticked.
        QTest::newRow("本年: its bounds") << Period{PeriodKind::ThisYear, from, to, today} << "yyyy年MM月dd日"
                                        << "日    期：自 2024-01-01 至 2024-12-31";
        QTest::newRow("历史 both ticked") << Period{PeriodKind::History, from, to, today} << "yyyy年MM月dd日"
                                         << "日    期：自 2013年02月20日 至 2013年03月05日";
        QTest::newRow("历史 by subject") << Period{PeriodKind::History, from, to, today} << "yyyy-MM-dd"
                                        << "日    期：自 2013-02-20 至 2013-03-05";
        QTest::newRow("历史 unticked") << Period{PeriodKind::History, {}, {}, today} << "yyyy年MM月dd日"
                                      << "日    期：自 启用系统 至 当前日期";
    }
    void periodReportText() {
        QFETCH(Period, period);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(::periodReportText(period, format), expected);
    }

    void totalRateText_data() {
        QTest::addColumn<double>("passed");
        QTest::addColumn<double>("registered");
        QTest::addColumn<QString>("expected");
        // 2/3 gives 66.666…, shown with two decimals. The later rows show that trailing zeros are
        // dropped: 1/8 gives "12.5" and 4/4 gives "100".
        QTest::newRow("two of three") << 2.0 << 3.0 << "66.67";
        QTest::newRow("one of eight") << 1.0 << 8.0 << "12.5";
        QTest::newRow("all") << 4.0 << 4.0 << "100";
        // Zero registered must give "0" rather than a division by zero.
        QTest::newRow("nothing registered") << 0.0 << 0.0 << "0";
    }
    void totalRateText() {
        QFETCH(double, passed);
        QFETCH(double, registered);
        QFETCH(QString, expected);
        QCOMPARE(::totalRateText(passed, registered), expected);
    }

    void allTraineesAreCountedWhateverTheirDates() {
        // The fixture holds 12 trainees in all. A default-constructed QSqlDatabase is invalid, so
        // the second call must return an empty optional and fill in the error text.
        QCOMPARE(countAllTrainees(db()), std::optional<qint64>(12));
        QString error;
        QCOMPARE(countAllTrainees(QSqlDatabase(), &error), std::optional<qint64>());
        QVERIFY(!error.isEmpty());
    }

    // 本年 2024 by coach: every column by its own date. 李教练 has 1 of 3
    // enrolled passed (周八's flag is empty: neither passed nor failed); 王教练
    // enrolled nobody this year but took 科目一 this year; the coachless
    // trainees (NULL and empty) make one group; 冯一's 科目一 flag is empty.
    void combinedThisYear() {
        // Groups come out sorted by name, so the coachless group with an empty name comes first.
        // Its rate of 0.00 is 0 passed over 2 enrolled.
        const QStringList lines = linesOf(rowsOf(db(), countCombined(db(), thisYear())), kCombinedColumns);
        QCOMPARE(lines, QStringList({
                            "|2|0|2|0.00|2|1|50.00|0|0|0.00|0|0|0.00|0|0|0.00",
                            "张教练|4|1|3|25.00|4|3|75.00|3|2|66.67|2|2|100.00|2|2|100.00",
                            "李教练|3|1|1|33.33|3|2|66.67|1|1|100.00|1|1|100.00|1|1|100.00",
                            "王教练|0|0|0|0.00|1|1|100.00|0|0|0.00|0|0|0.00|0|0|0.00",
                        }));
    }

    void ratesKeepTheirFraction() {
        const QList<QVariantMap> rows = rowsOf(db(), countCombined(db(), thisYear()));
        // Row 2 is the third coach group (1 of 3 passed) and row 1 is the second (2 of 3 on 桩考).
        // The stored rates must equal 100/3 and 200/3 to within 1e-9, so only the displayed text
        // is rounded to 33.33 and 66.67.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[2].value("F_name").toString(), QString("李教练"));
        QVERIFY(qAbs(rows[2].value("F_TGrate").toDouble() - 100.0 / 3) < 1e-9);
        QVERIFY(qAbs(rows[2].value("F_KM1rate").toDouble() - 200.0 / 3) < 1e-9);
        QVERIFY(qAbs(rows[1].value("F_ZKrate").toDouble() - 200.0 / 3) < 1e-9);
    }

    // Open bounds cover every date, but a subject never taken (its no-date
    // value) is not counted as registered.
    void combinedHistory_data() {
        QTest::addColumn<StatisticsFilter>("filter");
        QTest::addColumn<QStringList>("expected");
        // Against this year, the first coach group grows from 4 to 5 enrolled, with an extra
        // passed trainee whose enrolment falls outside 2024.
        QTest::newRow("both ends open")
            << history()
            << QStringList{
                   "|2|0|2|0.00|2|1|50.00|0|0|0.00|0|0|0.00|0|0|0.00",
                   "张教练|5|2|3|40.00|5|3|60.00|3|2|66.67|2|2|100.00|2|2|100.00",
                   "李教练|4|2|1|50.00|4|3|75.00|2|2|100.00|2|2|100.00|2|2|100.00",
                   "王教练|1|0|1|0.00|1|1|100.00|0|0|0.00|0|0|0.00|0|0|0.00",
               };
        // Both ends included: 张三's 桩考 on 03-01; 科目一 of 冯一 (05-20) in, 王五's (2025) out.
        QTest::newRow("2024-03-01 to 2024-05-31")
            << history(QDate(2024, 3, 1), QDate(2024, 5, 31))
            << QStringList{
                   "|2|0|2|0.00|2|1|50.00|0|0|0.00|0|0|0.00|0|0|0.00",
                   "张教练|1|0|1|0.00|1|1|100.00|2|1|50.00|1|1|100.00|2|2|100.00",
                   "李教练|1|0|0|0.00|1|0|0.00|0|0|0.00|0|0|0.00|0|0|0.00",
                   "王教练|0|0|0|0.00|1|1|100.00|0|0|0.00|0|0|0.00|0|0|0.00",
               };
        // No coachless trainee has a date by the end of 2023, so that group is dropped entirely
        // rather than shown as a row of zeros.
        QTest::newRow("to 2023-12-31 only")
            << history(std::nullopt, QDate(2023, 12, 31))
            << QStringList{
                   "张教练|1|1|0|100.00|0|0|0.00|0|0|0.00|0|0|0.00|0|0|0.00",
                   "李教练|1|1|0|100.00|1|1|100.00|1|1|100.00|1|1|100.00|1|1|100.00",
                   "王教练|1|0|1|0.00|0|0|0.00|0|0|0.00|0|0|0.00|0|0|0.00",
               };
        // After 2025-01-01 the only dated event is one 科目一 registration that was not passed. The
        // group still appears with 0 enrolled.
        QTest::newRow("from 2025-01-01 only")
            << history(QDate(2025, 1, 1))
            << QStringList{"张教练|0|0|0|0.00|1|0|0.00|0|0|0.00|0|0|0.00|0|0|0.00"};
    }
    void combinedHistory() {
        QFETCH(StatisticsFilter, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(linesOf(rowsOf(db(), countCombined(db(), filter)), kCombinedColumns), expected);
    }

    // Every grouping splits the same 12 trainees, 4 passed and 7 failed; the one empty flag is
    // counted in neither. For coach: enrolled 2+5+4+1=12, passed 0+2+2+0=4, failed 2+3+1+1=7. For
    // licence class: enrolled 1+7+1+3=12.
    void combinedGroupings_data() {
        QTest::addColumn<Grouping>("grouping");
        QTest::addColumn<QStringList>("expected");  // group|enrolled|passed|failed over all history
        QTest::newRow("教练员") << Grouping::Coach
                                << QStringList{"|2|0|2", "张教练|5|2|3", "李教练|4|2|1", "王教练|1|0|1"};
        QTest::newRow("车牌号码") << Grouping::Plate
                                  << QStringList{"粤B1123学|2|0|2", "粤B1234学|5|2|3", "粤B5678学|4|2|1",
                                                 "粤B9999学|1|0|1"};
        // Unlike the coach grouping, no empty salesman group appears here. The O'Neil group counts
        // 2 enrolled with 1 passed and 0 failed, which leaves the empty flag in this group.
        QTest::newRow("业务员") << Grouping::Salesman
                                << QStringList{"O'Neil|2|1|0", "业务乙|4|1|3", "业务甲|6|2|4"};
        QTest::newRow("报考车型") << Grouping::LicenceClass
                                  << QStringList{"B2|1|0|0", "C1|7|3|4", "C1E|1|0|1", "C2|3|1|2"};
    }
    void combinedGroupings() {
        QFETCH(Grouping, grouping);
        QFETCH(QStringList, expected);
        const StatisticsResult result = countCombined(db(), grouped(history(), grouping));
        QCOMPARE(linesOf(rowsOf(db(), result), {"F_name", "F_XYnum", "F_TGnum", "F_WGnum"}), expected);
    }

    // Each input of the filter panel over all history, by coach: group|enrolled.
    void filterInputs_data() {
        QTest::addColumn<StatisticsFilter>("filter");
        QTest::addColumn<QStringList>("expected");
        // The name is matched anywhere in the field. The next two rows show that "_" is not
        // treated as a wildcard and that surrounding spaces are trimmed before matching.
        QTest::newRow("姓名 anywhere")
            << with(history(), [](StatisticsFilter& f) { f.name = "王"; }) << QStringList{"张教练|2"};
        QTest::newRow("姓名 _ taken literally")
            << with(history(), [](StatisticsFilter& f) { f.name = "王_"; }) << QStringList{"张教练|1"};
        QTest::newRow("姓名 trimmed")
            << with(history(), [](StatisticsFilter& f) { f.name = "  王五 "; }) << QStringList{"张教练|1"};
        QTest::newRow("档案编号") << with(history(), [](StatisticsFilter& f) { f.code = "2404"; })
                                  << QStringList{"|2"};
        QTest::newRow("身份证号") << with(history(), [](StatisticsFilter& f) { f.idCard = "19900101"; })
                                  << QStringList{"张教练|1"};
        QTest::newRow("家庭住址") << with(history(), [](StatisticsFilter& f) { f.address = "人民路"; })
                                  << QStringList{"张教练|2", "李教练|1"};
        QTest::newRow("联系方式") << with(history(), [](StatisticsFilter& f) { f.phone = "158"; })
                                  << QStringList{"张教练|1"};
        // Female 1+1+3=5 and male 1+4+1+1=7 add up to the 12 trainees.
        QTest::newRow("性别 女") << with(history(), [](StatisticsFilter& f) { f.sex = SexChoice::Female; })
                                 << QStringList{"|1", "张教练|1", "李教练|3"};
        QTest::newRow("性别 男") << with(history(), [](StatisticsFilter& f) { f.sex = SexChoice::Male; })
                                 << QStringList{"|1", "张教练|4", "李教练|1", "王教练|1"};
        // Licence class matches from the start of the field, so "C1" also keeps C1E: 2+4+2=8,
        // which is C1's 7 plus C1E's 1. For the same reason, "1" in the later row finds nothing.
        QTest::newRow("报考车型 C1 keeps C1E")
            << with(history(), [](StatisticsFilter& f) { f.licenceClass = "C1"; })
            << QStringList{"|2", "张教练|4", "李教练|2"};
        QTest::newRow("报考车型 _ taken literally")
            << with(history(), [](StatisticsFilter& f) { f.licenceClass = "C_"; }) << QStringList{};
        QTest::newRow("报考车型 from its beginning")
            << with(history(), [](StatisticsFilter& f) { f.licenceClass = "1"; }) << QStringList{};
        QTest::newRow("教练员 from its beginning")
            << with(history(), [](StatisticsFilter& f) { f.coach = "张"; }) << QStringList{"张教练|5"};
        QTest::newRow("教练员 not inside")
            << with(history(), [](StatisticsFilter& f) { f.coach = "教练"; }) << QStringList{};
        // The plate matches anywhere in the field. "123" hits 粤B1123学 (the coachless group, 2) and
        // 粤B1234学 (5).
        QTest::newRow("车牌号码 anywhere")
            << with(history(), [](StatisticsFilter& f) { f.plate = "123"; }) << QStringList{"|2", "张教练|5"};
        // A salesman prefix of 业务 takes 业务甲's 6 and 业务乙's 4 but not O'Neil's 2, giving 2+5+2+1=10
        // trainees.
        QTest::newRow("业务员 from its beginning")
            << with(history(), [](StatisticsFilter& f) { f.salesman = "业务"; })
            << QStringList{"|2", "张教练|5", "李教练|2", "王教练|1"};
        // The quote in the input must reach the query escaped; the 2 trainees found are O'Neil's.
        QTest::newRow("业务员 with a quote")
            << with(history(), [](StatisticsFilter& f) { f.salesman = "O'N"; }) << QStringList{"李教练|2"};
        // The two conditions combine with AND: only men who applied for C2.
        QTest::newRow("性别 and 报考车型 together") << with(history(), [](StatisticsFilter& f) {
            f.sex = SexChoice::Male;
            f.licenceClass = "C2";
        }) << QStringList{"张教练|1", "王教练|1"};
    }
    void filterInputs() {
        QFETCH(StatisticsFilter, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(linesOf(rowsOf(db(), countCombined(db(), filter)), {"F_name", "F_XYnum"}), expected);
    }

    void scope_data() {
        QTest::addColumn<OperatorValues>("op");
        QTest::addColumn<QStringList>("combined");  // group|enrolled over all history
        QTest::addColumn<QStringList>("makeUpCodes");
        // With scope 0 the salesman list is ignored and all 12 trainees and all 7 make-up exams
        // are visible.
        QTest::newRow("all trainees")
            << viewer(0, "业务甲", "'业务乙'") << QStringList{"|2", "张教练|5", "李教练|4", "王教练|1"}
            << QStringList{"Y2207007", "Y2312004", "Y2401001", "Y2402005",
                           "Y2403002", "Y2405006", "Y2412003"};
        QTest::newRow("own trainees")
            << viewer(1, "O'Neil") << QStringList{"李教练|2"} << QStringList{"Y2405006"};
        // The listed 业务乙 (4) and O'Neil (2) give 2+2+2=6 trainees. An empty list at scope 2 shows
        // nothing at all rather than everything.
        QTest::newRow("listed salesmen")
            << viewer(2, "someone", "'业务乙','O''Neil'") << QStringList{"|2", "张教练|2", "李教练|2"}
            << QStringList{"Y2312004", "Y2405006", "Y2412003"};
        QTest::newRow("listed nobody") << viewer(2, "someone", "") << QStringList{} << QStringList{};
    }
    void scope() {
        QFETCH(OperatorValues, op);
        QFETCH(QStringList, combined);
        QFETCH(QStringList, makeUpCodes);
        StatisticsFilter f = history();
        f.viewer = op;
        QCOMPARE(linesOf(rowsOf(db(), countCombined(db(), f)), {"F_name", "F_XYnum"}), combined);
        // The make-up list must apply the same viewer scope as the combined count.
        QCOMPARE(linesOf(rowsOf(db(), listMakeUpExams(db(), f)), {"F_code"}), makeUpCodes);
        // Every trainee of the fixture has a 科目一 date, so the subject and
        // the chart count as many as were enrolled.
        f.includePassed = true;
        QCOMPARE(linesOf(rowsOf(db(), countBySubject(db(), f)), {"F_name", "F_XYnum"}), combined);
        QCOMPARE(linesOf(rowsOf(db(), countChart(db(), f)), {"F_name", "F_num"}), combined);
    }

    // 本年 2024 by coach for each subject: group|subject|registered|passed|failed|rate.
    void bySubject_data() {
        QTest::addColumn<Subject>("subject");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("科目一") << Subject::SubjectOne
                                << QStringList{"|科目一|2|1|0|50.00", "张教练|科目一|4|3|1|75.00",
                                               "李教练|科目一|3|2|1|66.67", "王教练|科目一|1|1|0|100.00"};
        // Only groups with at least one registration for the subject appear. Under 科目一, the
        // coachless group shows 2 registered, 1 passed and 0 failed: the empty flag counts as
        // registered, so the rate is 1/2 = 50.00. Each group's triple matches that group's subject
        // columns in combinedThisYear.
        QTest::newRow("桩考") << Subject::PileTest
                              << QStringList{"张教练|桩考|3|2|1|66.67", "李教练|桩考|1|1|0|100.00"};
        QTest::newRow("七选三") << Subject::SevenChooseThree
                                << QStringList{"张教练|七选三|2|2|0|100.00", "李教练|七选三|1|1|0|100.00"};
        QTest::newRow("科目三") << Subject::SubjectThree
                                << QStringList{"张教练|科目三|2|2|0|100.00", "李教练|科目三|1|1|0|100.00"};
    }
    void bySubject() {
        QFETCH(Subject, subject);
        QFETCH(QStringList, expected);
        StatisticsFilter f = thisYear();
        f.subject = subject;
        // F_XYnum here holds the number registered for the chosen subject, not the number
        // enrolled.
        const QStringList columns = {"F_name", "F_XMname", "F_XYnum", "F_TGnum", "F_WGnum", "F_TGrate"};
        QCOMPARE(linesOf(rowsOf(db(), countBySubject(db(), f)), columns), expected);
    }

    void bySubjectFiltersAndGroupsLikeTheOthers() {
        // No subject is set, and the expected counts match the 科目一 registrations named in the
        // comment below: subject, date, sex and grouping all apply together.
        StatisticsFilter f = grouped(history(std::nullopt, QDate(2024, 4, 30)), Grouping::Salesman);
        f.sex = SexChoice::Male;
        // 科目一 by 2024-04-30, men: 张三 and 陈二 (业务甲), 赵六 (业务乙); 李四, 孙七, 吴九 are women.
        const QStringList columns = {"F_name", "F_XYnum", "F_TGnum", "F_WGnum"};
        QCOMPARE(linesOf(rowsOf(db(), countBySubject(db(), f)), columns),
                 QStringList({"业务乙|1|1|0", "业务甲|2|2|0"}));
    }

    void makeUpExams_data() {
        QTest::addColumn<StatisticsFilter>("filter");
        QTest::addColumn<QStringList>("expected");  // code|subject|date|passed, by exam date
        // Rows run in exam-date order. Y2412003 appears in the unfiltered list of scope_data but
        // not here, so it falls outside 2024.
        QTest::newRow("本年: both year ends, no orphan, not next year")
            << thisYear()
            << QStringList{"Y2401001|科目一|2024-02-05|0", "Y2402005|科目一|2024-03-01|1",
                           "Y2403002|桩考|2024-05-20|1", "Y2405006|科目一|2024-12-31|0"};
        StatisticsFilter named = history();
        named.name = "李四";
        QTest::newRow("姓名") << named << QStringList{"Y2403002|桩考|2024-05-20|1"};
        QTest::newRow("历史 to 2023-12-31")
            << history(std::nullopt, QDate(2023, 12, 31))
            << QStringList{"Y2207007|科目三|2022-10-10|1", "Y2312004|桩考|2023-12-31|1"};
    }
    void makeUpExams() {
        QFETCH(StatisticsFilter, filter);
        QFETCH(QStringList, expected);
        const QList<QVariantMap> rows = rowsOf(db(), listMakeUpExams(db(), filter));
        QCOMPARE(linesOf(rows, {"F_code", "F_ItemName", "F_BKdate", "F_IFtg"}), expected);
        // The detail columns are only checked to exist in each row; their values are not compared.
        for (const QVariantMap& row : rows)
            for (const char* field :
                 {"F_name", "F_SFZcode", "F_BMdate", "F_JLemp", "F_FZemp", "F_opername", "F_ID"})
                QVERIFY2(row.contains(field), field);
    }

    void chart_data() {
        QTest::addColumn<StatisticsFilter>("filter");
        QTest::addColumn<QStringList>("expected");  // group|count
        // This copy sets includePassed; rows without it count only the trainees not passed.
        const auto passedToo = [](StatisticsFilter f) {
            f.includePassed = true;
            return f;
        };
        QTest::newRow("open, passed too")
            << passedToo(history()) << QStringList{"|2", "张教练|5", "李教练|4", "王教练|1"};
        // Without includePassed, the second coach group's 5 enrolled with 2 passed leave 3. The
        // third group's 4 with 2 passed and 1 empty flag leave 1, so an empty flag is not counted
        // as not passed.
        QTest::newRow("open, not passed: an empty flag not counted")
            << history() << QStringList{"|2", "张教练|3", "李教练|1", "王教练|1"};
        QTest::newRow("from 2024-01-01")
            << passedToo(history(QDate(2024, 1, 1))) << QStringList{"|2", "张教练|4", "李教练|3"};
        QTest::newRow("to 2023-12-31") << passedToo(history(std::nullopt, QDate(2023, 12, 31)))
                                       << QStringList{"张教练|1", "李教练|1", "王教练|1"};
        QTest::newRow("one day") << passedToo(history(QDate(2024, 12, 31), QDate(2024, 12, 31)))
                                 << QStringList{"张教练|1"};
        QTest::newRow("by licence class") << passedToo(grouped(history(), Grouping::LicenceClass))
                                          << QStringList{"B2|1", "C1|7", "C1E|1", "C2|3"};
        // The kind is switched after the pickers are set. The result must equal the
        // from-2024-01-01 row, not a 2020 range, which would hold nothing.
        StatisticsFilter pickersIgnored = passedToo(history(QDate(2020, 1, 1), QDate(2020, 2, 2)));
        pickersIgnored.period.kind = PeriodKind::ThisYear;
        QTest::newRow("本年 ignores the pickers")
            << pickersIgnored << QStringList{"|2", "张教练|4", "李教练|3"};
    }
    void chart() {
        QFETCH(StatisticsFilter, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(linesOf(rowsOf(db(), countChart(db(), filter)), {"F_name", "F_num"}), expected);
    }

    // Two seats count at the same time on the same file: each reads its own
    // result, and the file itself never holds a scratch row.
    void twoConnectionsKeepTheirOwnScratchRows() {
        StatisticsFilter own = history();
        own.viewer = viewer(1, "O'Neil");
        StatisticsFilter oneTrainee = thisYear();
        oneTrainee.name = "张三";
        QStringList theirLines;
        qsizetype theirPaymentRows = 0;
        // withOwnConnection opens a second connection to the same database address and runs the
        // lambda with it. The lambda returns a bool for QVERIFY, and the other connection's
        // results are copied out through the captured variables to be compared afterwards. Both
        // counts run before either is read, so scratch rows shared between connections would
        // change one side's lines.
        QVERIFY(withOwnConnection(school->dm().address(), [&](QSqlDatabase& other) {
            const StatisticsResult mine = countCombined(db(), history());
            // Limited to one trainee, this connection must list only Y2401001, while the other
            // connection's unfiltered this-year payment detail must give 9 rows.
            const StatisticsResult myPayments = countPaymentDetail(db(), oneTrainee);
            const StatisticsResult theirs = countCombined(other, own);
            const StatisticsResult theirPayments = countPaymentDetail(other, thisYear());
            const QStringList myLines = linesOf(rowsOf(db(), mine), {"F_name", "F_XYnum"});
            theirLines = linesOf(rowsOf(other, theirs), {"F_name", "F_XYnum"});
            theirPaymentRows = rowsOf(other, theirPayments).size();
            return myLines == QStringList({"|2", "张教练|5", "李教练|4", "王教练|1"}) &&
                   linesOf(rowsOf(db(), myPayments), {"F_code"}) == QStringList({"Y2401001"});
        }));
        QCOMPARE(theirLines, QStringList({"李教练|2"}));
        QCOMPARE(theirPaymentRows, 9);

        // The database's own tables of those names hold nothing.
        const QString schema = TestServer::enabled() ? "public" : "main";
        // A third connection reads the database's own tables with these names. A failed query, a
        // missing row or any nonzero count makes the check fail.
        QVERIFY(withOwnConnection(school->dm().address(), [&](QSqlDatabase& fresh) {
            QSqlQuery q(fresh);
            for (const char* table : {"tempXYrec", "tempFXrec", "tempSKrec"})
                if (!q.exec(QStringLiteral("select count(*) from %1.%2").arg(schema, table)) || !q.next() ||
                    q.value(0).toInt() != 0)
                    return false;
            return true;
        }));
    }

    // A count that fails part way changes nothing: the last result stays whole.
    void aFailedCountKeepsTheLastResult() {
        // The first result is taken and checked before writes are refused, so its rows already
        // hold this year's numbers.
        const StatisticsResult first = countCombined(db(), thisYear());
        QCOMPARE(rowsOf(db(), first).size(), 4);
        QString error;
        // refuseWrites makes writes to the temporary table tempXYrec fail with "disk full". The
        // error text is shown if that setup itself fails.
        QVERIFY2(refuseWrites(db(), {.table = "tempXYrec", .message = "disk full", .temporaryTable = true}, &error),
                 qPrintable(error));
        // The history count must then fail with ok false, carry the message and return no rows.
        const StatisticsResult failed = countCombined(db(), history());
        QVERIFY(!failed.ok);
        QVERIFY2(failed.error.contains("disk full"), qPrintable(failed.error));
        QVERIFY(failed.rows.isEmpty());
        // Reading first again must give this year's numbers (0 enrolled for the last group) rather
        // than history's 1, so the failed count did not replace the stored result.
        QCOMPARE(linesOf(rowsOf(db(), first), {"F_name", "F_XYnum"}),
                 QStringList({"|2", "张教练|4", "李教练|3", "王教练|0"}));
    }

    void aClosedConnectionIsReported() {
        // A default-constructed QSqlDatabase is invalid. Both calls must report the problem
        // through ok rather than return rows.
        QSqlDatabase closed;
        const StatisticsResult result = countChart(closed, history());
        QVERIFY(!result.ok);
        QVERIFY(!listMakeUpExams(closed, history()).ok);
    }
};

// Creates a main function with a QCoreApplication and no GUI. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTraineeCounts)
#include "tst_traineecounts.moc"
