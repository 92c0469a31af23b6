/*
 * Drives the main trainee window through its widgets and commands against a seeded test database,
 * checking the listed rows, the count line, the three detail panes, permissions, maintenance
 * commands, layout saving and report previews. Each test calls open(), which builds a fresh
 * TestHome, fills it with four trainees and their records, logs an operator in and shows a new
 * TFrmMain; cleanup() closes that window and drops both. Questions, file choices and typed answers
 * are queued in advance on a ScriptedMessageService scope. Modal dialogs are driven from
 * zero-delay timers or whenModal callbacks, which run inside the dialog's own event loop. The
 * helpers trainees(), names() and countLine() read the grid and the count label back for
 * comparison.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTest>

#include "Backup.h"
#include "CurrentOperator.h"
#include "DataGrid.h"
#include "DetailPanes.h"
#include "FrmMain.h"
#include "FrmReportPreview.h"
#include "ModalDriver.h"
#include "OwnConnection.h"
#include "PortableSql.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "TestServer.h"
#include "TypeText.h"

namespace {

// Four trainees: 王小明 (two make-up exams, a payment, a reminder), 王芳 (a payment),
// 李四 (finished, coach 张教练), 赵六 (coach 张教练, plate 粤B0001学).
void fillSchool(TdmData& dm) {
    // Values follow the insert's placeholders in order: main ID, code, name, use flag, payment
    // flag, car type, coach, plate and salesperson; the two dates are fixed in the SQL. 李四 is the
    // only row with use flag 1, and it is the trainee the default list hides.
    const QVariantList trainees[] = {
        {1, "Y201212001", "王小明", 0, 0, "C1", "刘教练", "粤B0002学", "业务甲"},
        {2, "Y201212002", "王芳", 0, 1, "C1", "刘教练", "粤B0002学", "业务乙"},
        {3, "Y201212003", "李四", 1, 1, "B2", "张教练", "粤B0001学", "业务甲"},
        {4, "Y201212004", "赵六", 0, 2, "C2", "张教练", "粤B0001学", "业务乙"},
    };
    // QVERIFY inside this void helper returns only from the helper, so a failed insert is recorded
    // but the calling test keeps running against whatever rows did go in.
    for (const QVariantList& t : trainees)
        QVERIFY(dm.RunSQL("insert into T_employee (F_mainID, F_code, F_name, F_useFlag, F_SKflag, F_BKcarType, "
                          "F_JLemp, F_CPcode, F_empName, F_BMdate, F_ZKZdate) values (?,?,?,?,?,?,?,?,?,'2012-12-01','1900-08-14')",
                          t));
    // Both make-up exams belong to trainee 1, dated apart, so the pane tests can tell them apart
    // by row, date and item name.
    QVERIFY(dm.RunSQL("insert into t_BKrec (F_mainID, F_ItemName, F_BKdate, F_editDate) values "
                      "(1, '科目一', '2012-12-20', '2012-12-20 10:00:00'), (1, '桩考', '2013-01-05', '2013-01-05 10:00:00')"));
    // One payment each for trainees 1 and 2; trainee 2's 3000 is read back by
    // panesFollowTheCurrentTrainee, and trainee 1's payment must survive deleting that trainee.
    QVERIFY(dm.RunSQL("insert into t_SKrec (F_mainID, F_SKprice, F_SKdate, F_editDate) values "
                      "(1, 1000, '2012-12-01', '2012-12-01'), (2, 3000, '2012-12-02', '2012-12-02')"));
    // The only reminder, on trainee 1, so the reminders pane shows one row for the first trainee
    // and none for 王芳.
    QVERIFY(dm.RunSQL("insert into t_TXrec (F_mainID, F_caption, F_awokeDate, F_editDate) values "
                      "(1, '体检提醒', '2012-12-10', '2012-12-01')"));
    // Staff names with their duties, matching the coach and salesperson values that the trainee
    // rows carry.
    QVERIFY(dm.RunSQL("insert into EmpList (F_name, F_duty) values ('张教练', '教练员'), ('刘教练', '教练员'), "
                      "('业务甲', '业务员')"));
}

// Fifteen custom settings are created and only slots 0 and 8 get titles, which
// showsTheListAsTheOfficeExpects then finds among the grid captions. Each permission code copies
// the names of the matching Limits rows into OperLimit. The result is not checked, so an unknown
// code silently grants nothing. These rows must exist before open() calls SetLimits.
void loginAs(TdmData& dm, const QString& name, const QStringList& permissions = {}) {
    OperatorValues op;
    op.name = name;
    op.customSettings = QStringList(15);
    op.customSettings[0] = "学车班型";
    op.customSettings[8] = "体检日期";
    for (const QString& p : permissions)
        dm.RunSQL("insert into OperLimit (F_OperName, F_lmtName) select ?, F_name from Limits where F_code = ?", {name, p});
    setCurrentOperator(op);
}

}  // namespace

// One fresh window per test; the private slots below run in declaration order, and cleanup() runs
// after each one.
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Declared after home, so default destruction also drops the window before the data module it
    // was built on.
    std::unique_ptr<TFrmMain> window;

    // Each helper reads the live grid or label, so a result reflects the last query the window
    // ran.
    DataGrid* trainees() { return window->traineeGrid(); }
    QString countLine() { return window->findChild<QLabel*>("lblCount")->text(); }
    // Rows are read in display order, so a comparison with a fixed list checks the order as well
    // as the contents.
    QStringList names() {
        QStringList out;
        for (int r = 0; r < trainees()->rowCount(); ++r) out.append(trainees()->value(r, "F_name").toString());
        return out;
    }
    // The order is required: data and operator must exist before TFrmMain reads them, and
    // SetLimits applies the operator's permissions. Waiting for exposure and activating the window
    // lets later clicks, key events and focus checks land.
    void open(const QString& operatorName = "admin", const QStringList& permissions = {}) {
        home = std::make_unique<TestHome>();
        fillSchool(home->dm());
        loginAs(home->dm(), operatorName, permissions);
        window = std::make_unique<TFrmMain>(home->dm());
        window->SetLimits();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
    }

private Q_SLOTS:
    // Closing the window asks one question; answer 1 is queued for it, and the scope ends only
    // after close() returns. If open() never built a window, only the resets run.
    void cleanup() {
        if (window) {
            ScriptedMessageService::Scope messages;
            messages->answers.enqueue(1);
            window->close();
        }
        window.reset();
        home.reset();
    }

    // The first row is 王小明, so the pane counts are his: two make-up exams, one payment and one
    // reminder.
    void showsTheListAsTheOfficeExpects() {
        open();
        // Finished trainees are hidden until asked for; the first row's records fill the panes.
        QCOMPARE(names(), QStringList({"王小明", "王芳", "赵六"}));
        QCOMPARE(countLine(), QString("学员总数：3个"));
        QCOMPARE(window->detailPanes()->grid(0)->rowCount(), 2);
        QCOMPARE(window->detailPanes()->grid(1)->rowCount(), 1);
        QCOMPARE(window->detailPanes()->grid(2)->rowCount(), 1);
        // Custom column titles come from the operator's custom settings.
        QStringList captions;
        for (const GridColumn& c : trainees()->columns()) captions.append(c.caption);
        QVERIFY(captions.contains("学车班型"));
        QVERIFY(captions.contains("体检日期"));
        // The no-date admission ticket shows blank, payment state as text.
        QCOMPARE(trainees()->model()->displayText(0, GridColumn::forField("F_ZKZdate", "")), QString());
        QCOMPARE(trainees()->model()->displayText(1, GridColumn::forField("F_SKflag", "")), QString("已付清"));

        // With finished trainees included, 李四 returns at its insertion position, row 2, and is the
        // only one of the two checked rows that is marked.
        window->findChild<QCheckBox*>("cbIncludeFinished")->setChecked(true);
        QCOMPARE(names(), QStringList({"王小明", "王芳", "李四", "赵六"}));
        QVERIFY(trainees()->model()->isMarked(2));
        QVERIFY(!trainees()->model()->isMarked(0));
    }

    // The reminders tab is made current first so the check shows that all three pane grids follow
    // the row, not only the visible one.
    void panesFollowTheCurrentTrainee() {
        open();
        window->detailPanes()->setCurrentTab(2);
        trainees()->setCurrentRow(1);  // 王芳: one payment, nothing else
        QCOMPARE(window->detailPanes()->grid(0)->rowCount(), 0);
        QCOMPARE(window->detailPanes()->grid(1)->rowCount(), 1);
        QCOMPARE(window->detailPanes()->grid(1)->value("F_SKprice").toDouble(), 3000.0);
        QCOMPARE(window->detailPanes()->grid(2)->rowCount(), 0);
        trainees()->setCurrentRow(0);
        QCOMPARE(window->detailPanes()->grid(0)->rowCount(), 2);
    }

    // Search field index 0 is the name field here. Sending text with Key_unknown stands for an
    // input method delivering one character per keystroke; "王" lists two trainees, and "王小"
    // narrows it to one.
    void everyKeystrokeRunsTheQuery() {
        open();
        auto* field = window->findChild<QComboBox*>("cbbSearchField");
        auto* text = window->findChild<QLineEdit*>("edtSearchText");
        field->setCurrentIndex(0);
        text->setFocus();
        // Chinese characters arrive as key events carrying their text, one per keystroke.
        QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QString("王"), Qt::NoModifier);
        QCOMPARE(names(), QStringList({"王小明", "王芳"}));
        QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QString("小"), Qt::NoModifier);
        QCOMPARE(names(), QStringList({"王小明"}));
        QCOMPARE(countLine(), QString("学员总数：1个"));
        // setText also triggers the query; the empty result empties the panes too, with no error
        // message.
        text->setText("O'N%");  // a quote finds nothing instead of failing
        QCOMPARE(names(), QStringList());
        QCOMPARE(window->detailPanes()->grid(0)->rowCount(), 0);
    }

    // A long list: its rows arrive after the first screen, the count line waits
    // for the last of them, and every keystroke (narrowing the rows at hand or
    // read anew) lists exactly what the database holds, another seat's commit too.
    void longListKeystrokesMatchTheDatabase() {
        // Adds 6000 rows with main IDs 101 to 6100 and codes 'Z' joined with zeroPadded's
        // expression over i. Names cycle on i % 3, e.g. i = 3 gives '王小3', i = 4 gives '王大4' and i
        // = 5 gives '李5'. Every tenth row, e.g. i = 10, is finished and so stays hidden.
        open();
        QVERIFY(home->dm().RunSQL(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 6000) "
            "insert into T_employee (F_mainID, F_code, F_name, F_useFlag) select 100 + i, 'Z' || " + zeroPadded("i", 5) +
            ", case i % 3 when 0 then '王小' || i when 1 then '王大' || i else '李' || i end, "
            "case when i % 10 = 0 then 1 else 0 end from n"));
        auto* field = window->findChild<QComboBox*>("cbbSearchField");
        auto* text = window->findChild<QLineEdit*>("edtSearchText");
        // The spy exists before isLoading() is checked, so a load that ends between the check and
        // the wait is not missed. While rows are still arriving, the count line must show the
        // counting text, and afterwards the final row count.
        const auto waitForRows = [this] {
            QSignalSpy finished(trainees(), &DataGrid::loadFinished);
            if (trainees()->isLoading()) {
                QCOMPARE(countLine(), QString("学员总数：正在统计…"));
                QVERIFY(finished.wait(10000));
            }
            QCOMPARE(countLine(), QString("学员总数：%1个").arg(trainees()->rowCount()));
        };
        // Runs the window's own statement with its bound parameters straight on the database, so
        // the grid is compared with what the database returns rather than with its own cache. A
        // failed exec yields an empty list, which a non-empty grid would then fail against.
        const auto expected = [this] {
            const SqlStatement s = window->traineeStatement();
            QSqlQuery q(home->dm().database());
            q.prepare(s.sql);
            for (const QVariant& p : s.params) q.addBindValue(p);
            QStringList out;
            if (q.exec())
                while (q.next()) out.append(q.value("F_name").toString());
            return out;
        };
        field->setCurrentIndex(0);
        text->setFocus();
        // The first keystroke reads the grown table; the next ones narrow what it listed.
        for (const char* key : {"王", "小", "1"}) {
            QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QString::fromUtf8(key), Qt::NoModifier);
            waitForRows();
            QCOMPARE(names(), expected());
        }
        // Makes sure the last narrowed step still lists a long list, so the count line and loading
        // path were exercised.
        QVERIFY(names().size() > 100);
        // A second connection commits a row named 王小1新. Backspace widens the text back to "王小", so
        // the rows must be read anew, and the new row must appear and come first.
        QVERIFY(withOwnConnection(home->dm().address(), [](QSqlDatabase& otherSeat) {
            return QSqlQuery(otherSeat).exec("insert into T_employee (F_mainID, F_code, F_name, F_useFlag) "
                                             "values (9999, 'A0001', '王小1新', 0)");
        }));
        QTest::keyClick(text, Qt::Key_Backspace);
        waitForRows();
        QCOMPARE(names(), expected());
        QCOMPARE(names().first(), QString("王小1新"));
        // Typing "1" again narrows the freshly read rows; the committed row still matches and
        // stays first.
        QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QString("1"), Qt::NoModifier);
        waitForRows();
        QCOMPARE(names(), expected());
        QCOMPARE(names().first(), QString("王小1新"));
    }

    // A page of text pasted into the search box by mistake finds nothing; it must
    // not reach the database as a pattern too long for it (a connection message).
    void aPastedPageOfTextIsAPlainSearch() {
        // Home on the combo box selects the first field, and the comparison proves it.
        open();
        ScriptedMessageService::Scope messages;
        auto* text = window->findChild<QLineEdit*>("edtSearchText");
        auto* field = window->findChild<QComboBox*>("cbbSearchField");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Home);
        QCOMPARE(field->currentIndex(), 0);
        text->setFocus();
        // Thirty thousand characters go through the clipboard and Ctrl+V, as a user's paste would.
        // The line edit keeps fewer than that, nothing matches, and no connection or error message
        // is raised.
        QGuiApplication::clipboard()->setText(QString(30000, QChar(u'王')));
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(text->text().size() < 30000);
        QCOMPARE(names(), QStringList());
        QVERIFY(messages->messages.isEmpty());
    }

    // Payment state 3 lists only 赵六, the one trainee with payment flag 2; state 0 brings everyone
    // back before the navigation checks.
    void paymentStateAndNavigation() {
        open();
        window->findChild<QRadioButton*>("rbPayState3")->click();  // 其  他
        QCOMPARE(names(), QStringList({"赵六"}));
        window->findChild<QRadioButton*>("rbPayState0")->click();

        auto* type = window->findChild<QComboBox*>("cbbNavType");
        auto* nav = window->findChild<DataGrid*>("gridNav");
        // Row 0 of the navigation list is 全部. Choosing 张教练 lists only 赵六, because the other
        // trainee with that coach, 李四, is finished and hidden.
        type->setCurrentIndex(1);  // coaches
        QCOMPARE(nav->value(0, "F_name").toString(), QString("全部"));
        QVERIFY(nav->locate("F_name", "张教练"));
        QCOMPARE(names(), QStringList({"赵六"}));
        // Another type refills the list and falls back to all trainees.
        type->setCurrentIndex(3);
        QCOMPARE(nav->currentRow(), 0);
        QCOMPARE(names(), QStringList({"王小明", "王芳", "赵六"}));
        QVERIFY(nav->locate("F_name", "业务甲"));
        QCOMPARE(names(), QStringList({"王小明"}));
        window->findChild<QPushButton*>("btnRefreshNav")->click();
        QCOMPARE(nav->currentRow(), 0);
        QCOMPARE(names().size(), 3);
    }

    // Ctrl+S on the trainee list is the delete key. Answer 1 confirms it for the current trainee,
    // 王小明. His make-up exams and reminder go, but his payment row stays.
    void deleteKeepsPayments() {
        open();
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(1);
        QTest::keyClick(trainees()->view(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(messages->texts_of(1),
                 QStringList({"删除当前学员档案记录，将删除当前记录所有相关内容，\n真的要删除当前学员为 王小明 的档案记录吗？"}));
        QCOMPARE(names(), QStringList({"王芳", "赵六"}));
        TdmData& dm = home->dm();
        QCOMPARE(dm.QueryInt("select count(*) from t_BKrec where F_mainID = 1"), 0);
        QCOMPARE(dm.QueryInt("select count(*) from t_TXrec where F_mainID = 1"), 0);
        QCOMPARE(dm.QueryInt("select count(*) from t_SKrec where F_mainID = 1"), 1);
        // Declining deletes nothing.
        messages->answers.enqueue(2);
        QTest::keyClick(trainees()->view(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(names().size(), 2);
    }

    // Permission "201" alone leaves delete and edit unavailable. The scope has no queued answers,
    // so any question the keys raised would end up in messages or fail.
    void keysObeyPermissions() {
        open("教务员", {"201"});
        ScriptedMessageService::Scope messages;
        // Delete and edit are hidden: their keys do nothing (an unexpected question would fail the test).
        QVERIFY(!window->command("Action203")->isVisible());
        QTest::keyClick(trainees()->view(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(trainees()->view(), Qt::Key_E, Qt::ControlModifier);
        // Emitting the signal directly stands for a double click, which would otherwise open the
        // editor.
        emit trainees()->rowDoubleClicked(0);
        QVERIFY(messages->messages.isEmpty());
        QCOMPARE(names().size(), 3);
        // The detail panes' commands follow the trainee commands.
        QVERIFY(window->command("Action901")->isVisible());
        QVERIFY(!window->command("Action903")->isVisible());
    }

    // The name search empties the list before each command is tried. Tab 2 is made current so
    // Action901 and Action902 act on the reminders pane.
    void emptyListMessages() {
        open();
        window->findChild<QComboBox*>("cbbSearchField")->setCurrentIndex(0);
        window->findChild<QLineEdit*>("edtSearchText")->setText("没有这个人");
        QCOMPARE(trainees()->rowCount(), 0);
        ScriptedMessageService::Scope messages;
        window->command("Action202")->trigger();
        window->command("Action207")->trigger();
        window->detailPanes()->setCurrentTab(2);
        window->command("Action901")->trigger();
        window->command("Action902")->trigger();
        // Four commands give four messages, in trigger order. After the reminder message, focus
        // moves back to the trainee list.
        QCOMPARE(messages->messages.size(), 4);
        QCOMPARE(messages->messages[0].text, QString("此表为空，没有记录需要修改！"));
        QCOMPARE(messages->messages[0].kind, 3);
        QCOMPARE(messages->messages[1].text, QString("学员档案记录是空，不能复制！"));
        QCOMPARE(messages->messages[1].kind, 0);
        QCOMPARE(messages->messages[2].text, QString("请先选择要增加提醒记录的学员档案资料！"));
        QCOMPARE(messages->messages[2].kind, 0);
        QVERIFY(trainees()->view()->hasFocus());
        QCOMPARE(messages->messages[3].text, QString("此表为空，没有记录需要修改！"));
        QCOMPARE(messages->messages[3].kind, 3);
    }

    // Row 1 of 王小明's make-up exams is the one dated 2013-01-05, and the question quotes that date.
    // Afterwards only 科目一 remains, and the reminders pane is untouched.
    void paneDeleteRemovesExactlyTheRow() {
        open();
        window->detailPanes()->setCurrentTab(0);
        DataGrid* makeUp = window->detailPanes()->grid(0);
        makeUp->setCurrentRow(1);
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(1);
        window->command("Action903")->trigger();
        QCOMPARE(messages->texts_of(1), QStringList({"真的要删除当前补考日期为“2013-01-05”的报考记录吗？"}));
        QCOMPARE(makeUp->rowCount(), 1);
        QCOMPARE(makeUp->value("F_ItemName").toString(), QString("科目一"));
        QCOMPARE(window->detailPanes()->grid(2)->rowCount(), 1);
    }

    // An empty file choice leaves the stored folder as it was. A chosen file stores its folder
    // with a trailing slash and no file name, while the open connection keeps working.
    void databaseFolderCommand() {
        open();
        ScriptedMessageService::Scope messages;
        const QString before = home->dm().config().readString("config", "ds");
        messages->files.enqueue(QString());
        window->command("Action505")->trigger();
        QCOMPARE(home->dm().config().readString("config", "ds"), before);
        messages->files.enqueue("/srv/school/data/any.db");
        window->command("Action505")->trigger();
        QCOMPARE(home->dm().config().readString("config", "ds"), QString("/srv/school/data/"));
        // The running connection is unchanged.
        QVERIFY(home->dm().QueryInt("select count(*) from T_employee") > 0);
    }

    // Compaction reports success and reloads, keeping the same three listed trainees.
    void compactionKeepsTheListOpen() {
        open();
        ScriptedMessageService::Scope messages;
        window->command("Action504")->trigger();
        QCOMPARE(messages->texts_of(0), QStringList({"压缩数据库成功！"}));
        QCOMPARE(names().size(), 3);
    }

    // Skipped against a server because it checks SQLite's freelist and file size. The scratch
    // table holds 60 random blobs of 100000 bytes, about 6 MB, and dropping it leaves free pages
    // behind.
    void compactionKeepsTheWindowResponsive() {
        SKIP_ON_SERVER("about the SQLite file: the pages a dropped table freed are given back");
        open();
        TdmData& dm = home->dm();
        // Pages freed by a dropped table, for compaction to give back.
        QVERIFY(dm.RunSQL("create table scratch (x)"));
        QVERIFY(dm.RunSQL("insert into scratch select randomblob(100000) from (with recursive n(i) as "
                          "(select 1 union all select i + 1 from n where i < 60) select i from n)"));
        QVERIFY(dm.RunSQL("drop table scratch"));
        QVERIFY(dm.QueryInt("PRAGMA freelist_count") > 0);
        const qint64 before = QFileInfo(dm.databasePath()).size();

        ScriptedMessageService::Scope messages;
        // trigger() runs synchronously. The 1 ms timer counts only while the compacting flag is
        // set, so any tick proves the event loop ran during compaction. busyShown records whether
        // the progress dialog was seen as the active modal widget with its label.
        bool compacting = false, busyShown = false;
        int ticks = 0;
        QTimer ticker;
        ticker.setInterval(1);
        connect(&ticker, &QTimer::timeout, this, [&] {
            if (!compacting) return;
            ++ticks;
            if (auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()))
                busyShown = busyShown || (box->isVisible() && box->labelText() == "正在压缩数据库，请稍候...");
        });
        ticker.start();
        compacting = true;
        window->command("Action504")->trigger();
        compacting = false;
        QVERIFY(ticks > 0);
        QVERIFY(busyShown);
        // After the command, no modal dialog is left, the success message is the only message, and
        // the free pages are gone from a smaller file.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(messages->texts_of(0), QStringList({"压缩数据库成功！"}));
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(dm.QueryInt("PRAGMA freelist_count"), 0);
        QVERIFY(QFileInfo(dm.databasePath()).size() < before);
        QCOMPARE(names(), QStringList({"王小明", "王芳", "赵六"}));
    }

    // 数据备份恢复 restoring a backup while the program keeps running: the list shows the restored trainees.
    void aRestoreListsTheRestoredTrainees() {
        // The backup is copied before 王芳 is deleted, so only restoring it can bring her back.
        open();
        const QString backup = home->path("backup/dp20121231.back");
        QVERIFY(Backup::copyDatabase(home->dm().database(), backup, nullptr));
        QVERIFY(home->dm().RunSQL("delete from T_employee where F_name = '王芳'"));
        window->runTraineeQuery();
        QCOMPARE(names(), QStringList({"王小明", "赵六"}));
        ScriptedMessageService::Scope messages;
        // Queued in order: a typed text, the backup file to pick, Yes to the restore question and
        // No to the restart question. whenModal presses RecoverData once the backup dialog opens.
        messages->texts.enqueue(QString("739264"));
        messages->files.enqueue(backup);
        messages->answers.enqueue(MessageService::Yes);
        messages->answers.enqueue(MessageService::No);  // no restart
        whenModal("TFrmDataBack", [](QWidget* backUp) {
            QTest::mouseClick(backUp->findChild<QPushButton*>("RecoverData"), Qt::LeftButton);
        });
        window->command("Action503")->trigger();
        QCOMPARE(names(), QStringList({"王小明", "王芳", "赵六"}));
        QVERIFY(window->isVisible());
    }

    // Restarting after a restore ends the program without the exit question and without the backup at close.
    void restartingAfterARestoreEndsTheProgram() {
        open();
        window->setBackupMode(1);
        const QString backup = home->path("backup/dp20121231.back");
        QVERIFY(Backup::copyDatabase(home->dm().database(), backup, nullptr));
        ScriptedMessageService::Scope messages;
        messages->texts.enqueue(QString("739264"));
        messages->files.enqueue(backup);
        messages->answers.enqueue(MessageService::Yes);
        messages->answers.enqueue(MessageService::Yes);  // restart
        whenModal("TFrmDataBack", [](QWidget* backUp) {
            QTest::mouseClick(backUp->findChild<QPushButton*>("RecoverData"), Qt::LeftButton);
        });
        window->command("Action503")->trigger();
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(messages->texts_of(MessageService::Question).size(), 2);
        // No backup at close; a server keeps the records the restore replaced beside the backups.
        QStringList files = QDir(home->path("backup")).entryList(QDir::Files);
        if (TestServer::enabled()) QCOMPARE(files.filter("-replaced-").size(), 1);
        files.removeIf([](const QString& f) { return f.contains("-replaced-"); });
        QCOMPARE(files, QStringList({"dp20121231.back"}));
    }

    // Column 1 is hidden before saving. Answer 2 leaves the stored row visible, while answer 1
    // stores the hidden state under the grid key 'DovOrerMain'.
    void traineeLayoutIsSavedAfterTheQuestion() {
        open();
        GridColumns columns = trainees()->columns();
        columns[1].visible = false;
        trainees()->setColumns(columns);
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(2);
        window->command("Action206")->trigger();
        QCOMPARE(home->dm().QueryInt("select F_Visible from cfg_Grid where F_name = 'DovOrerMain' and F_FieldName = ?",
                                     {columns[1].fieldName}), 1);
        messages->answers.enqueue(1);
        window->command("Action206")->trigger();
        QCOMPARE(home->dm().QueryInt("select F_Visible from cfg_Grid where F_name = 'DovOrerMain' and F_FieldName = ?",
                                     {columns[1].fieldName}), 0);
    }

    // The toggle opens the trainee query dialog: its statement fills the list until the toggle is released.
    void advancedSearch() {
        // Escape on the dialog's focus widget closes it; the toggle springs back, and the list
        // keeps its three rows.
        open();
        auto* toggle = window->findChild<QPushButton*>("btnAdvancedSearch");
        // Closing the dialog springs the toggle back and changes nothing.
        whenModal("TDlgCltCx", [](QWidget* dialog) {
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        });
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(!toggle->isChecked());
        QCOMPARE(names(), QStringList({"王小明", "王芳", "赵六"}));

        bool finishedDefault = false;
        // The dialog opens with 未通过 checked. Choosing 全  部 includes finished trainees, and the
        // coach text "张" then finds both 张教练 trainees, 李四 and 赵六. Button1 accepts.
        whenModal("TDlgCltCx", [&](QWidget* dialog) {
            const QList<QRadioButton*> finished = dialog->findChild<QWidget*>("RadioGroup1")->findChildren<QRadioButton*>();
            for (QRadioButton* r : finished)
                if (r->text() == "未通过") finishedDefault = r->isChecked();
            for (QRadioButton* r : finished)
                if (r->text() == "全  部") QTest::mouseClick(r, Qt::LeftButton);
            auto* coach = dialog->findChild<QLineEdit*>("cbeJLemp");
            coach->setFocus();
            typeText(coach, "张");
            QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        });
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(finishedDefault);
        QVERIFY(toggle->isChecked());
        QVERIFY(toggle->styleSheet().contains("red"));
        QCOMPARE(names(), QStringList({"李四", "赵六"}));
        QCOMPARE(countLine(), QString("学员总数：2个"));

        // Releasing the toggle brings the ordinary list back.
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(!toggle->isChecked());
        QCOMPARE(names(), QStringList({"王小明", "王芳", "赵六"}));

        // Any later query ends the advanced search too.
        whenModal("TDlgCltCx", [](QWidget* dialog) {
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QTest::keyClick(dialog->focusWidget(), Qt::Key_S, Qt::ControlModifier);
        });
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(toggle->isChecked());
        QCOMPARE(names(), QStringList({"王小明", "王芳", "赵六"}));
        window->findChild<QRadioButton*>("rbPayState0")->click();
        QVERIFY(!toggle->isChecked());
        QCOMPARE(names().size(), 3);
    }

    // A sort dialog closed with 取消 brings back the order the rows were loaded in,
    // whichever grid it sorts.
    void cancelledSortBringsTheLoadedOrderBack_data() {
        // A pane index of -1 selects the trainee list; otherwise the value is a detail pane's grid
        // index. bar and command name the tool bar button that opens the sort dialog.
        QTest::addColumn<int>("pane");  // -1: the trainee list
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("field");
        QTest::newRow("trainee list") << -1 << "ToolBar1" << "Action204" << "F_name";
        QTest::newRow("make-up exams") << int(DetailPanes::MakeUp) << "tbDetail" << "Action904" << "F_BKdate";
    }
    // At least two rows are needed for a sort to change the order. For the make-up pane, 王小明's two
    // dated exams reverse under a descending sort.
    void cancelledSortBringsTheLoadedOrderBack() {
        QFETCH(int, pane);
        QFETCH(QString, bar);
        QFETCH(QString, command);
        QFETCH(QString, field);
        open();
        DataGrid* grid = pane < 0 ? trainees() : window->detailPanes()->grid(pane);
        const auto rows = [grid] {
            QStringList out;
            for (int r = 0; r < grid->rowCount(); ++r) out.append(grid->value(r, "F_ID").toString());
            return out;
        };
        const QStringList loaded = rows();
        QVERIFY(loaded.size() >= 2);

        // Two clicks on the title sort the rows descending by it.
        int column = 0;
        while (grid->model()->columns()[column].fieldName != field) ++column;
        QHeaderView* header = grid->view()->horizontalHeader();
        const QPoint title(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
        QCOMPARE(grid->model()->sortMark(column), 2);
        QVERIFY(rows() != loaded);

        ScriptedMessageService::Scope messages;
        bool cancelled = false;
        // The zero-delay timer fires inside the sort dialog's modal loop, checks the dialog by its
        // object name and presses 取消. The original F_ID order and an empty sort mark must come
        // back.
        QTimer::singleShot(0, [&cancelled] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QString("TfrmRowArrangeGl"));
            QTest::mouseClick(dialog->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
            cancelled = true;
        });
        auto* toolBar = window->findChild<QToolBar*>(bar);
        QTest::mouseClick(toolBar->widgetForAction(window->command(command)), Qt::LeftButton);
        QVERIFY(cancelled);
        QCOMPARE(rows(), loaded);
        QCOMPARE(grid->model()->sortMark(column), 0);
    }

    // The timer runs inside the editor's modal loop, checks that it opened on 王芳, renames her and
    // saves with Button1. The list then shows the new name in place, stays on that row, and
    // StatusPanel2 still counts three.
    void editorSavesAndTheListFollows() {
        open();
        trainees()->setCurrentRow(1);  // 王芳
        ScriptedMessageService::Scope messages;
        bool edited = false;
        QTimer::singleShot(0, [&edited] {
            auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(editor);
            QCOMPARE(editor->objectName(), QString("TfrmCltEdit"));
            auto* name = editor->findChild<QLineEdit*>("edtName");
            QCOMPARE(name->text(), QString("王芳"));
            name->setText("王芳芳");
            editor->findChild<QPushButton*>("Button1")->click();
            edited = true;
        });
        emit trainees()->rowDoubleClicked(1);
        QVERIFY(edited);
        QCOMPARE(names(), QStringList({"王小明", "王芳芳", "赵六"}));
        QCOMPARE(trainees()->value("F_name").toString(), QString("王芳芳"));
        QCOMPARE(window->findChild<QLabel*>("StatusPanel2")->text(), QString("客户总数：3"));
    }

    // The pane's 新增 on each tab opens that tab's editor on the clicked trainee; after
    // the save the pane lists the new record and stands on it.
    void paneAddSavesAndThePaneShowsTheRecord_data() {
        // typing holds pairs of a widget name and the text to type into it. The payments row types
        // "1,500" and expects the stored value 1500, so the separator must be dropped on save.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QStringList>("typing");  // input name, text, ...
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("make-up exams") << int(DetailPanes::MakeUp) << "TfrmBKrecEdit"
                                       << QStringList({"cbbItemName", "科目一"}) << "F_ItemName" << "科目一";
        QTest::newRow("payments") << int(DetailPanes::Payments) << "TfrmSKrecEdit"
                                  << QStringList({"cbeSKemp", "张会计", "ceSKprice", "1,500"}) << "F_SKprice"
                                  << "1500";
        QTest::newRow("reminders") << int(DetailPanes::Reminders) << "TfrmTXrecEdit"
                                   << QStringList({"cbbCaption", "约考科目二"}) << "F_caption" << "约考科目二";
    }
    void paneAddSavesAndThePaneShowsTheRecord() {
        QFETCH(int, tab);
        QFETCH(QString, editor);
        QFETCH(QStringList, typing);
        QFETCH(QString, column);
        QFETCH(QString, value);
        open();
        QTableView* list = trainees()->view();
        // Clicks a cell of row 1 to make 王芳 current, then clicks the tab, as a user would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 1)).center());
        QCOMPARE(trainees()->value("F_name").toString(), QString("王芳"));
        auto* tabs = window->findChild<QTabWidget*>("pcDetail");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
        QCOMPARE(tabs->currentIndex(), tab);
        DataGrid* pane = window->detailPanes()->grid(tab);
        const int before = pane->rowCount();

        ScriptedMessageService::Scope messages;
        bool saved = false;
        // For each pair, the named widget is used if it is a line edit; otherwise its child line
        // edit, such as an editable combo's, is used. The text is selected first so typing
        // replaces it. A dialog that is hidden after Button1 counts as saved, and QPointer guards
        // the final close in case the dialog was already deleted.
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), editor);
            // The loop stops while a full pair remains, so an odd trailing name is ignored.
            for (int i = 0; i + 1 < typing.size(); i += 2) {
                auto* box = dialog->findChild<QWidget*>(typing[i]);
                QVERIFY2(box, qPrintable(typing[i]));
                auto* edit = qobject_cast<QLineEdit*>(box) ? qobject_cast<QLineEdit*>(box) : box->findChild<QLineEdit*>();
                edit->setFocus();
                edit->selectAll();
                typeText(edit, typing[i + 1]);
            }
            QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
            saved = !dialog->isVisible();
            if (dialog) dialog->close();
        });
        auto* bar = window->findChild<QToolBar*>("tbDetail");
        QTest::mouseClick(bar->widgetForAction(window->command("Action901")), Qt::LeftButton);
        QVERIFY(saved);
        QVERIFY(messages->messages.isEmpty());
        QCOMPARE(pane->rowCount(), before + 1);
        QCOMPARE(pane->value(column).toString(), value);
        // 王芳 started with one payment, so her records across the three tables add up to two after
        // the new one is saved.
        QCOMPARE(home->dm().QueryInt("select count(*) from t_BKrec where F_mainID = 2") +
                     home->dm().QueryInt("select count(*) from t_SKrec where F_mainID = 2") +
                     home->dm().QueryInt("select count(*) from t_TXrec where F_mainID = 2"),
                 qint64(2));
    }

    void reportCommandsUseTheList() {
        open();
        trainees()->setCurrentRow(0);
        const auto previews = [] {
            QList<QWidget*> out;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == "TfrmReportPreview") out.append(w);
            return out;
        };
        // Closing may take effect later, so the preview count is polled back to zero.
        window->command("Action303")->trigger();
        QCOMPARE(previews().size(), 1);
        previews().first()->close();
        QTRY_COMPARE(previews().size(), 0);
        // An empty list opens nothing.
        window->findChild<QComboBox*>("cbbSearchField")->setCurrentIndex(0);
        window->findChild<QLineEdit*>("edtSearchText")->setText("没有这个人");
        window->command("Action304")->trigger();
        QCOMPARE(previews().size(), 0);
    }

    void currentTraineeReportPrintsTheClickedTrainee() {
        open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // 王芳 must be at a row other than 0, so clicking her row really moves the current row away
        // from the first trainee.
        QTableView* view = trainees()->view();
        const int row = names().indexOf("王芳");
        QVERIFY(row > 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 1)).center());
        QCOMPARE(trainees()->currentRow(), row);
        const auto openPreview = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* preview = qobject_cast<TfrmReportPreview*>(w); preview && preview->isVisible()) return preview;
            return static_cast<TfrmReportPreview*>(nullptr);
        };
        window->command("Action303")->trigger();
        // The preview must print only the clicked trainee, name and code. QPointer turns null once
        // the closed preview is deleted.
        QPointer<TfrmReportPreview> preview = openPreview();
        QVERIFY(preview);
        QString text = preview->document().bodyDocument()->toPlainText();
        QVERIFY2(text.contains("王芳") && text.contains("Y201212002"), qPrintable(text));
        QVERIFY(!text.contains("王小明") && !text.contains("赵六"));
        preview->close();
        QTRY_VERIFY(preview.isNull());

        // The list report prints every listed trainee.
        window->command("Action304")->trigger();
        preview = openPreview();
        QVERIFY(preview);
        text = preview->document().bodyDocument()->toPlainText();
        QVERIFY(text.contains("王小明") && text.contains("王芳") && text.contains("赵六") && !text.contains("李四"));
        preview->close();
    }

    void statusBarAndViewToggles() {
        open();
        // The operator label has a leading space. The clock label must parse as a timestamp and
        // change within 2.5 s.
        QCOMPARE(window->findChild<QLabel*>("StatusPanel1")->text(), QString(" admin"));
        const QString clock = window->findChild<QLabel*>("StatusPanel3")->text().trimmed();
        QVERIFY(QDateTime::fromString(clock, "yyyy-MM-dd hh:mm:ss").isValid());
        QTRY_VERIFY_WITH_TIMEOUT(window->findChild<QLabel*>("StatusPanel3")->text().trimmed() != clock, 2500);
        QStringList view;
        // Each view menu entry is read with a tick appended when checked; all three start checked.
        for (QAction* a : window->topMenu("mi600")->actions()) view.append(a->text() + (a->isChecked() ? "√" : ""));
        QCOMPARE(view, QStringList({"工具栏√", "导航树√", "状态栏√"}));
        QCOMPARE(window->topMenu("mi800")->actions().size(), 3);
        window->command("miStatusBar")->trigger();
        QVERIFY(!window->statusBar()->isVisible());
        window->command("miToolBar")->trigger();
        QVERIFY(!window->findChild<QToolBar*>("ToolBar1")->isVisible());
        window->command("miToolBar")->trigger();
        QVERIFY(window->findChild<QToolBar*>("ToolBar1")->isVisible());
        // Hidden through the tool bar's own pop-up menu, the 视图 tick follows.
        std::unique_ptr<QMenu> popup(window->createPopupMenu());
        QAction* toolBarEntry = nullptr;
        for (QAction* a : popup->actions())
            if (a->text() == "工具栏") toolBarEntry = a;
        QVERIFY(toolBarEntry);
        toolBarEntry->trigger();
        QVERIFY(!window->findChild<QToolBar*>("ToolBar1")->isVisible());
        QVERIFY(!window->command("miToolBar")->isChecked());

        // 导航树 and the small button beside the search bar flip the navigation list, the tick following both.
        auto* navigation = window->findChild<QWidget*>("NavigationPanel");
        window->command("miNavTree")->trigger();
        QVERIFY(!navigation->isVisible());
        QTest::mouseClick(window->findChild<QToolButton*>("btnNavToggle"), Qt::LeftButton);
        QVERIFY(navigation->isVisible());
        QVERIFY(window->command("miNavTree")->isChecked());
        QTest::mouseClick(window->findChild<QToolButton*>("btnNavToggle"), Qt::LeftButton);
        QVERIFY(!navigation->isVisible());
        QVERIFY(!window->command("miNavTree")->isChecked());
    }
};

// Creates the application and runs each private slot as a test. The moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
