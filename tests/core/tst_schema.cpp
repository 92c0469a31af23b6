/*
 * Tests the database schema: the seed rows a new database is delivered with, refusal to create
 * over an existing file or home folder, upgrade of an older database in place, and refusal of a
 * database newer than the program. deliveredDeadlineRows flattens the exam deadline rules, their
 * permissions and the warnings grid layout into one text per row, so a fresh database and an
 * upgraded one compare row for row. The upgrade tests lower the stored schema version with
 * SqlDialect::setSchemaVersion, then either reopen the TdmData, whose open runs the upgrade, or
 * call Schema::upgradeThrough with their own steps.
 */
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "DataDm.h"
#include "HomeSetup.h"
#include "Schema.h"
#include "ScriptedMessageService.h"
#include "ServerDatabase.h"
#include "SqlDialect.h"
#include "TestHome.h"

namespace {

// The exam deadline rules, their two permissions and the warnings list's layout, one text per row.
QStringList deliveredDeadlineRows(TdmData& dm) {
    QStringList rows;
    // Each statement joins its columns with '|' into one string, and the order by clauses keep the
    // list in a stable order.
    const char* const statements[] = {
        "select F_kind || '|' || F_name || '|' || F_value from t_ExamRule order by F_ID",
        "select F_code || '|' || F_name || '|' || F_flag from Limits where F_code in ('106', '408') order by F_code",
        "select F_FieldName || '|' || F_Caption || '|' || F_Width || '|' || F_Order || '|' || F_DisplayFormat "
        "from cfg_Grid where F_name = 'deadlinegl' order by F_Order"};
    for (const char* sql : statements) {
        QSqlQuery q(dm.database());
        // A failing query returns its error text as the only row, so a comparison with the
        // expected rows fails and shows why.
        if (!q.exec(sql)) return {q.lastError().text()};
        while (q.next()) rows.append(q.value(0).toString());
    }
    return rows;
}

}  // namespace

class TestSchema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deliveredSeedRows() {
        TestHome home;
        TdmData& dm = home.dm();
        QCOMPARE(dm.QueryText("select F_PassWord from OperList where F_Name = 'admin'"), QString());
        QCOMPARE(dm.QueryInt("select count(*) from Limits where F_flag = 1"), 36);
        QCOMPARE(dm.QueryText("select F_name from Limits where F_code = '104'"), QString("选项..."));
        QCOMPARE(dm.QueryInt("select count(*) from KeyValue"), 15);
        QCOMPARE(dm.QueryText("select F_Value from KeyValue where F_ID = 14"), QString("2"));
        QCOMPARE(dm.QueryInt("select count(*) from SysInfo"), 1);
        QCOMPARE(dm.QueryText("select F_BakPath from SysInfo"), QString("backup"));
        QSqlDatabase db = dm.database();
        // A new database records the program's current schema version.
        QCOMPARE(SqlDialect::schemaVersion(db), Schema::currentVersion);

        // Each listed grid layout needs at least one row with a field name.
        for (const char* key : {"DovOrerMain", "bkdetail", "skdetail", "txdetail", "bkrecman", "skrecman", "empman",
                                "carman", "awokegl1", "dlgemprecxz", "dlgEmpListXz", "dlgCarListXz", "XueYuanTotalTJ",
                                "XueYuanDetailTJ", "XueYuanBKdetailTJ", "XueYuanSKdetailTJ", "XueYuanSKtotalTJ", "deadlinegl"})
            QVERIFY2(dm.QueryInt("select count(*) from cfg_Grid where F_name = ? and F_FieldName <> ''",
                                 {QString::fromLatin1(key).toLower()}) > 0, key);
        // Each stored column of the main grid names a real trainee column.
        QStringList traineeColumns;
        // Field names are matched without case against the real columns of T_employee.
        for (const SqlDialect::Column& c : SqlDialect::tableColumns(db, "T_employee")) traineeColumns << c.name;
        QSqlQuery q;
        QVERIFY(dm.OpenSQL(q, "select F_FieldName from cfg_Grid where F_name = 'DovOrerMain'"));
        while (q.next())
            QVERIFY2(traineeColumns.contains(q.value(0).toString(), Qt::CaseInsensitive),
                     qPrintable(q.value(0).toString()));

        // Each code type needs at least one entry that is not blank after trimming.
        for (const char* type : {"bkcartype", "itemname", "awoketime", "caption", "dept", "duty", "xueli", "opername"})
            QVERIFY2(dm.QueryInt("select count(*) from t_code where F_type = ? and trim(F_name) <> ''", {type}) > 0, type);
        QCOMPARE(dm.QueryInt("select count(*) from t_code where F_type = 'duty' and F_name in ('教练员', '业务员')"), 2);
        // Each of the three tables needs an enabled import mapping.
        for (const char* table : {"T_employee", "EmpList", "CarList"})
            QVERIFY(dm.QueryInt("select count(*) from cfg_import where F_tablename = ? and F_iFlag = 1", {table}) > 0);
    }

    void createRefusesAnExistingFile() {
        QTemporaryDir tmp;
        const QString path = tmp.filePath("DovOrerData.db");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("a school's data");
        }
        QString error;
        // createDatabase refuses a path that already exists, explains why, and leaves its bytes as
        // they were.
        QVERIFY(!Schema::createDatabase(path, &error));
        QVERIFY(!error.isEmpty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("a school's data"));

        QVERIFY(HomeSetup::initHome(tmp.filePath("home"), &error));
        // initHome succeeds on a new folder and fails the second time, with an error saying the
        // home exists.
        QVERIFY(!HomeSetup::initHome(tmp.filePath("home"), &error));
        QVERIFY(error.contains("已存在"));
    }

    // A school's file from the first release is brought up to date in place,
    // every row kept, and ends as a new database starts.
    void firstReleaseDatabaseIsUpgradedInPlace() {
        TestHome fresh;
        const QStringList delivered = deliveredDeadlineRows(fresh.dm());
        // 11 exam rule rows, the 2 permission rows and 18 grid columns, in the order of the three
        // statements.
        QCOMPARE(delivered.size(), 11 + 2 + 18);

        TestHome home;
        TdmData& dm = home.dm();
        // School rows and a changed grid width that the upgrade must keep untouched.
        QVERIFY(dm.RunSQL("insert into T_employee (F_mainID, F_code, F_name, F_SFZcode, F_ZKZdate) "
                          "values (7, '202401001', '张三', '4403', '2024-03-01')"));
        QVERIFY(dm.RunSQL("insert into t_BKrec (F_mainID, F_ItemName, F_IFtg) values (7, '科目三', 0)"));
        QVERIFY(dm.RunSQL("insert into OperLimit (F_OperName, F_lmtName) values ('王会计', '学员提醒')"));
        QVERIFY(dm.RunSQL("update cfg_Grid set F_Width = 123 where F_name = 'bkrecman' and F_FieldName = 'F_name'"));
        // What the first release did not have.
        QVERIFY(dm.RunSQL("drop index ix_T_employee_SFZcode"));
        QVERIFY(dm.RunSQL("drop table t_ExamRule"));
        QVERIFY(dm.RunSQL("delete from Limits where F_code in ('106', '408')"));
        QVERIFY(dm.RunSQL("delete from cfg_Grid where F_name = 'deadlinegl'"));
        QString error;
        QSqlDatabase db = dm.database();
        // Setting the version to 1 and reopening makes open run the upgrade up to currentVersion,
        // which the next check confirms.
        QVERIFY(SqlDialect::setSchemaVersion(db, 1, &error));
        dm.close();
        QVERIFY2(dm.open(&error), qPrintable(error));
        db = dm.database();
        QCOMPARE(SqlDialect::schemaVersion(db), Schema::currentVersion);
        QCOMPARE(dm.QueryText("select F_name from T_employee where F_SFZcode = '4403'"), QString("张三"));
        QCOMPARE(dm.QueryText("select F_ItemName from t_BKrec where F_mainID = 7"), QString("科目三"));
        QCOMPARE(dm.QueryText("select F_lmtName from OperLimit where F_OperName = '王会计'"), QString("学员提醒"));
        QCOMPARE(dm.QueryInt("select F_Width from cfg_Grid where F_name = 'bkrecman' and F_FieldName = 'F_name'"), 123);
        // The deadline rows put back must equal a fresh database's, row for row.
        QCOMPARE(deliveredDeadlineRows(dm), delivered);
        QCOMPARE(dm.QueryInt("select count(*) from Limits where F_flag = 1"), 36);
        QStringList names;
        for (const SqlDialect::Index& index : SqlDialect::indexes(db, {"T_employee"})) names << index.name;
        // The dropped index must exist again.
        QVERIFY(names.contains("ix_T_employee_SFZcode", Qt::CaseInsensitive));
        // The server's planner reads a table of one row whole, whatever its indexes.
        if (isServer(db)) return;
        QSqlQuery plan(db);
        // In SQLite's EXPLAIN QUERY PLAN output the fourth column holds the detail text, which
        // names an index when the query uses it.
        QVERIFY(plan.exec("explain query plan select F_ID from T_employee where F_SFZcode = '4403'") && plan.next());
        QVERIFY2(plan.value(3).toString().contains("ix_T_employee_SFZcode"), qPrintable(plan.value(3).toString()));
    }

    // A later release's steps change a school's database where it is: every row stays,
    // the steps run once, and a step that fails leaves the file as it was.
    void upgradeStepsKeepTheSchoolsRows_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("upgrades");
        // With two steps starting from version 1, the version ends at 3, one per step.
        QTest::newRow("a column and a table") << QStringList({"alter table T_employee add column F_note TEXT COLLATE NOCASE",
                                                              "create table t_new (F_ID INTEGER PRIMARY KEY)"})
                                              << true;
        // Creating a table that already exists fails the second step, and the column added by the
        // first must be undone with it.
        QTest::newRow("second step fails") << QStringList({"alter table T_employee add column F_note TEXT COLLATE NOCASE",
                                                           "create table T_employee (F_ID INTEGER)"})
                                           << false;
    }
    void upgradeStepsKeepTheSchoolsRows() {
        QFETCH(QStringList, steps);
        QFETCH(bool, upgrades);
        TestHome home;
        TdmData& dm = home.dm();
        QVERIFY(dm.RunSQL("insert into T_employee (F_mainID, F_code, F_name) values (1, 'A001', '王小明')"));
        // As a database of the first release.
        QSqlDatabase db = dm.database();
        QString error;
        QVERIFY(SqlDialect::setSchemaVersion(db, 1, &error));
        QCOMPARE(Schema::upgradeThrough(db, steps, &error), upgrades);
        // The error text is empty exactly when the upgrade succeeded.
        QCOMPARE(error.isEmpty(), upgrades);
        QCOMPARE(SqlDialect::schemaVersion(db), upgrades ? 3 : 1);
        bool hasNote = false;
        for (const SqlDialect::Column& c : SqlDialect::tableColumns(db, "T_employee")) hasNote |= c.name.compare("F_note", Qt::CaseInsensitive) == 0;
        QCOMPARE(hasNote, upgrades);
        QCOMPARE(dm.QueryText("select F_name from T_employee where F_code = 'A001'"), QString("王小明"));
        if (upgrades) {
            // Running the same steps again succeeds only if steps already applied are skipped,
            // since adding F_note twice would fail; the update then shows the column works.
            QVERIFY2(Schema::upgradeThrough(db, steps, &error), qPrintable(error));
            QVERIFY(dm.RunSQL("update T_employee set F_note = '补考两次' where F_code = 'A001'"));
        }
    }

    void newerDatabaseIsRefused() {
        TestHome home;
        QSqlDatabase db = home.dm().database();
        QString error;
        // One version above currentVersion makes open fail with an error about a newer version.
        QVERIFY(SqlDialect::setSchemaVersion(db, Schema::currentVersion + 1, &error));
        QVERIFY(!home.dm().open(&error));
        QVERIFY(error.contains("更新版本"));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
