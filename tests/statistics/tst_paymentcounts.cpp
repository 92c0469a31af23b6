#include <QTest>

#include "CountFixture.h"
#include "StatisticsCounts.h"

using namespace CountFixture;

Q_DECLARE_METATYPE(StatisticsFilter)

namespace {

const QStringList kDetailColumns = {"F_code", "F_SKprice", "F_YSprice", "F_YEprice"};
const QStringList kSummaryColumns = {"F_name", "F_SKprice", "sk_price", "sk_YEprice"};

StatisticsFilter includingUnaudited(StatisticsFilter f) {
    f.includeUnaudited = true;
    return f;
}

}  // namespace

// The payment statistics on the hand-made school: per trainee the fee
// (receivable), the payments (received) and the balance, and their sums per group.
class TestPaymentCounts : public QObject {
    Q_OBJECT

    std::unique_ptr<School> school;
    QSqlDatabase db() { return school->db(); }

private Q_SLOTS:
    void init() {
        school = std::make_unique<School>();
        QVERIFY(school->ok());
    }

    // code|receivable|received|balance, by file number. 本年 leaves out 赵六,
    // enrolled last year though paid this year; 张三 paid 1000 + 500 audited and
    // 800 not; 李四 2000 audited and 1000 with an empty auditor; 周八 overpaid;
    // 钱多's auditor is blanks only; 王五 has no payment. The payment of a
    // deleted trainee counts nowhere.
    void detail_data() {
        QTest::addColumn<StatisticsFilter>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("本年, audited only")
            << thisYear()
            << QStringList{"Y2401001|3000.00|1500.00|1500.00", "Y2402005|2800.00|0.00|2800.00",
                           "Y2403002|3000.00|2000.00|1000.00", "Y2404008|3000.00|0.00|3000.00",
                           "Y2404009|3000.00|0.00|3000.00",    "Y2405006|5000.00|5500.00|-500.00",
                           "Y2406011|3000.00|0.00|3000.00",    "Y2408012|4000.00|0.00|4000.00",
                           "Y2412003|3200.00|0.00|3200.00"};
        QTest::newRow("本年, unaudited too")
            << includingUnaudited(thisYear())
            << QStringList{"Y2401001|3000.00|2300.00|700.00", "Y2402005|2800.00|0.00|2800.00",
                           "Y2403002|3000.00|3000.00|0.00",   "Y2404008|3000.00|0.00|3000.00",
                           "Y2404009|3000.00|0.00|3000.00",   "Y2405006|5000.00|5500.00|-500.00",
                           "Y2406011|3000.00|0.00|3000.00",   "Y2408012|4000.00|4000.00|0.00",
                           "Y2412003|3200.00|0.00|3200.00"};
        QTest::newRow("enrolled by 2023-12-31")
            << history(std::nullopt, QDate(2023, 12, 31))
            << QStringList{"Y2103010|3000.00|0.00|3000.00", "Y2207007|3000.00|0.00|3000.00",
                           "Y2312004|3000.00|3000.00|0.00"};
    }
    void detail() {
        QFETCH(StatisticsFilter, filter);
        QFETCH(QStringList, expected);
        const QList<QVariantMap> rows = rowsOf(db(), countPaymentDetail(db(), filter));
        QCOMPARE(linesOf(rows, kDetailColumns), expected);
        for (const QVariantMap& row : rows) {
            QCOMPARE(row.value("F_YEprice").toDouble(),
                     row.value("F_SKprice").toDouble() - row.value("F_YSprice").toDouble());
            for (const char* field :
                 {"F_name", "F_SFZcode", "F_BMdate", "F_JLemp", "F_empName", "F_kemu1", "F_zk1"})
                QVERIFY2(row.contains(field), field);
        }
    }

    // group|receivable|received|balance.
    void summary_data() {
        QTest::addColumn<StatisticsFilter>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("by coach, audited only")
            << thisYear()
            << QStringList{"|6000.00|0.00|6000.00", "张教练|12200.00|3500.00|8700.00",
                           "李教练|11800.00|5500.00|6300.00"};
        QTest::newRow("by coach, unaudited too")
            << includingUnaudited(thisYear())
            << QStringList{"|6000.00|0.00|6000.00", "张教练|12200.00|5300.00|6900.00",
                           "李教练|11800.00|9500.00|2300.00"};
        StatisticsFilter bySalesman = thisYear();
        bySalesman.grouping = Grouping::Salesman;
        QTest::newRow("by salesman") << bySalesman
                                     << QStringList{"O'Neil|9000.00|5500.00|3500.00",
                                                    "业务乙|9200.00|0.00|9200.00",
                                                    "业务甲|11800.00|3500.00|8300.00"};
    }
    void summary() {
        QFETCH(StatisticsFilter, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(linesOf(rowsOf(db(), countPaymentSummary(db(), filter)), kSummaryColumns), expected);
    }

    // The payment state keeps trainees by their stored state, whatever their
    // payments add up to; 其  他 keeps every state shown as 其  他 (2, 7, empty).
    // The viewer's scope does not narrow the payment statistics.
    void filters_data() {
        QTest::addColumn<StatisticsFilter>("filter");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("未付清") << with(thisYear(), [](StatisticsFilter& f) {
            f.paymentState = PaymentState::NotPaid;
        }) << QStringList{"Y2402005", "Y2403002", "Y2404009", "Y2406011", "Y2412003"};
        QTest::newRow("已付清") << with(history(), [](StatisticsFilter& f) {
            f.paymentState = PaymentState::Paid;
        }) << QStringList{"Y2312004", "Y2401001", "Y2408012"};
        QTest::newRow("其  他") << with(history(), [](StatisticsFilter& f) {
            f.paymentState = PaymentState::Other;
        }) << QStringList{"Y2207007", "Y2404008", "Y2405006"};
        QTest::newRow("教练员 and 性别") << with(thisYear(), [](StatisticsFilter& f) {
            f.coach = "李";
            f.sex = SexChoice::Female;
        }) << QStringList{"Y2402005", "Y2408012"};
        QTest::newRow("scope of one salesman ignored") << with(thisYear(), [](StatisticsFilter& f) {
            f.viewer.name = "O'Neil";
            f.viewer.traineeScope = 1;
        }) << QStringList{"Y2401001", "Y2402005", "Y2403002", "Y2404008", "Y2404009",
                          "Y2405006", "Y2406011", "Y2408012", "Y2412003"};
    }
    void filters() {
        QFETCH(StatisticsFilter, filter);
        QFETCH(QStringList, codes);
        QCOMPARE(linesOf(rowsOf(db(), countPaymentDetail(db(), filter)), {"F_code"}), codes);
    }

    // The summary sums what the detail lists, so both windows agree.
    void summaryAddsUpTheDetail() {
        StatisticsFilter f = includingUnaudited(history());
        f.grouping = Grouping::Plate;
        double receivable = 0, received = 0;
        for (const QVariantMap& row : rowsOf(db(), countPaymentDetail(db(), f))) {
            receivable += row.value("F_SKprice").toDouble();
            received += row.value("F_YSprice").toDouble();
        }
        double groupedReceivable = 0, groupedReceived = 0;
        for (const QVariantMap& row : rowsOf(db(), countPaymentSummary(db(), f))) {
            groupedReceivable += row.value("F_SKprice").toDouble();
            groupedReceived += row.value("sk_price").toDouble();
        }
        // 12 fees; payments of trainees on file only (the 700 of a deleted one left out).
        QCOMPARE(receivable, 39000.0);
        QCOMPARE(received, 17800.0);
        QCOMPARE(groupedReceivable, receivable);
        QCOMPARE(groupedReceived, received);
    }
};

QTEST_GUILESS_MAIN(TestPaymentCounts)
#include "tst_paymentcounts.moc"
