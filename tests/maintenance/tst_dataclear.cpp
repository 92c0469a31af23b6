// Data clearing: what each box removes (the records of cleared trainees, never
// those of current ones), all or nothing, the backup taken first, and the window
// driven as the office drives it.
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "Backup.h"
#include "BadBackups.h"
#include "DataClearing.h"
#include "FrmDataClear.h"
#include "PortableSql.h"
#include "RefusedWrites.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "TypeText.h"

namespace {

using DataClearing::Table;

// Trainees by link number: 1 enrolled long before the day, 2 on the day, 3 on
// the day with a time, 4 the day after, 5 without an enrolment date; each has a
// make-up exam, a payment and a reminder, and so has 99, a trainee deleted long ago.
const QDate kDay(2020, 6, 30);

// Builds the state every clearing test starts from: five trainees whose enrolment dates sit around
// kDay, rows for links 1 to 5 and 99 in each of the three record tables, and one staff member and
// one vehicle. Link 99 has record rows but no trainee row, so the expected lists show whether
// records without any trainee are removed.
void fill(TdmData& dm) {
    const QList<std::pair<int, QVariant>> trainees = {
        {1, "2019-03-01"}, {2, "2020-06-30"}, {3, "2020-06-30 15:20:00"}, {4, "2020-07-01"}, {5, QVariant()}};
    for (const auto& [link, enrolled] : trainees)
        QVERIFY(dm.RunSQL("insert into T_employee (F_mainID, F_name, F_BMdate) values (?, ?, ?)",
                          {link, QStringLiteral("学员%1").arg(link), enrolled}));
    // Each of the three tables gets six rows, so a table left whole reads 1,2,3,4,5,99 in the
    // snapshot.
    for (const char* table : {"t_BKrec", "t_SKrec", "t_TXrec"})
        for (int link : {1, 2, 3, 4, 5, 99})
            QVERIFY(dm.RunSQL(QStringLiteral("insert into %1 (F_mainID) values (?)").arg(table), {link}));
    QVERIFY(dm.RunSQL("insert into EmpList (F_code, F_name) values ('001', '王教练')"));
    QVERIFY(dm.RunSQL("insert into CarList (F_code, F_name) values ('苏A12345', '桑塔纳')"));
    // t_code is not filled here, so this check makes sure the home database already holds codes;
    // otherwise "codes 0" after a clearing would prove nothing.
    QVERIFY(dm.QueryInt("select count(*) from t_code") > 0);
}

// Returns the table's F_mainID values in ascending order as one comma-joined string, for example
// 4,5 once trainees 1 to 3 are gone.
QString links(TdmData& dm, const QString& table) {
    return joinedRows(dm.database(), QStringLiteral("select F_mainID from %1 order by F_mainID").arg(table));
}

// The first arg call fills %1 to %4 in a single pass, so a link list is never scanned for
// placeholders; each later arg replaces the lowest %n left, %5 then %6 then %7. Codes are reduced
// to 0 or 1 because their count depends on the home database, while staff and vehicles hold
// exactly the one row fill adds.
QString remaining(TdmData& dm) {
    return QStringLiteral("%1 | %2 | %3 | %4 | codes %5, staff %6, vehicles %7")
        .arg(links(dm, "T_employee"), links(dm, "t_BKrec"), links(dm, "t_SKrec"), links(dm, "t_TXrec"))
        .arg(dm.QueryInt("select count(*) > 0 from t_code"))
        .arg(dm.QueryInt("select count(*) from EmpList"))
        .arg(dm.QueryInt("select count(*) from CarList"));
}

// The snapshot right after fill, expected whenever a clearing removes nothing or is undone.
const QString kAll = "1,2,3,4,5 | 1,2,3,4,5,99 | 1,2,3,4,5,99 | 1,2,3,4,5,99 | codes 1, staff 1, vehicles 1";

// A failure the database raises itself, in the last statement of a full clearing.
void makeVehicleDeletionFail(TdmData& dm) {
    // CarList holds one row after fill, so a clearing with the vehicle box reaches this refused
    // delete.
    QVERIFY(refuseWrites(dm.database(), {.table = "CarList", .event = "delete", .message = "车辆不能删除"}));
}

template <class W = QWidget>
W* child(QWidget* window, const char* name) {
    W* w = window->findChild<W*>(QLatin1String(name));
    if (!w) qWarning("no control %s", name);
    return w;
}

void click(QWidget* window, const char* name) { QTest::mouseClick(child<QAbstractButton>(window, name), Qt::LeftButton); }

// Names come back in this fixed list order, not widget order, so the expected lists below follow
// it.
QStringList checkedBoxes(QWidget* window) {
    QStringList names;
    for (const char* name : {"chkTrainees", "chkMakeUpExams", "chkPayments", "chkReminders", "chkCodes", "chkStaff",
                             "chkVehicles"})
        if (child<QCheckBox>(window, name)->isChecked()) names.append(QLatin1String(name));
    return names;
}

// Only plain files, sorted by name; a folder that does not exist gives an empty list.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

}  // namespace

class TestDataClear : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the Table values to choose and the snapshot expected after clearing up to
    // kDay. Trainees 1 and 2 fall on or before the day, and 3, enrolled on the day at 15:20, goes
    // too; 4, enrolled the day after, and 5, with no date, stay. Hence 4,5 in every cleared
    // column.
    void eachBoxRemovesItsRecords_data() {
        QTest::addColumn<QList<int>>("tables");
        QTest::addColumn<QString>("left");
        QTest::newRow("nothing chosen") << QList<int>() << kAll;
        QTest::newRow("trainees alone") << QList<int>{Table::Trainees}
                                        << "4,5 | 1,2,3,4,5,99 | 1,2,3,4,5,99 | 1,2,3,4,5,99 | codes 1, staff 1, vehicles 1";
        QTest::newRow("trainees with their records")
            << QList<int>{Table::Trainees, Table::MakeUpExams, Table::Payments, Table::Reminders}
            << "4,5 | 4,5 | 4,5 | 4,5 | codes 1, staff 1, vehicles 1";
        // Without the trainee box the records of the same trainees go, and those of trainees long gone.
        QTest::newRow("records without the trainee box")
            << QList<int>{Table::MakeUpExams, Table::Payments, Table::Reminders}
            << "1,2,3,4,5 | 4,5 | 4,5 | 4,5 | codes 1, staff 1, vehicles 1";
        // Only the third list changes, so the payment box acts on t_SKrec alone and takes 99's
        // payment with those of 1, 2 and 3.
        QTest::newRow("payments alone") << QList<int>{Table::Payments}
                                        << "1,2,3,4,5 | 1,2,3,4,5,99 | 4,5 | 1,2,3,4,5,99 | codes 1, staff 1, vehicles 1";
        // These three tables are emptied regardless of the date, as the 0 counts show.
        QTest::newRow("codes, staff and vehicles whole")
            << QList<int>{Table::Codes, Table::Staff, Table::Vehicles}
            << "1,2,3,4,5 | 1,2,3,4,5,99 | 1,2,3,4,5,99 | 1,2,3,4,5,99 | codes 0, staff 0, vehicles 0";
    }
    void eachBoxRemovesItsRecords() {
        QFETCH(QList<int>, tables);
        QFETCH(QString, left);
        TestHome home;
        fill(home.dm());
        DataClearing::Choice choice;
        choice.enrolledUpTo = kDay;
        // Boxes not listed keep the value Choice starts with, which the nothing-chosen row expects
        // to remove nothing.
        for (int t : tables) choice.tables[size_t(t)] = true;
        QString error;
        // The message clear reports is printed if it fails.
        QVERIFY2(DataClearing::clear(home.dm().database(), choice, &error), qPrintable(error));
        QCOMPARE(remaining(home.dm()), left);
    }

    // All seven boxes are chosen and the vehicle deletion is refused. So clear returns false,
    // passes on the database's own message, and every earlier deletion is rolled back, leaving
    // kAll.
    void aFailureInTheLastStatementUndoesTheFirst() {
        TestHome home;
        fill(home.dm());
        makeVehicleDeletionFail(home.dm());
        DataClearing::Choice choice;
        choice.enrolledUpTo = kDay;
        choice.tables.fill(true);
        QString error;
        QVERIFY(!DataClearing::clear(home.dm().database(), choice, &error));
        QVERIFY2(error.contains("车辆不能删除"), qPrintable(error));
        QCOMPARE(remaining(home.dm()), kAll);
    }

    void theWindowOpensWithNothingChosen() {
        TestHome home;
        TFrmDataClear window(home.dm());
        window.show();
        QCOMPARE(window.windowTitle(), QString("数据清理"));
        // The cut-off starts five years before today and no box is ticked.
        QCOMPARE(child<QDateEdit>(&window, "dtpDate")->date(), QDate::currentDate().addYears(-5));
        QCOMPARE(checkedBoxes(&window), QStringList());
    }

    // Ticking the trainee box ticks its three record boxes, and a record box can then be unticked
    // alone. Unticking the trainee box unticks all three whatever their state. btnAll ticks all
    // seven boxes even with one already ticked, and btnNone unticks them.
    void theTraineeBoxTakesItsRecordBoxesAlong() {
        TestHome home;
        TFrmDataClear window(home.dm());
        window.show();
        click(&window, "chkTrainees");
        QCOMPARE(checkedBoxes(&window), QStringList({"chkTrainees", "chkMakeUpExams", "chkPayments", "chkReminders"}));
        click(&window, "chkPayments");
        QCOMPARE(checkedBoxes(&window), QStringList({"chkTrainees", "chkMakeUpExams", "chkReminders"}));
        click(&window, "chkTrainees");
        QCOMPARE(checkedBoxes(&window), QStringList());
        click(&window, "chkStaff");
        click(&window, "btnAll");
        QCOMPARE(checkedBoxes(&window).size(), 7);
        click(&window, "btnNone");
        QCOMPARE(checkedBoxes(&window), QStringList());
    }

    // The only answer queued is No to the confirmation. So exactly one message appears, no backup
    // file is written, nothing is removed, and the window stays open for another try.
    void answeringNoClearsNothing() {
        TestHome home;
        fill(home.dm());
        TFrmDataClear window(home.dm());
        window.show();
        click(&window, "btnAll");
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(MessageService::No);
        click(&window, "btnOK");
        QCOMPARE(messages->texts_of(MessageService::Question),
                 QStringList({"数据清理，将删除所有列表框所选中的所有数据表的数据，\n建议您在清理之前，备份当前数据，"
                              "真的要清除当前数据吗？"}));
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(remaining(home.dm()), kAll);
        QCOMPARE(filesIn(home.path("backup")), QStringList());
        QVERIFY(window.isVisible());
    }

    // Clearing up to kDay with the trainee box, which brings its record boxes, removes 1 to 3 from
    // all four lists. The backup is written before clearing, so it still holds all five trainees.
    // Its name carries an eight-digit date and a six-digit time, and the success message gives its
    // cleaned path.
    void clearingTakesABackupFirstAndSaysWhere() {
        TestHome home;
        fill(home.dm());
        TFrmDataClear window(home.dm());
        window.show();
        // Typed with the keyboard so the window reads the date as a user would set it.
        typeDate(child<QDateEdit>(&window, "dtpDate"), "2020-06-30");
        click(&window, "chkTrainees");
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(MessageService::Yes);
        click(&window, "btnOK");
        QCOMPARE(remaining(home.dm()), "4,5 | 4,5 | 4,5 | 4,5 | codes 1, staff 1, vehicles 1");

        const QStringList backups = filesIn(home.path("backup"));
        QCOMPARE(backups.size(), 1);
        QVERIFY2(QRegularExpression("^dp\\d{8}-\\d{6}-清理前\\.back$").match(backups[0]).hasMatch(),
                 qPrintable(backups[0]));
        const QString backup = home.path("backup/" + backups[0]);
        QCOMPARE(traineesInFile(backup), 5);
        QCOMPARE(messages->texts_of(MessageService::Information),
                 QStringList({"数据清理成功！\n\n清理前的数据已备份到：\n" + QDir::cleanPath(backup)}));
        QVERIFY(window.isVisible());

        // It is not the day's backup: the backup at close still takes one.
        messages->clear();
        QVERIFY(Backup::backupAtClose(home.dm(), QDate::currentDate()));
        const QString daily = home.path("backup/dp" + QDate::currentDate().toString("yyyyMMdd") + ".back");
        // The daily file is a separate file written after clearing, so it holds only trainees 4
        // and 5.
        QCOMPARE(traineesInFile(daily), 2);
    }

    // With no box ticked the question is still asked. Success is reported without a backup path,
    // no backup file is written and nothing is removed.
    void withNothingChosenItAsksAndReportsSuccess() {
        TestHome home;
        fill(home.dm());
        TFrmDataClear window(home.dm());
        window.show();
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(MessageService::Yes);
        click(&window, "btnOK");
        QCOMPARE(messages->texts_of(MessageService::Information), QStringList({"数据清理成功！"}));
        QCOMPARE(remaining(home.dm()), kAll);
        QCOMPARE(filesIn(home.path("backup")), QStringList());
    }

    // A cut-off in 2030 covers every dated trainee, yet the refused vehicle deletion undoes
    // everything. Only the generic error shows, with no success message, and the snapshot stays
    // kAll.
    void aFailedStatementLeavesEverything() {
        TestHome home;
        fill(home.dm());
        makeVehicleDeletionFail(home.dm());
        TFrmDataClear window(home.dm());
        window.show();
        typeDate(child<QDateEdit>(&window, "dtpDate"), "2030-01-01");
        click(&window, "btnAll");
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(MessageService::Yes);
        click(&window, "btnOK");
        QCOMPARE(messages->texts_of(MessageService::Error), QStringList({"操作失败，请检查连接..."}));
        QCOMPARE(messages->texts_of(MessageService::Information), QStringList());
        QCOMPARE(remaining(home.dm()), kAll);
    }

    // The backup folder is pointed at a path that does not exist. The first Yes confirms the
    // clearing and the second answer declines creating the folder, so no backup can be taken. The
    // window then warns, removes nothing and leaves the folder uncreated.
    void withoutABackupNothingIsCleared() {
        TestHome home;
        fill(home.dm());
        const QString folder = home.path("usb/backup");
        QVERIFY(home.dm().RunSQL("update SysInfo set F_BakPath = ?", {folder}));
        TFrmDataClear window(home.dm());
        window.show();
        click(&window, "btnAll");
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(MessageService::Yes);
        messages->answers.enqueue(MessageService::No);  // do not create the folder
        click(&window, "btnOK");
        // value(1) is the second question, the one after the clearing confirmation; value returns
        // an empty string if it was never asked, which fails the comparison.
        QCOMPARE(messages->texts_of(MessageService::Question).value(1), "当前目录" + folder + " 不存在，是否创建！");
        QCOMPARE(messages->texts_of(MessageService::Warning),
                 QStringList({"清理之前没能备份当前数据，没有清理任何数据。"}));
        QCOMPARE(remaining(home.dm()), kAll);
        QVERIFY(!QFileInfo::exists(folder));
    }
};

QTEST_MAIN(TestDataClear)
#include "tst_dataclear.moc"
