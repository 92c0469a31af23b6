/*
 * Tests, without any window, the operator login checks, loading an operator's values, the
 * trainee-scope SQL condition, saving through OperatorStore and the picker's static text helpers.
 * Each test function starts from a fresh TestHome database that already contains the built-in
 * admin. The addOperator and granted helpers write and read OperList and OperLimit directly, so
 * every assertion is checked against stored rows rather than against the code's own return values.
 * Data-driven tests pair a `_data` function that declares the columns and rows with a test that
 * runs once per row.
 */
#include <QSqlQuery>
#include <QTest>

#include "CurrentOperator.h"
#include "DLGselectEmpSTR.h"
#include "DataDm.h"
#include "Helpers.h"
#include "PortableSql.h"
#include "MemoryLimit.h"
#include "OperatorLogin.h"
#include "OperatorStore.h"
#include "RefusedWrites.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "TraineeScope.h"

// Registers the enum so it can be used as a QTest data column.
Q_DECLARE_METATYPE(OperatorLogin::Check)

namespace {

// Stores only the hash from SavePass, never the plain password. Returns the new F_ID, or 0 when
// the insert fails, so QVERIFY(addOperator(...)) fails in that case.
qint64 addOperator(TdmData& dm, const QString& name, const QString& password, const QVariant& scope = 0,
                   const QString& salesmen = {}, bool audit = false) {
    // scope goes to F_empFlag, salesmen to F_empName and audit to F_xtFlag as 1 or 0.
    if (!dm.RunSQL("insert into OperList(F_Name, F_PassWord, F_empFlag, F_empName, F_xtFlag) values(?, ?, ?, ?, ?)",
                   {name, *SavePass(password), scope, salesmen, audit ? 1 : 0}))
        return 0;
    return dm.QueryInt("select F_ID from OperList where F_Name = ?", {name});
}

// Permission names for one operator, in insertion order.
QStringList granted(TdmData& dm, const QString& name) {
    QStringList rows;
    QSqlQuery q;
    dm.OpenSQL(q, "select F_lmtName from OperLimit where F_OperName = ? order by F_ID", {name});
    while (q.next()) rows.append(q.value(0).toString());
    return rows;
}

}  // namespace

// Login checks and loading, the trainee scope condition, saving operators and
// the salesman list text - everything that works without a window.
class TestOperatorLogic : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    TdmData& dm() { return home->dm(); }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        setCurrentOperator({});
    }

    // Together these rows show that the name is trimmed and matched without regard to case, while
    // the password must match exactly, blanks included. A wrong password is reported before
    // "disabled", and the built-in admin logs in with an empty password even when flagged as
    // disabled.
    void loginChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<OperatorLogin::Check>("expected");
        using C = OperatorLogin::Check;
        QTest::newRow("admin with blanks and mixed case") << "  Admin " << "" << C::Ok;
        QTest::newRow("blank name") << "   " << "" << C::EmptyName;
        QTest::newRow("unknown") << "nobody" << "" << C::UnknownOperator;
        QTest::newRow("wrong password for admin") << "admin" << "x" << C::WrongPassword;
        QTest::newRow("trailing blank typed") << "王 'five" << "pw " << C::Ok;
        QTest::newRow("trailing blank left out") << "王 'five" << "pw" << C::WrongPassword;
        // Trimming the password as well would turn " pw " into "pw", which is still not the stored
        // "pw ".
        QTest::newRow("name trimmed, password not") << " 王 'five " << " pw " << C::WrongPassword;
        QTest::newRow("disabled") << "停用" << "pw" << C::Disabled;
        // A disabled account with the wrong password reports WrongPassword, so the disabled state
        // is not revealed.
        QTest::newRow("disabled, wrong password") << "停用" << "x" << C::WrongPassword;
        QTest::newRow("admin flagged disabled by an old file") << "admin" << "" << C::Ok;
    }
    void loginChecks() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(OperatorLogin::Check, expected);
        QVERIFY(addOperator(dm(), "王 'five", "pw "));
        QVERIFY(addOperator(dm(), "停用", "pw"));
        // Sets F_flag on admin as well, which the last data row expects to be ignored.
        QVERIFY(dm().RunSQL("update OperList set F_flag = 1 where F_Name in ('停用', 'admin')"));
        ScriptedMessageService::Scope messages;
        QCOMPARE(OperatorLogin::check(dm(), name, password), expected);
        // check returns a result and shows nothing; messages are left to its callers.
        QVERIFY(messages->messages.isEmpty());
    }

    void loadReadsTheOperatorRowSettingsAndConfig() {
        // The salesman text holds a doubled quote and must load unchanged.
        QVERIFY(addOperator(dm(), "Li", "", 2, "'Zhang','O''Neil'", true));
        QVERIFY(dm().RunSQL("update KeyValue set F_Value = '3' where F_ID = 14"));
        // The row with F_ID 16 is not among the 15 settings, since the last one stays "2".
        QVERIFY(dm().RunSQL("insert into KeyValue(F_ID, F_Value) values(16, 'sixteenth')"));
        // The BZDCODE config flag becomes autoNumbering.
        dm().config().writeBool("SYS", "BZDCODE", true);
        const OperatorValues v = OperatorLogin::load(dm(), "Li");
        QCOMPARE(v.name, QString("Li"));
        QCOMPARE(v.traineeScope, 2);
        QCOMPARE(v.salesmanList, QString("'Zhang','O''Neil'"));
        QVERIFY(v.canAuditPayments);
        QCOMPARE(v.customSettings.size(), 15);
        QCOMPARE(v.customSettings.first(), QString("字符项一"));
        QCOMPARE(v.customSettings.last(), QString("2"));
        QCOMPARE(v.moneyFormat, QString("￥,0.00#"));
        QVERIFY(v.autoNumbering);
    }

    void loadFallsBackForMissingValues() {
        ScriptedMessageService::Scope messages;
        // NULL scope and audit columns must load as 0 and false, not fail.
        QVERIFY(dm().RunSQL("insert into OperList(F_Name, F_empFlag, F_xtFlag) values('nullscope', NULL, NULL)"));
        QVERIFY(dm().RunSQL("delete from KeyValue where F_ID >= 12"));
        const OperatorValues v = OperatorLogin::load(dm(), "nullscope");
        QCOMPARE(v.traineeScope, 0);
        QVERIFY(!v.canAuditPayments);
        QCOMPARE(v.customSettings.size(), 15);
        // Deleting KeyValue rows from F_ID 12 up still yields 15 settings, with the missing ones
        // empty.
        QCOMPARE(v.customSettings[13], QString());
        QCOMPARE(v.moneyFormat, QString("￥,0.00"));  // the delivered two places
        QVERIFY(!v.autoNumbering);

        // An operator with no row loads as defaults, and no message is shown.
        const OperatorValues missing = OperatorLogin::load(dm(), "gone");
        QCOMPARE(missing.traineeScope, 0);
        QCOMPARE(missing.salesmanList, QString());
        QVERIFY(!missing.canAuditPayments);
        QVERIFY(messages->messages.isEmpty());
    }

    void completeReplacesTheOperatorRemembersAndLogs() {
        OperatorValues before;
        before.name = "old";
        before.traineeScope = 2;
        before.salesmanList = "'x'";
        setCurrentOperator(before);
        QVERIFY(addOperator(dm(), "Zhang", "", 1));
        // complete trims the name, replaces the whole current operator (the old salesman list is
        // dropped), stores the name under config/curopername and writes a login row to LogRec.
        OperatorLogin::complete(dm(), "  Zhang ");
        QCOMPARE(currentOperator().name, QString("Zhang"));
        QCOMPARE(currentOperator().traineeScope, 1);
        QCOMPARE(currentOperator().salesmanList, QString());
        QCOMPARE(dm().config().readString("config", "curopername"), QString("Zhang"));
        QCOMPARE(dm().QueryText("select F_EmpName from LogRec where F_OperType = ?", {"登录成功！"}),
                 QString("Zhang"));
    }

    // Entries are split on ASCII or full-width commas, trimmed, unquoted and un-doubled; empty
    // entries are dropped.
    void salesmanListParsing_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("stored form") << "'Zhang','Li'" << QStringList{"Zhang", "Li"};
        QTest::newRow("one name") << "'Li'" << QStringList{"Li"};
        QTest::newRow("quote doubled") << "'O''Neil','Li'" << QStringList{"O'Neil", "Li"};
        // A lone quote inside a name is kept as part of the name rather than ending it.
        QTest::newRow("quote as typed") << "'O'Neil','Li'" << QStringList{"O'Neil", "Li"};
        QTest::newRow("blanks and full-width comma") << " 'A' ， 'B' " << QStringList{"A", "B"};
        QTest::newRow("typed without quotes") << "A, B，C" << QStringList{"A", "B", "C"};
        QTest::newRow("empty") << "" << QStringList{};
        // "''" is an empty entry and so gives no names.
        QTest::newRow("only quotes") << "''" << QStringList{};
        QTest::newRow("empty entries dropped") << "'A','','B'" << QStringList{"A", "B"};
    }
    void salesmanListParsing() {
        QFETCH(QString, stored);
        QFETCH(QStringList, names);
        QCOMPARE(parseSalesmanList(stored), names);
    }

    // The condition runs for real against trainees of several salesmen.
    void traineeScopeSelectsTrainees_data() {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("salesmen");
        QTest::addColumn<QStringList>("trainees");
        const QStringList all{"t1", "t2", "t3", "t4", "t5"};
        // Scope 0 and any unknown scope such as 7 add no restriction. Scope 1 matches the
        // operator's own name ("王 五" gives t4) and ignores the list. Scope 2 matches the listed
        // salesmen, without regard to case ("Zhang" finds "zhang") and with % taken literally. An
        // empty list under scope 2 matches nothing.
        QTest::newRow("all") << 0 << "'Zhang'" << all;
        QTest::newRow("unknown scope shows all") << 7 << "" << all;
        QTest::newRow("own trainees") << 1 << "'Zhang'" << QStringList{"t4"};
        QTest::newRow("listed salesmen") << 2 << "'Zhang','O''Neil'" << QStringList{"t1", "t3"};
        QTest::newRow("quote not doubled") << 2 << "'O'Neil'" << QStringList{"t3"};
        QTest::newRow("wildcards are plain text") << 2 << "'%'" << QStringList{"t5"};
        QTest::newRow("empty list shows none") << 2 << "" << QStringList{};
    }
    void traineeScopeSelectsTrainees() {
        QFETCH(int, scope);
        QFETCH(QString, salesmen);
        QFETCH(QStringList, trainees);
        const QList<QPair<QString, QString>> rows{
            {"t1", "zhang"}, {"t2", "Li"}, {"t3", "O'Neil"}, {"t4", "王 五"}, {"t5", "%"}};
        for (const auto& [trainee, salesman] : rows)
            QVERIFY(dm().RunSQL("insert into T_employee(F_name, F_empName) values(?, ?)", {trainee, salesman}));
        OperatorValues op;
        op.name = "王 五";
        op.traineeScope = scope;
        op.salesmanList = salesmen;
        SqlStatement s{"select F_name from T_employee where (1=1) ", {}};
        s.andCondition(traineeScopeCondition(op, "T_employee.F_empName")).add("order by F_name");
        const QString& sql = s.sql;
        ScriptedMessageService::Scope messages;
        QSqlQuery q;
        // Opening the query with s.params shows that the condition passes its names as bound
        // values.
        QVERIFY(dm().OpenSQL(q, sql, s.params));
        QStringList found;
        while (q.next()) found.append(q.value(0).toString());
        QCOMPARE(found, trainees);
        // Neither a quote nor a name appears in the SQL text, so salesman names never enter the
        // statement itself.
        QVERIFY(!sql.contains(u'\'') && !sql.contains("Neil"));
    }

    void savingNewOperators() {
        OperatorForm f;
        // Saved trimmed as "O'Brien", while the password keeps its trailing blank.
        f.name = "  O'Brien ";
        f.password = f.confirmation = "secret ";
        f.memo = "夜班";
        f.canAuditPayments = true;
        f.traineeScope = 2;
        // The salesman text is trimmed on save to "'A','B'".
        f.salesmanList = " 'A','B' ";
        f.permissions = {"新增", "it's"};
        QVERIFY(dm().RunSQL("insert into Limits(F_code, F_name, F_flag) values('601', ?, 1)", {"it's"}));
        QCOMPARE(OperatorStore::save(dm(), f, 0), OperatorStore::Problem::None);
        QSqlQuery q;
        QVERIFY(dm().OpenSQL(q, "select F_PassWord, F_Mem, F_xtFlag, F_empFlag, F_empName, F_Flag from OperList "
                                "where F_Name = ?", {"O'Brien"}));
        QVERIFY(q.next());
        QVERIFY(CheckPass(q.value(0).toString(), "secret "));
        // Only a hash is stored; the plain text does not appear in it.
        QVERIFY(!q.value(0).toString().contains("secret"));
        QCOMPARE(q.value(1).toString(), QString("夜班"));
        QCOMPARE(q.value(2).toInt(), 1);
        QCOMPARE(q.value(3).toInt(), 2);
        QCOMPARE(q.value(4).toString(), QString("'A','B'"));
        // A new operator is saved with F_Flag 0, not disabled.
        QCOMPARE(q.value(5).toInt(), 0);
        q.finish();
        QCOMPARE(granted(dm(), "O'Brien"), QStringList({"新增", "it's"}));
        // grantedPermissions trims the name before looking it up.
        QCOMPARE(OperatorStore::grantedPermissions(dm(), " O'Brien "), QStringList({"新增", "it's"}));
        QVERIFY(OperatorStore::permissionNames(dm()).contains("it's"));
    }

    void savingIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("editLi");
        QTest::addColumn<OperatorStore::Problem>("problem");
        using P = OperatorStore::Problem;
        QTest::newRow("blank name") << "  " << "" << "" << false << P::EmptyName;
        // "a" and "a " differ, because the confirmation is compared untrimmed.
        QTest::newRow("confirmation differs") << "new" << "a" << "a " << false << P::ConfirmationMismatch;
        QTest::newRow("new with a taken name, other case") << "ADMIN" << "" << "" << false << P::DuplicateName;
        QTest::newRow("renamed to a taken name") << " admin" << "" << "" << true << P::DuplicateName;
    }
    void savingIsRefused() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, editLi);
        QFETCH(OperatorStore::Problem, problem);
        const qint64 li = addOperator(dm(), "Li", "");
        const qint64 rows = dm().QueryInt("select count(*) from OperList");
        OperatorForm f;
        f.name = name;
        f.password = password;
        f.confirmation = confirmation;
        // editLi edits Li's row; otherwise an id of 0 saves a new operator.
        QCOMPARE(OperatorStore::save(dm(), f, editLi ? li : 0), problem);
        QCOMPARE(dm().QueryInt("select count(*) from OperList"), rows);
        QCOMPARE(dm().QueryText("select F_Name from OperList where F_ID = ?", {li}), QString("Li"));
    }

    void theBuiltInAdminCannotBeDisabled() {
        const qint64 admin = dm().QueryInt("select F_ID from OperList where F_Name = 'admin'");
        OperatorForm f;
        f.name = "admin";
        f.disabled = true;
        // The check is refused before anything is written, so F_flag stays 0.
        QCOMPARE(OperatorStore::save(dm(), f, admin), OperatorStore::Problem::AdminDisabled);
        QCOMPARE(dm().QueryInt("select coalesce(F_flag, 0) from OperList where F_ID = ?", {admin}), 0);
    }

    // A hash that fails (a PC short of memory) must not store "", which would
    // open the account with the empty password.
    void aPasswordThatCannotBeHashedSavesNothing_data() {
        QTest::addColumn<bool>("changing");
        QTest::newRow("new operator") << false;
        QTest::newRow("changed password") << true;
    }
    void aPasswordThatCannotBeHashedSavesNothing() {
        QFETCH(bool, changing);
        const qint64 id = addOperator(dm(), "Li", "old");
        // Concatenates name, hash and memo, so any change to any row alters the text.
        const QString operators = "select F_Name || F_PassWord || F_Mem from OperList order by F_ID";
        const QString before = joinedRows(dm().database(), operators);
        OperatorForm f;
        f.name = changing ? "Li" : "Wang";
        f.password = f.confirmation = "new";
        f.memo = "changed";
        f.permissions = {"新增"};
        OperatorStore::Problem problem;
        {
            MemoryLimit limit;
            problem = OperatorStore::save(dm(), f, changing ? id : 0);
        }
        QCOMPARE(problem, OperatorStore::Problem::PasswordNotHashed);
        QCOMPARE(joinedRows(dm().database(), operators), before);
        // No OperLimit rows exist in a fresh home, so a count of 0 shows that no permission was
        // written.
        QCOMPARE(dm().QueryInt("select count(*) from OperLimit"), 0);
    }

    void editingKeepsOrReplacesThePassword() {
        const qint64 id = addOperator(dm(), "Li", "old");
        OperatorForm f;
        f.name = "Li";
        f.memo = "changed";
        // An empty password with an empty confirmation keeps the old hash while the other fields
        // update.
        QCOMPARE(OperatorStore::save(dm(), f, id), OperatorStore::Problem::None);
        const auto stored = [&] { return dm().QueryText("select F_PassWord from OperList where F_ID = ?", {id}); };
        QVERIFY(CheckPass(stored(), "old"));
        QCOMPARE(dm().QueryText("select F_Mem from OperList where F_ID = ?", {id}), QString("changed"));
        f.password = f.confirmation = "new";
        QCOMPARE(OperatorStore::save(dm(), f, id), OperatorStore::Problem::None);
        QVERIFY(CheckPass(stored(), "new"));
        QVERIFY(!CheckPass(stored(), "old"));
    }

    void renamingWritesRowsUnderTheNewNameAndKeepsTheOld() {
        const qint64 id = addOperator(dm(), "Li", "");
        QVERIFY(dm().RunSQL("insert into OperLimit(F_OperName, F_lmtName) values('Li', '新增'), ('Li', '删除')"));
        OperatorForm f;
        f.name = "Li Ming";
        f.permissions = {"修改"};
        // Renaming writes the new permission rows under "Li Ming" and leaves Li's rows in place.
        QCOMPARE(OperatorStore::save(dm(), f, id), OperatorStore::Problem::None);
        QCOMPARE(granted(dm(), "Li Ming"), QStringList({"修改"}));
        QCOMPARE(granted(dm(), "Li"), QStringList({"新增", "删除"}));
        // Saving under the same name replaces its rows.
        f.permissions = {"删除", "新增"};
        QCOMPARE(OperatorStore::save(dm(), f, id), OperatorStore::Problem::None);
        QCOMPARE(granted(dm(), "Li Ming"), QStringList({"删除", "新增"}));
    }

    // One refused OperLimit row makes the save fail as a whole. The rename, the password change
    // and the permission rows are all undone for an edit, and a new operator is not added.
    void aFailingPermissionRowRollsBackTheWholeSave() {
        const qint64 id = addOperator(dm(), "Li", "keep");
        QVERIFY(dm().RunSQL("insert into OperLimit(F_OperName, F_lmtName) values('Li', '新增')"));
        // Only the row for '删除' is refused, which is the second permission in the form, so the
        // first row has already been written when the save fails.
        QVERIFY(refuseWrites(dm().database(), {.table = "OperLimit", .when = "new.F_lmtName = '删除'"}));
        const qint64 operators = dm().QueryInt("select count(*) from OperList");
        OperatorForm f;
        f.name = "Li Ming";
        f.password = f.confirmation = "new";
        f.permissions = {"修改", "删除"};
        QCOMPARE(OperatorStore::save(dm(), f, id), OperatorStore::Problem::SaveFailed);
        QCOMPARE(dm().QueryText("select F_Name from OperList where F_ID = ?", {id}), QString("Li"));
        QVERIFY(CheckPass(dm().QueryText("select F_PassWord from OperList where F_ID = ?", {id}), "keep"));
        QCOMPARE(granted(dm(), "Li"), QStringList({"新增"}));
        QCOMPARE(granted(dm(), "Li Ming"), QStringList());

        f.name = "Wang";
        QCOMPARE(OperatorStore::save(dm(), f, 0), OperatorStore::Problem::SaveFailed);
        QCOMPARE(dm().QueryInt("select count(*) from OperList"), operators);
        QCOMPARE(granted(dm(), "Wang"), QStringList());
    }

    // Each given name counts as ticked if it occurs in the given text after full-width commas are
    // read as ASCII commas. The match is case-sensitive, and empty given text ticks nothing.
    void pickerPreTicksBySubstring_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("listed") << "Li" << "'Zhang','Li'" << true;
        QTest::newRow("part of a listed name") << "Zha" << "'Zhang','Li'" << true;
        QTest::newRow("not listed") << "Wang" << "'Zhang','Li'" << false;
        QTest::newRow("full-width comma") << "张,李" << "张，李" << true;
        QTest::newRow("letter case counts") << "li" << "'Zhang','Li'" << false;
        QTest::newRow("empty given") << "Li" << "" << false;
    }
    void pickerPreTicksBySubstring() {
        QFETCH(QString, name);
        QFETCH(QString, given);
        QFETCH(bool, ticked);
        QCOMPARE(TDLGselectEmpSTR::preTicked(name, given), ticked);
    }

    void pickerListText() {
        // Each name is single-quoted and the names are joined with ASCII commas. An empty list
        // gives an empty string.
        QCOMPARE(TDLGselectEmpSTR::listText({"A", "B"}), QString("'A','B'"));
        QCOMPARE(TDLGselectEmpSTR::listText({"A"}), QString("'A'"));
        QCOMPARE(TDLGselectEmpSTR::listText({}), QString());
        // Apostrophes are not doubled, and parsing still round-trips "O'Neil" because a lone inner
        // quote is kept.
        QCOMPARE(parseSalesmanList(TDLGselectEmpSTR::listText({"O'Neil", "Li"})), QStringList({"O'Neil", "Li"}));
    }
};

// No QApplication widgets are needed, so the tests run without a GUI.
QTEST_GUILESS_MAIN(TestOperatorLogic)
#include "tst_operatorlogic.moc"
