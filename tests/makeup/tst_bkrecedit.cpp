/*
 * Tests TfrmBKrecEdit against a TraineePaneFixture over t_BKrec, rebuilt for each test by init.
 * Each test opens the editor in mode 0 (the 新增 title) or 1 (the 修改 title), fills it through
 * MakeUpInputs, clicks OK, and then reads t_BKrec and T_employee back with SQL.
 * ScriptedMessageService::Scope records the message boxes. The literal 37 in the SQL is the
 * fixture trainee's F_mainID, as the saved-record comparison in resultUpdatesTheTrainee shows.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include "CurrentOperator.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "FrmBKrecEdit.h"
#include "GridCursor.h"
#include "PortableSql.h"
#include "MakeUpInputs.h"
#include "OptionalDateEdit.h"
#include "RefusedWrites.h"
#include "ScriptedMessageService.h"
#include "TraineePaneFixture.h"

// The make-up editor over real grids: the trainee list and the trainee's make-up pane.
class TestBKrecEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<TraineePaneFixture> fixture;
    // Reset in cleanup before the fixture whose data it shows.
    std::unique_ptr<TfrmBKrecEdit> editor;
    TdmData& dm() { return fixture->dm(); }
    GridCursor* pane() { return fixture->pane.get(); }

    // Replaces, and so destroys, any editor opened earlier in the same test.
    void open(int mode) { editor = fixture->open<TfrmBKrecEdit>(mode); }
    template <class W = QWidget>
    W* input(const char* name) {
        return inputOf<W>(editor.get(), name);
    }
    QComboBox* subject() { return MakeUpInputs::subject(editor.get()); }
    void typeSubject(const QString& text) { MakeUpInputs::typeSubject(editor.get(), text); }
    void setExamDate(const QString& date) { MakeUpInputs::setExamDate(editor.get(), date); }
    void choose(const QString& result) { MakeUpInputs::choose(editor.get(), result); }
    void tickUpdate() { MakeUpInputs::tickUpdate(editor.get()); }
    void ok() { clickOk(editor.get()); }
    QString trainee(const char* column) {
        // The column name is spliced into the SQL as text; only the trainee id is bound.
        return dm().QueryText(QStringLiteral("select %1 from T_employee where F_ID = ?").arg(QLatin1String(column)),
                              {fixture->traineeId});
    }
    int records() { return fixture->records(); }

private Q_SLOTS:
    void init() { fixture = std::make_unique<TraineePaneFixture>(QStringLiteral("t_BKrec")); }
    void cleanup() {
        editor.reset();
        fixture.reset();
    }

    // The trainee's exam deadline warnings stand above the buttons while a
    // make-up exam is typed; they do not stop its save.
    void showsTheTraineesDeadlineWarnings() {
        ScriptedMessageService::Scope messages;
        // Four earlier make-ups make the label report four attempts. A fifth failed make-up still
        // saves with no message, giving five records.
        for (const char* month : {"2012-02-01", "2012-03-01", "2012-04-01", "2012-05-01"})
            QVERIFY(dm().RunSQL("insert into t_BKrec (F_mainID, F_ItemName, F_BKdate, F_IFtg, F_editDate) "
                                "values (37, '桩考', ?, 0, ?)", {month, month}));
        open(0);
        auto* line = input<QLabel>("lblExamWarning");
        QVERIFY(line->isVisibleTo(editor.get()));
        QCOMPARE(line->text(), QStringLiteral("科目二已补考 4 次（上限 5 次）；已审核收款 0.00 元，学费 3800.00 元，尚欠 3800.00 元"));
        typeSubject(QStringLiteral("桩考"));
        setExamDate(QStringLiteral("2012-06-01"));
        choose(QStringLiteral("未通过"));
        ok();
        QVERIFY(messages->messages.isEmpty());
        QVERIFY(!editor->isVisible());
        QCOMPARE(records(), 5);

        // Paid in full: nothing to say.
        QVERIFY(dm().RunSQL("delete from t_BKrec"));
        // Deleting the make-ups and recording an audited payment of 3800, the whole fee quoted
        // above, leaves neither a count nor a debt to report.
        QVERIFY(dm().RunSQL("insert into t_SKrec (F_mainID, F_SKprice, F_SHemp, F_SHdate) values (37, 3800, '王五', '2012-05-02')"));
        open(0);
        QVERIFY(!input("lblExamWarning")->isVisibleTo(editor.get()));
    }

    void newRecordShowsTheTraineeAndTheOperator() {
        open(0);
        QCOMPARE(editor->windowTitle(), QStringLiteral("学员补考记录 - 新增"));
        QVERIFY(input<QPlainTextEdit>("Memo2")->toPlainText().contains(QStringLiteral("  姓    名:李四")));
        QCOMPARE(input<QLineEdit>("edtOperName")->text(), QStringLiteral("王五"));
        QVERIFY(!input("cbGXflag")->isVisibleTo(editor.get()));
        QVERIFY(input("CheckBox1")->isVisibleTo(editor.get()));
        QVERIFY(!input("DBNavigator1")->isVisibleTo(editor.get()));
    }

    // The result goes into the trainee's flag and date with the record, in one save;
    // a failed make-up clears an earlier pass.
    void resultUpdatesTheTrainee_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("flag");
        QTest::newRow("passed") << QStringLiteral("通  过") << QStringLiteral("1");
        QTest::newRow("failed") << QStringLiteral("未通过") << QStringLiteral("0");
    }
    void resultUpdatesTheTrainee() {
        QFETCH(QString, result);
        QFETCH(QString, flag);
        ScriptedMessageService::Scope messages;
        // The trainee starts with the opposite flag: 0 when a pass is expected, 1 when a fail is
        // expected. Reading back `flag` therefore proves that the save wrote it.
        QVERIFY(dm().RunSQL(QStringLiteral("update T_employee set F_kemu3 = ?"), {flag == u"1" ? 0 : 1}));
        open(0);
        typeSubject(QStringLiteral("科目三"));
        setExamDate(QStringLiteral("2012-05-20"));
        choose(result);
        // The update box shows once a make-up date is set.
        QVERIFY(input("cbGXflag")->isVisibleTo(editor.get()));
        tickUpdate();
        ok();
        QVERIFY(!editor->isVisible());
        QCOMPARE(trainee("F_kemu3"), flag);
        QCOMPARE(trainee("F_KM3date"), QStringLiteral("2012-05-20"));
        // The fields are joined with '|' so that one comparison covers the subject, date, result,
        // trainee and operator.
        QCOMPARE(dm().QueryText(QStringLiteral("select F_ItemName || '|' || F_BKdate || '|' || F_IFtg || '|' || "
                                               "F_mainID || '|' || F_operName from t_BKrec")),
                 QStringLiteral("科目三|2012-05-20|%1|37|王五").arg(flag));
        QVERIFY(messages->messages.isEmpty());
        // The pane stands on the new record.
        QCOMPARE(pane()->rowCount(), 1);
        QCOMPARE(pane()->value(QStringLiteral("F_ItemName")).toString(), QStringLiteral("科目三"));
    }

    // No make-up date: no update box, and the trainee stays as it was whatever was ticked before.
    void noExamDateChangesNothing() {
        open(0);
        typeSubject(QStringLiteral("科目三"));
        setExamDate(QStringLiteral("2012-05-20"));
        tickUpdate();
        choose(QStringLiteral("未通过"));
        // Unticking the date after ticking the update box hides the box. The record is still
        // saved, with a fixed F_BKdate rather than the typed one.
        QTest::mouseClick(input<OptionalDateEdit>("dtpBKdate")->checkBox(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!input("cbGXflag")->isVisibleTo(editor.get()));
        ok();
        QCOMPARE(records(), 1);
        QCOMPARE(trainee("F_kemu3"), QStringLiteral("1"));
        QCOMPARE(trainee("F_KM3date"), QStringLiteral("2012-01-02"));
        QCOMPARE(dm().QueryText(QStringLiteral("select F_BKdate from t_BKrec")), QStringLiteral("1900-08-14"));
    }

    void fifthSubjectChangesNothing() {
        open(0);
        typeSubject(QStringLiteral("科目二"));
        setExamDate(QStringLiteral("2012-05-20"));
        choose(QStringLiteral("未通过"));
        tickUpdate();
        // With 科目二 as the subject, the record is saved but F_kemu3 and F_KM3date keep their
        // earlier values, even though the update box is ticked.
        ok();
        QCOMPARE(records(), 1);
        QCOMPARE(trainee("F_kemu3"), QStringLiteral("1"));
        QCOMPARE(trainee("F_KM3date"), QStringLiteral("2012-01-02"));
    }

    void emptySubjectIsRefused() {
        ScriptedMessageService::Scope messages;
        open(0);
        // No subject: the message is shown, the editor stays open, and nothing is written.
        ok();
        QCOMPARE(messages->last(), QStringLiteral("项目名称不能为空！"));
        QCOMPARE(messages->messages.last().kind, 0);
        QVERIFY(editor->isVisible());
        QCOMPARE(records(), 0);
    }

    // The record date is shown, not stored: the record keeps the time it was saved.
    void editStampIsTheSaveTime() {
        open(0);
        auto* date = input<QDateEdit>("dtpEditDate");
        date->setFocus();
        date->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(date, "2001");
        QCOMPARE(date->date().year(), 2001);
        typeSubject(QStringLiteral("科目一"));
        // The stamp is stored to the second. One second is taken off `before` so that a save in
        // the same second is not cut below it, and the 2001 typed above must not appear in the
        // stamp.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        ok();
        const QString stamp = dm().QueryText(QStringLiteral("select F_editDate from t_BKrec"));
        const QDateTime saved = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QVERIFY2(saved.isValid(), qPrintable(stamp));
        QVERIFY(saved >= before && saved <= QDateTime::currentDateTime());
    }

    // A trainee update that fails takes the record with it: nothing is written and the user is told.
    void failingSaveRollsBackWhole() {
        ScriptedMessageService::Scope messages;
        // Any update of T_employee is refused, so the record insert that goes with it must roll
        // back too. The editor stays open with its inputs kept so the user can try again.
        QVERIFY(refuseWrites(dm().database(), {.table = "T_employee", .event = "update"}));
        open(0);
        typeSubject(QStringLiteral("科目三"));
        setExamDate(QStringLiteral("2012-05-20"));
        choose(QStringLiteral("通  过"));
        tickUpdate();
        ok();
        QCOMPARE(messages->last(), QStringLiteral("保存失败，请检测数据库连接！"));
        QCOMPARE(messages->messages.last().kind, 3);
        QVERIFY(editor->isVisible());
        QCOMPARE(records(), 0);
        QCOMPARE(trainee("F_KM3date"), QStringLiteral("2012-01-02"));
        QCOMPARE(subject()->currentText(), QStringLiteral("科目三"));
    }

    // 连续新增: each record belongs to the same trainee; the inputs start again, the update box keeps its tick.
    void continuousEntryKeepsTheTrainee() {
        open(0);
        // The window must be active before focusWidget can report the editor's focus after the
        // save.
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        // CheckBox1 is the continuous-entry box that newRecordShowsTheTraineeAndTheOperator finds
        // visible. With it ticked, OK saves and keeps the editor open.
        QTest::mouseClick(input<QCheckBox>("CheckBox1"), Qt::LeftButton, {}, QPoint(5, 5));
        typeSubject(QStringLiteral("科目一"));
        ok();
        QVERIFY(editor->isVisible());
        QCOMPARE(subject()->currentText(), QString());
        QCOMPARE(QApplication::focusWidget(), input<QDateEdit>("dtpEditDate"));
        typeSubject(QStringLiteral("桩考"));
        ok();
        QCOMPARE(joinedRows(dm().database(), "select F_ItemName || ':' || F_mainID from t_BKrec order by F_ID", " "),
                 QStringLiteral("科目一:37 桩考:37"));
    }

    // Editing: the navigator walks the pane and the editor shows the record it stands on.
    void navigatorMovesThePane() {
        for (const char* item : {"科目一", "桩考", "七选三"})
            QVERIFY(dm().RunSQL(QStringLiteral("insert into t_BKrec (F_mainID, F_ItemName, F_editDate) "
                                               "values (37, ?, '2020-01-0' || (select count(*) + 1 from t_BKrec))"),
                                {QString::fromUtf8(item)}));
        fixture->openPane();
        // The pane must stand on row 0 before the editor opens in mode 1, because the editor loads
        // the record the pane stands on.
        fixture->paneGrid.setCurrentRow(0);
        open(1);
        QCOMPARE(editor->windowTitle(), QStringLiteral("学员补考记录 - 修改"));
        QCOMPARE(subject()->currentText(), QStringLiteral("科目一"));
        // The navigator moves the pane's current row, and the editor follows it.
        QTest::mouseClick(input<QToolButton>("nbNext"), Qt::LeftButton);
        QCOMPARE(fixture->paneGrid.currentRow(), 1);
        QCOMPARE(subject()->currentText(), QStringLiteral("桩考"));
        QTest::mouseClick(input<QToolButton>("nbLast"), Qt::LeftButton);
        QCOMPARE(fixture->paneGrid.currentRow(), 2);
        QCOMPARE(subject()->currentText(), QStringLiteral("七选三"));
        // A change saved in edit mode stays on its record.
        typeSubject(QStringLiteral("科目三"));
        // In edit mode the change overwrites the current record. The count stays 3, and the pane
        // stays on that row.
        ok();
        QCOMPARE(pane()->value(QStringLiteral("F_ItemName")).toString(), QStringLiteral("科目三"));
        QCOMPARE(records(), 3);
    }
};

QTEST_MAIN(TestBKrecEdit)
#include "tst_bkrecedit.moc"
