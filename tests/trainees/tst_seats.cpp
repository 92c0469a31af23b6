// Two seats of one school working on the same database at once: each seat is a
// data module with a connection of its own, as two copies of the program have.
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include "CurrentOperator.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "FakeTraineeList.h"
#include "FrmCltEdit.h"
#include "PaymentAudit.h"
#include "PortableSql.h"
#include "RecordWriter.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "TestServer.h"
#include "TraineeStore.h"
#include "Transaction.h"
#include "TypeText.h"

namespace {

const QString kMonth = QStringLiteral("Y") + QDate::currentDate().toString(QStringLiteral("yyyyMM"));

void loginWithAutomaticNumbers() {
    OperatorValues op;
    op.name = QStringLiteral("张三");
    op.autoNumbering = true;
    op.canAuditPayments = true;
    setCurrentOperator(op);
}

// A seat's editor for a new trainee, as its office opens it.
struct NewTraineeEditor {
    explicit NewTraineeEditor(TdmData& dm) : list(dm), editor(dm, list) {
        editor.prepare(TfrmCltEdit::NewTrainee);
        editor.show();
    }
    QLineEdit* input(const char* name) { return editor.findChild<QLineEdit*>(QLatin1String(name)); }
    void save(const QString& name) {
        typeText(input("edtName"), name);
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    }
    FakeTraineeList list;
    TfrmCltEdit editor;
};

// What a seat's new trainee was saved with.
struct Saved {
    bool ok = false;
    TraineeStore::NewNumbers numbers;
};

// A new trainee saved in one transaction, numbers claimed first, as the editor saves it.
Saved saveTrainee(TdmData& dm, const QString& name, TraineeStore::NewNumbers shown,
                  Transaction& transaction) {
    Saved saved{false, shown};
    QString problem;
    saved.ok = TraineeStore::claimNumbers(dm, saved.numbers, true, &problem) &&
               RecordWriter::write(dm.database(), QStringLiteral("T_employee"), 0,
                                   {{QStringLiteral("F_name"), name},
                                    {QStringLiteral("F_code"), saved.numbers.file},
                                    {QStringLiteral("F_mainID"), saved.numbers.link}}) &&
               transaction.commit();
    return saved;
}

}  // namespace

class TestSeats : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<TdmData> second;

    TdmData& first() { return home->dm(); }
    QStringList rows(const QString& sql) { return joinedRows(first().database(), sql, "\n").split(u'\n'); }
    QStringList trainees() { return rows("select F_name || '|' || F_code || '|' || F_mainID from T_employee order by F_ID"); }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        second = std::make_unique<TdmData>(AppHome(home->dir()));
        QString error;
        QVERIFY2(second->open(&error), qPrintable(error));
        loginWithAutomaticNumbers();
    }
    void cleanup() {
        second.reset();
        home.reset();
    }

    // Both seats open a new trainee and are shown the same next numbers; the
    // seat that saves second gets the numbers after the first one's.
    void newTraineesOfTwoSeatsGetTheirOwnNumbers() {
        ScriptedMessageService::Scope messages;
        NewTraineeEditor a(first()), b(*second);
        QCOMPARE(a.input("edtcode")->text(), kMonth + "001");
        QCOMPARE(b.input("edtcode")->text(), kMonth + "001");
        a.save(QStringLiteral("甲"));
        b.save(QStringLiteral("乙"));
        QCOMPARE(trainees(), QStringList({"甲|" + kMonth + "001|1", "乙|" + kMonth + "002|2"}));
        QVERIFY2(messages->messages.isEmpty(), qPrintable(messages->last()));
    }

    // The second seat saves while the first one's save is still in its
    // transaction. On the server the second waits for the first to commit and
    // then numbers after it; a SQLite file keeps the second writer out (its
    // save fails and nothing is stored). Never do both get the same numbers.
    void aSaveDuringTheOtherSeatsSaveNeverRepeatsItsNumbers() {
        const TraineeStore::NewNumbers shown{1, kMonth + "001"};
        Transaction firstSave(first().database());
        QVERIFY(firstSave.active());
        QString problem;
        TraineeStore::NewNumbers firstNumbers = shown;
        QVERIFY(TraineeStore::claimNumbers(first(), firstNumbers, true, &problem));
        QVERIFY(RecordWriter::write(
            first().database(), "T_employee", 0,
            {{"F_name", "甲"}, {"F_code", firstNumbers.file}, {"F_mainID", firstNumbers.link}}));

        Saved other;
        const QString dir = home->dir();
        std::unique_ptr<QThread> seat(QThread::create([&other, dir, shown] {
            TdmData dm{AppHome(dir)};
            if (!dm.open()) return;
            Transaction transaction(dm.database());
            other = saveTrainee(dm, QStringLiteral("乙"), shown, transaction);
        }));
        seat->start();
        if (TestServer::enabled()) QVERIFY(!seat->wait(500));  // waiting for the numbering lock
        QVERIFY(firstSave.commit());
        QVERIFY(seat->wait(15000));

        QCOMPARE(firstNumbers.file, kMonth + "001");
        if (TestServer::enabled()) QVERIFY(other.ok);
        if (other.ok) {
            QCOMPARE(other.numbers.file, kMonth + "002");
            QCOMPARE(other.numbers.link, 2);
            QCOMPARE(trainees(), QStringList({"甲|" + kMonth + "001|1", "乙|" + kMonth + "002|2"}));
        } else {
            QCOMPARE(trainees(), QStringList({"甲|" + kMonth + "001|1"}));
        }
    }

    // A payment list read before another seat audited: auditing from it keeps
    // the first auditor's stamp and stamps only the payments nobody had.
    void auditingPaymentsAnotherSeatAuditedKeepsTheFirstStamp() {
        QList<qint64> ids;
        for (int i = 0; i < 3; ++i) {
            qint64 id = 0;
            QVERIFY(RecordWriter::write(first().database(), "t_SKrec", 0,
                                        {{"F_mainID", 1}, {"F_SKprice", 100.0 * (i + 1)}, {"F_SHemp", ""}},
                                        &id));
            ids << id;
        }
        const QDate monday(2024, 3, 4), tuesday(2024, 3, 5);
        QVERIFY(auditPayments(second->database(), {ids[1]}, "乙", monday));
        QVERIFY(auditPayments(first().database(), ids, "甲", tuesday));
        QCOMPARE(rows("select F_SHemp || ' ' || F_SHdate from t_SKrec order by F_ID"),
                 QStringList({"甲 2024-03-05", "乙 2024-03-04", "甲 2024-03-05"}));
    }

    // Two seats audit the same payments at the same moment: the second seat's
    // stamp waits for the first seat's transaction and then leaves the payments
    // it stamped alone.
    void auditsAtTheSameMomentStampEachPaymentOnce() {
        if (!TestServer::enabled())
            QSKIP("needs the server's row locks; a SQLite file lets one seat write at a time");
        QList<qint64> ids;
        for (int i = 0; i < 3; ++i) {
            qint64 id = 0;
            QVERIFY(RecordWriter::write(first().database(), "t_SKrec", 0, {{"F_mainID", 1}, {"F_SHemp", ""}},
                                        &id));
            ids << id;
        }
        // Each of the first seat's stamps takes a while once written, so the
        // second seat's come while the first seat's transaction holds them.
        QVERIFY(QSqlQuery(first().database())
                    .exec("create function slow_stamp() returns trigger language plpgsql as "
                          "$$ begin perform pg_sleep(0.3); return null; end $$; "
                          "create trigger slow_stamp after update on t_SKrec for each row "
                          "when (new.F_SHemp = '甲') execute function slow_stamp()"));
        const QString dir = home->dir();
        bool firstDone = false;
        std::unique_ptr<QThread> seat(QThread::create([&firstDone, dir, ids] {
            TdmData dm{AppHome(dir)};
            firstDone = dm.open() && auditPayments(dm.database(), {ids[1], ids[0]}, "甲", QDate(2024, 3, 4));
        }));
        seat->start();
        QTest::qWait(200);
        QVERIFY(auditPayments(first().database(), {ids[1], ids[2]}, "乙", QDate(2024, 3, 5)));
        QVERIFY(seat->wait(15000));
        QVERIFY(firstDone);
        QCOMPARE(rows("select F_SHemp from t_SKrec order by F_ID"), QStringList({"甲", "甲", "乙"}));
    }

    // A list read again after another seat's commit shows it, though the
    // grid keeps the results of its recent reads; this seat's own writes and
    // the other seat's uncommitted ones do not count as another seat's.
    void aListShowsTheOtherSeatsCommit() {
        QVERIFY(
            first().RunSQL("insert into T_employee (F_code, F_name, F_useFlag) values ('A001', '甲', 0)"));
        DataGrid grid;
        grid.setResultCache(4);
        const QString sql = "select F_code, F_name from T_employee where F_useFlag = 0 order by F_code";
        const auto names = [&grid] {
            QStringList out;
            for (int r = 0; r < grid.rowCount(); ++r) out << grid.value(r, "F_name").toString();
            return out;
        };
        QVERIFY(grid.open(first(), sql));
        QCOMPARE(names(), QStringList({"甲"}));

        const QString outside = first().outsideChangeStamp();
        QVERIFY(!outside.isEmpty());
        QVERIFY(first().RunSQL("update T_employee set F_memo1 = 'x' where F_code = 'A001'"));
        QCOMPARE(first().outsideChangeStamp(), outside);

        {
            Transaction pending(second->database());
            QVERIFY(second->RunSQL(
                "insert into T_employee (F_code, F_name, F_useFlag) values ('A002', '乙', 0)"));
            QCOMPARE(first().outsideChangeStamp(), outside);
            QVERIFY(grid.open(first(), sql));
            QCOMPARE(names(), QStringList({"甲"}));
            QVERIFY(pending.commit());
        }
        QVERIFY(first().outsideChangeStamp() != outside);
        QVERIFY(grid.open(first(), sql));
        QCOMPARE(names(), QStringList({"甲", "乙"}));
        QVERIFY(second->RunSQL("delete from T_employee where F_code = 'A001'"));
        QVERIFY(grid.open(first(), sql));
        QCOMPARE(names(), QStringList({"乙"}));
    }
};

QTEST_MAIN(TestSeats)
#include "tst_seats.moc"
