// Exam deadline warnings against a school whose warnings are worked out by hand,
// on 2025-06-15 with the delivered rules: permit 3 years, warned 6 months
// ahead, 5 bookings for 科目二 and 科目三, 科目三 after 20 days (C2), 30 (C1)
// or 40 (A1-B2).
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "CurrentOperator.h"
#include "ExamRules.h"
#include "ExamWarningTable.h"
#include "ExamWarnings.h"
#include "TestHome.h"
#include "TraineeScope.h"

namespace {

const QDate kToday(2025, 6, 15);
const QString kNoDate = QStringLiteral("1900-08-14");

struct Trainee {
    const char* code;
    const char* licenceClass;
    const char* permit;  // "" not set
    int pileTest;
    int subject3;
    const char* subject3Date;
    double fee;
    int finished;
    const char* salesman;
};

// code, class, permit, 桩考, 科目三, 科目三 date, fee, finished, salesman
const Trainee kTrainees[] = {
    // The permit: its last valid day, the day after, the last day inside the six months and the first outside.
    {"P01", "C3", "2022-06-15", 0, 0, "", 0, 0, "业务乙"},
    {"P02", "C3", "2022-06-14", 0, 0, "", 0, 0, "业务甲"},
    {"P03", "C3", "2022-12-14", 0, 0, "", 0, 0, "业务甲"},
    {"P04", "C3", "2022-12-15", 0, 0, "", 0, 0, "业务甲"},
    // Run out with both subjects passed (nothing left to lose), and with 科目三 still open.
    {"P05", "C3", "2022-01-01", 1, 1, "", 0, 0, "业务甲"},
    {"P06", "C3", "2022-01-01", 1, 0, "", 0, 0, "业务甲"},
    // Finished: every rule would fire, none is listed.
    {"F01", "C1", "2020-01-01", 0, 0, "2020-01-05", 5000, 1, "业务甲"},
    {"N01", "C1", "", 0, 0, "2025-01-01", 0, 0, "业务甲"},
    // Failed make-up exams, added below; the permit runs to 2028-01-10.
    {"A01", "C3", "2025-01-10", 0, 0, "", 0, 0, "业务甲"},
    {"A02", "C3", "2025-01-10", 0, 0, "", 0, 0, "业务甲"},
    {"A03", "C3", "2025-01-10", 0, 0, "", 0, 0, "业务甲"},
    {"A04", "C3", "2025-01-10", 0, 0, "", 0, 0, "业务甲"},
    {"A05", "C3", "2025-01-10", 0, 1, "", 0, 0, "业务甲"},
    {"A06", "C3", "2025-01-10", 0, 0, "", 0, 0, "业务甲"},
    // 科目三 inside the waiting time, on its last day and on the first day after it.
    {"W01", "C1", "2025-05-01", 0, 0, "2025-05-30", 0, 0, "业务甲"},
    {"W02", "C1", "2025-05-01", 0, 0, "2025-05-31", 0, 0, "业务甲"},
    {"W03", "C2", "2025-06-01", 0, 0, "2025-06-20", 0, 0, "业务甲"},
    {"W04", "B2", "2025-06-01", 0, 0, "2025-07-10", 0, 0, "业务甲"},
    {"W05", "B2", "2025-06-01", 0, 0, "2025-07-11", 0, 0, "业务甲"},
    {"W06", "D", "2025-06-01", 0, 0, "2025-06-02", 0, 0, "业务甲"},
    // Fees against audited payments, added below.
    {"S01", "C3", "", 0, 0, "", 4000, 0, "业务乙"},
    {"S02", "C3", "", 0, 0, "", 3000, 0, "业务甲"},
};

struct MakeUp {
    const char* code;
    const char* subject;
    const char* date;
    int passed;
};

const MakeUp kMakeUps[] = {
    {"A01", "科目三", "2025-02-01", 0}, {"A01", "科目三", "2025-03-01", 0}, {"A01", "科目三", "2025-04-01", 0},
    {"A01", "科目三", "2025-05-01", 0},
    // Three failures and a pass: one booking short of the warning.
    {"A02", "科目三", "2025-02-01", 0}, {"A02", "科目三", "2025-03-01", 0}, {"A02", "科目三", "2025-04-01", 0},
    {"A02", "科目三", "2025-05-01", 1},
    // 科目二 counts its pile tests: the limit is reached.
    {"A03", "桩考", "2025-02-01", 0}, {"A03", "桩考", "2025-03-01", 0}, {"A03", "桩考", "2025-04-01", 0},
    {"A03", "科目二", "2025-05-01", 0}, {"A03", "科目二", "2025-06-01", 0},
    // One failure belongs to an earlier permit.
    {"A04", "科目三", "2024-12-20", 0}, {"A04", "科目三", "2025-03-01", 0}, {"A04", "科目三", "2025-04-01", 0},
    {"A04", "科目三", "2025-05-01", 0},
    // 科目三 was passed since: its failures no longer matter.
    {"A05", "科目三", "2025-02-01", 0}, {"A05", "科目三", "2025-03-01", 0}, {"A05", "科目三", "2025-04-01", 0},
    {"A05", "科目三", "2025-05-01", 0},
    // A failure without a date cannot be placed before the permit: it counts.
    {"A06", "科目三", "2025-02-01", 0}, {"A06", "科目三", "2025-03-01", 0}, {"A06", "科目三", "2025-04-01", 0},
    {"A06", "科目三", "1900-08-14", 0},
    {"F01", "科目三", "2020-03-01", 0}, {"F01", "科目三", "2020-04-01", 0}, {"F01", "科目三", "2020-05-01", 0},
    {"F01", "科目三", "2020-06-01", 0}, {"F01", "科目三", "2020-07-01", 0},
};

struct Payment {
    const char* code;
    double amount;
    const char* auditDate;  // "" not audited
};

const Payment kPayments[] = {
    {"S01", 2000, "2025-03-01"}, {"S01", 1000, "2025-04-01"}, {"S01", 1000, ""},
    {"S02", 1000, "2025-03-01"}, {"S02", 2000, "2025-04-01"},
};

void fillSchool(TdmData& dm) {
    int link = 0;
    for (const Trainee& t : kTrainees) {
        const auto dateOr = [](const char* d) { return *d ? QString::fromLatin1(d) : kNoDate; };
        QVERIFY(dm.RunSQL("insert into T_employee (F_mainID, F_code, F_name, F_BKcarType, F_ZKZdate, F_ZK1, F_kemu3, "
                          "F_km3date, F_SKprice, F_useFlag, F_empName) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {++link, t.code, QStringLiteral("学员") + t.code, t.licenceClass, dateOr(t.permit),
                           t.pileTest, t.subject3, dateOr(t.subject3Date), t.fee, t.finished,
                           QString::fromUtf8(t.salesman)}));
    }
    for (const MakeUp& m : kMakeUps)
        QVERIFY(dm.RunSQL("insert into t_BKrec (F_mainID, F_ItemName, F_BKdate, F_IFtg) "
                          "select F_mainID, ?, ?, ? from T_employee where F_code = ?",
                          {QString::fromUtf8(m.subject), m.date, m.passed, m.code}));
    for (const Payment& p : kPayments)
        QVERIFY(dm.RunSQL("insert into t_SKrec (F_mainID, F_SKprice, F_SHemp, F_SHdate) "
                          "select F_mainID, ?, ?, ? from T_employee where F_code = ?",
                          {p.amount, *p.auditDate ? "admin" : "", *p.auditDate ? QString::fromLatin1(p.auditDate) : kNoDate,
                           p.code}));
}

// "code reason days detail" per row, ordered by code and reason.
QStringList rows(const ExamWarningTable& table) {
    QSqlQuery q(table.database());
    if (!q.exec("select F_code, F_reason, F_days, F_detail, F_dueDate from ExamWarning order by F_code, F_reason"))
        return {q.lastError().text()};
    QStringList out;
    while (q.next())
        out.append(QStringList{q.value(0).toString(), q.value(1).toString(),
                               q.value(2).isNull() ? "-" : q.value(2).toString(), q.value(3).toString()}
                       .join(' '));
    return out;
}

// The rows worked out by hand for the delivered rules on 2025-06-15.
QStringList expectedRows() {
    return {
        "A01 补考次数 939 科目三已补考 4 次（上限 5 次）",
        "A03 补考次数 939 科目二已补考 5 次，已达上限 5 次",
        "A06 补考次数 939 科目三已补考 4 次（上限 5 次）",
        "P01 证明到期 0 学习驾驶证明 2025-06-15 到期，剩 0 天",
        "P02 证明到期 -1 学习驾驶证明 2025-06-14 已过期 1 天",
        "P03 证明到期 182 学习驾驶证明 2025-12-14 到期，剩 182 天",
        "P06 证明到期 -165 学习驾驶证明 2025-01-01 已过期 165 天",
        "S01 收款不足 - 已审核收款 3000.00 元，学费 4000.00 元，尚欠 1000.00 元",
        "W01 科目三等待期 -15 科目三日期 2025-05-30 在等待期内，C1 须满 30 天，2025-05-31 起可考",
        "W03 科目三等待期 6 科目三日期 2025-06-20 在等待期内，C2 须满 20 天，2025-06-21 起可考",
        "W04 科目三等待期 26 科目三日期 2025-07-10 在等待期内，B2 须满 40 天，2025-07-11 起可考",
    };
}

}  // namespace

class TestExamWarnings : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    TdmData& dm() { return home->dm(); }
    ExamRules rules() { return ExamRuleStore::load(dm().database()).value_or(ExamRules{}); }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        fillSchool(dm());
    }

    void deliveredRulesAsTheRegulationsStateThem() {
        const ExamRules r = rules();
        QCOMPARE(r.permitYears, 3);
        QCOMPARE(r.warnMonths, 6);
        QCOMPARE(r.attemptLimits, (QList<ExamRules::Named>{{"科目二", 5}, {"科目三", 5}}));
        QCOMPARE(r.waitingDays, (QList<ExamRules::Named>{
                                    {"C2", 20}, {"C1", 30}, {"A1", 40}, {"A2", 40}, {"A3", 40}, {"B1", 40}, {"B2", 40}}));
        QCOMPARE(r.waitingDaysOf(" c1 "), 30);
        QCOMPARE(r.waitingDaysOf("D"), 0);
    }

    void eachRuleAtItsBoundaries() {
        ExamWarningTable table;
        QString error;
        QVERIFY2(table.fill(dm().database(), rules(), kToday, {}, &error), qPrintable(error));
        QCOMPARE(rows(table), expectedRows());
        QCOMPARE(table.rowCount(), expectedRows().size());
    }

    // The editors' line reads one trainee the way the list reads them all.
    void oneTraineeAsTheListHasIt() {
        ExamWarningTable table;
        QVERIFY(table.fill(dm().database(), rules(), kToday, {}));
        QSqlQuery trainees(dm().database());
        QVERIFY(trainees.exec("select F_ID, F_code from T_employee order by F_code"));
        while (trainees.next()) {
            QStringList listed;
            QSqlQuery q(table.database());
            q.prepare("select F_detail from ExamWarning where F_ID = ? order by rowid");
            q.addBindValue(trainees.value(0));
            QVERIFY(q.exec());
            while (q.next()) listed.append(q.value(0).toString());
            const QList<ExamWarning> own = ExamWarnings::ofTrainee(dm().database(), trainees.value(0).toLongLong(), kToday);
            QCOMPARE(ExamWarnings::line(own), listed.join("；"));
        }
        QCOMPARE(ExamWarnings::line(ExamWarnings::ofTrainee(dm().database(), 999, kToday)), QString());
    }

    void theOperatorsScopeApplies() {
        OperatorValues op;
        op.name = "业务乙";
        op.traineeScope = 1;
        ExamWarningTable table;
        QVERIFY(table.fill(dm().database(), rules(), kToday, traineeScopeCondition(op, "t.F_empName")));
        QCOMPARE(rows(table), QStringList({"P01 证明到期 0 学习驾驶证明 2025-06-15 到期，剩 0 天",
                                           "S01 收款不足 - 已审核收款 3000.00 元，学费 4000.00 元，尚欠 1000.00 元"}));
    }

    // A school whose region waits 29 days for C1 and warns seven months ahead.
    void anEditedRuleTakesEffect() {
        ExamRules edited = rules();
        edited.warnMonths = 7;
        for (ExamRules::Named& w : edited.waitingDays)
            if (w.name == "C1") w.value = 29;
        QString error;
        QVERIFY2(ExamRuleStore::save(dm().database(), edited, &error), qPrintable(error));
        QCOMPARE(rules(), edited);

        ExamWarningTable table;
        QVERIFY(table.fill(dm().database(), rules(), kToday, {}));
        QStringList expected = expectedRows();
        expected.removeIf([](const QString& row) { return row.startsWith("W01"); });
        expected.insert(expected.indexOf(QRegularExpression("^P06.*")),
                        "P04 证明到期 183 学习驾驶证明 2025-12-15 到期，剩 183 天");
        QCOMPARE(rows(table), expected);
    }

    // A rule the school removed is not checked; a fill that cannot read keeps the rows it had.
    void aMissingRuleIsNotChecked() {
        ExamRules none;
        ExamWarningTable table;
        QVERIFY(table.fill(dm().database(), none, kToday, {}));
        QCOMPARE(rows(table), QStringList({"S01 收款不足 - 已审核收款 3000.00 元，学费 4000.00 元，尚欠 1000.00 元"}));
        QString error;
        QVERIFY(!table.fill(dm().database(), none, kToday, {"no_such_column = 1", {}}, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(table.rowCount(), 1);
        QCOMPARE(rows(table).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestExamWarnings)
#include "tst_examwarnings.moc"
