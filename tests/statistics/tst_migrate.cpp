// A school moved from its database file onto a server: the same trainee lists
// and the same statistics as before, and back into a file unchanged.
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include "AppHome.h"
#include "DataDm.h"
#include "SqlStatement.h"
#include "StatisticsCounts.h"
#include "TestServer.h"

namespace {

QString runTool(const QStringList& args) {
    QProcess p;
    p.start(VELMOR_TOOL, args);
    p.waitForFinished(120000);
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError()) + QStringLiteral("(exit code %1)").arg(p.exitCode());
}

// Every row of the statement as text: the columns by name, in the order given.
QStringList rowsOf(QSqlDatabase db, const SqlStatement& s) {
    QSqlQuery q(db);
    if (!execQuiet(q, s)) return {QStringLiteral("failed: ") + s.sql};
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            // Numbers compare as numbers: the server hands out 2 where SQLite gives 2.0.
            bool isNumber = false;
            const double d = v.toString().toDouble(&isNumber);
            cells << (v.isNull() ? QStringLiteral("<null>") : isNumber ? QString::number(d, 'g', 12) : v.toString());
        }
        rows << cells.join(u'|');
    }
    return rows;
}

}  // namespace

class TestMigrate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aMigratedSchoolShowsWhatItShowedBefore() {
        if (!TestServer::enabled()) QSKIP("needs the test server");
        QTemporaryDir dir;
        const QString home = dir.filePath("school");
        QCOMPARE(runTool({"demo", home, "--trainees", "300"}), QString());
        QString error;
        const QString uri = TestServer::createEmptyDatabase(&error);
        QVERIFY2(!uri.isEmpty(), qPrintable(error));
        QCOMPARE(runTool({"migrate", home, "--to-server", uri}), QString());
        // A second move into the same database is refused and changes nothing.
        QVERIFY(!runTool({"migrate", home, "--to-server", uri}).isEmpty());

        TdmData server{AppHome(home)};
        QVERIFY2(server.open(&error), qPrintable(error));
        QVERIFY(server.usesServer());
        {
            QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "file");
            file.setDatabaseName(home + "/data/DovOrerData.db");
            QVERIFY(file.open());

            // The trainee lists: the unfinished ones, a search typed in either case, a date range.
            const QList<SqlStatement> lists = {
                {"select * from T_employee where F_useFlag = 0 order by F_code", {}},
                SqlStatement{"select F_code, F_name from T_employee where 1 = 1", {}}
                    .andContains("F_code", "y2024")
                    .add("order by F_code"),
                SqlStatement{"select F_code, F_BMdate from T_employee where 1 = 1", {}}
                    .andDateRange("F_BMdate", QDate(2024, 3, 1), QDate(2024, 6, 30))
                    .add("order by F_BMdate, F_code"),
                {"select F_code, F_name from T_employee order by F_name, F_code", {}},
            };
            for (const SqlStatement& s : lists) {
                const QStringList before = rowsOf(file, s);
                QVERIFY2(before.size() > 0, qPrintable(s.sql));
                QCOMPARE(rowsOf(server.database(), s), before);
            }

            // The statistics, whole history, each as its window shows it.
            StatisticsFilter filter;
            filter.period.kind = PeriodKind::History;
            using Count = StatisticsResult (*)(QSqlDatabase, const StatisticsFilter&);
            for (Count count : {countCombined, countBySubject, listMakeUpExams, countPaymentDetail,
                                countPaymentSummary, countChart}) {
                const StatisticsResult before = count(file, filter);
                const StatisticsResult after = count(server.database(), filter);
                QVERIFY2(before.ok && after.ok, qPrintable(before.error + after.error));
                const QStringList rows = rowsOf(file, before.rows);
                QVERIFY(!rows.isEmpty());
                QCOMPARE(rowsOf(server.database(), after.rows), rows);
            }
            file.close();
        }
        QSqlDatabase::removeDatabase("file");
        server.close();

        // Back into a file: every table as the original file has it.
        const QString back = dir.filePath("back.db");
        QCOMPARE(runTool({"export-file", uri, back}), QString());
        for (const char* table : {"T_employee", "T_BKrec", "T_SKrec", "T_TXrec", "cfg_Grid", "OperList", "t_ExamRule"}) {
            const SqlStatement all{QStringLiteral("select * from %1 order by F_ID").arg(table), {}};
            QStringList original, exported;
            {
                QSqlDatabase a = QSqlDatabase::addDatabase("QSQLITE", "a");
                a.setDatabaseName(home + "/data/DovOrerData.db");
                QSqlDatabase b = QSqlDatabase::addDatabase("QSQLITE", "b");
                b.setDatabaseName(back);
                QVERIFY(a.open() && b.open());
                original = rowsOf(a, all);
                exported = rowsOf(b, all);
            }
            QSqlDatabase::removeDatabase("a");
            QSqlDatabase::removeDatabase("b");
            QCOMPARE(exported, original);
        }
        TestServer::dropDatabase(uri);
    }
};

QTEST_GUILESS_MAIN(TestMigrate)
#include "tst_migrate.moc"
