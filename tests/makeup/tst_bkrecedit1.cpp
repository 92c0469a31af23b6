/*
 * Tests the make-up exam record editor against a TraineeListFixture, which seeds trainees and
 * shows the t_BKrec rows in a grid. Some tests let openMakeUpEditor show the editor modally, and
 * whenModal scripts the dialog once it appears. Others open it directly through open() and drive
 * it without a modal loop. Results are read back through fixture->stored, direct dm() queries and
 * the list's current row. Each test gets a fresh fixture from init, and cleanup destroys the
 * editor before the fixture it was opened from.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "DataDm.h"
#include "FrmBKrecEdit1.h"
#include "MakeUpEditors.h"
#include "MakeUpInputs.h"
#include "ModalDriver.h"
#include "RefusedWrites.h"
#include "ScriptedMessageService.h"
#include "TraineeListFixture.h"
#include "TraineePaneFixture.h"

using namespace MakeUpInputs;

// The make-up exam list's editor over the list's rows in a real grid, its trainee chosen with the picker.
class TestBKrecEdit1 : public QObject {
    Q_OBJECT

    std::unique_ptr<TraineeListFixture> fixture;
    // Set only by open(); tests that go through openMakeUpEditor leave it null, so shown() and
    // direct driving apply only after open().
    std::unique_ptr<TfrmBKrecEdit1> editor;
    TdmData& dm() { return fixture->dm(); }

    // Mode 0 opens a new record and mode 1 edits the list's current record, as saveNeedsATrainee
    // relies on.
    void open(int mode) { editor = fixture->open<TfrmBKrecEdit1>(mode); }
    QString shown(const char* box) { return inputOf<QLineEdit>(editor.get(), box)->text(); }
    // Inserts one record linked to trainee key link, with fixed dates and operator columns. It
    // reopens the list so the grid sees the row, then returns the largest F_ID, which is taken as
    // the new row's key.
    qint64 addRecord(int link, const QString& subject) {
        dm().RunSQL(QStringLiteral("insert into t_BKrec (F_mainID, F_ItemName, F_BKdate, F_IFtg, F_FZemp, F_editDate, "
                                   "F_operName) values (?, ?, '2012-05-01', 0, '钱八', '2012-05-01 08:00:00', '赵六')"),
                    {link, subject});
        // Without reopening, the list would not hold the inserted row, and edit-mode tests would
        // have no current record to load.
        fixture->openList();
        return dm().QueryInt(QStringLiteral("select max(F_ID) from t_BKrec"));
    }
    // The column name is spliced into the SQL text rather than bound, so only fixed literal column
    // names are passed in.
    QString trainee(int link, const char* column) {
        return dm().QueryText(QStringLiteral("select %1 from T_employee where F_mainID = ?").arg(QLatin1String(column)),
                              {link});
    }

private Q_SLOTS:
    void init() {
        // The fixture is told which table the list shows and which record columns its query
        // selects.
        fixture = std::make_unique<TraineeListFixture>(
            QStringLiteral("t_BKrec"),
            QStringLiteral("r.F_ID, r.F_ItemName, r.F_BKdate, r.F_IFtg, r.F_FZemp, r.F_memo1, r.F_editDate, r.F_operName"));
    }
    void cleanup() {
        // Reset first so the editor goes before the fixture whose list and data module it was
        // opened over.
        editor.reset();
        fixture.reset();
    }

    // The list's "新增": the trainee picked by file number, the record saved to that trainee, the list on it.
    void newRecordForThePickedTrainee() {
        // A seeded record makes the record count after saving 2, which tells the new row apart
        // from an empty table.
        addRecord(37, QStringLiteral("桩考"));
        QString caption, before, after;
        // The handler runs once the modal editor appears. It records the name box before and after
        // the picker so the test can show that picking fills it.
        whenModal(QStringLiteral("TfrmBKrecEdit1"), [&](QWidget* w) {
            caption = w->windowTitle();
            before = inputOf<QLineEdit>(w, "edtName")->text();
            pickTrainee(w, [](QWidget* picker) { pickByCode(picker, QStringLiteral("A1012")); });
            after = inputOf<QLineEdit>(w, "edtName")->text();
            typeSubject(w, QStringLiteral("科目二"));
            clickOk(w);
        });
        // true opens the editor in new-record mode, which the caption checked below confirms.
        openMakeUpEditor(dm(), true, *fixture->list, nullptr);
        QCOMPARE(caption, QStringLiteral("学员补考记录 - 新增"));
        QCOMPARE(before, QString());
        QCOMPARE(after, QStringLiteral("王二"));
        const qint64 key = dm().QueryInt(QStringLiteral("select max(F_ID) from t_BKrec"));
        QCOMPARE(fixture->records(), 2);
        // The picker chose file number A1012, and 38 is that trainee's key, so the record is
        // linked by key rather than by name.
        QCOMPARE(fixture->stored(key, "F_mainID").toInt(), 38);
        QCOMPARE(fixture->stored(key, "F_ItemName").toString(), QStringLiteral("科目二"));
        // The operator stored differs from the seeded row's operator, so the save does not copy it
        // from the list.
        QCOMPARE(fixture->stored(key, "F_operName").toString(), QStringLiteral("王五"));
        // After saving, the list's current row is the new record, not the seeded one.
        QCOMPARE(fixture->list->value(QStringLiteral("F_ID")).toLongLong(), key);
        QCOMPARE(fixture->list->value(QStringLiteral("F_name")).toString(), QStringLiteral("王二"));
    }

    // The line follows the trainee the picker chose.
    void deadlineWarningsFollowTheChosenTrainee() {
        // Three years and five days back, so with a three-year validity the permit lapsed about
        // five days ago. The message below carries that day count.
        const QDate permit = QDate::currentDate().addDays(-5).addYears(-3);
        // Only trainee 38 gets the lapsed date, so only picking A1012 should show the warning.
        QVERIFY(dm().RunSQL("update T_employee set F_ZKZdate = ? where F_mainID = 38", {permit.toString(Qt::ISODate)}));
        QString before, chosen, other;
        whenModal(QStringLiteral("TfrmBKrecEdit1"), [&](QWidget* w) {
            auto* line = inputOf<QLabel>(w, "lblExamWarning");
            // A hidden label is recorded as empty text, so "hidden" and "blank" compare the same.
            before = line->isVisibleTo(w) ? line->text() : QString();
            pickTrainee(w, [](QWidget* picker) { pickByCode(picker, QStringLiteral("A1012")); });
            chosen = line->isVisibleTo(w) ? line->text() : QString();
            // Picking a trainee without a lapsed date must clear or hide the warning left by the
            // previous pick.
            pickTrainee(w, [](QWidget* picker) { pickByCode(picker, QStringLiteral("B1120")); });
            other = line->isVisibleTo(w) ? line->text() : QString();
        });
        openMakeUpEditor(dm(), true, *fixture->list, nullptr);
        QCOMPARE(before, QString());
        const QDate expiry = permit.addYears(3);
        QCOMPARE(chosen, QStringLiteral("学习驾驶证明 %1 已过期 %2 天")
                             .arg(expiry.toString(Qt::ISODate))
                             .arg(expiry.daysTo(QDate::currentDate())));
        QCOMPARE(other, QString());
    }

    // "修改" loads the list's current record with its trainee; saving keeps it on the record.
    void editRoundTrip() {
        const qint64 key = addRecord(37, QStringLiteral("科目一"));
        whenModal(QStringLiteral("TfrmBKrecEdit1"), [&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("学员补考记录 - 修改"));
            QCOMPARE(inputOf<QLineEdit>(w, "cbeCode")->text(), QStringLiteral("A1001"));
            QCOMPARE(inputOf<QLineEdit>(w, "edtName")->text(), QStringLiteral("李四"));
            QCOMPARE(inputOf<QLineEdit>(w, "edtJLemp")->text(), QStringLiteral("张教练"));
            QCOMPARE(subject(w)->currentText(), QStringLiteral("科目一"));
            typeSubject(w, QStringLiteral("七选三"));
            clickOk(w);
        });
        // false opens the editor on the list's current record, the one addRecord just made.
        openMakeUpEditor(dm(), false, *fixture->list, nullptr);
        QCOMPARE(fixture->records(), 1);
        QCOMPARE(fixture->stored(key, "F_ItemName").toString(), QStringLiteral("七选三"));
        // Changing only the subject leaves the trainee link as loaded.
        QCOMPARE(fixture->stored(key, "F_mainID").toInt(), 37);
        QCOMPARE(fixture->list->value(QStringLiteral("F_ItemName")).toString(), QStringLiteral("七选三"));
    }

    // Choosing another trainee moves the record; the passed subject goes into the new trainee's file only.
    void recordMovedToAnotherTrainee() {
        const qint64 key = addRecord(37, QStringLiteral("科目三"));
        addRecord(38, QStringLiteral("桩考"));
        // Row 0 is expected to hold the record keyed key, which mode 1 then loads.
        fixture->listGrid.setCurrentRow(0);
        open(1);
        pickTrainee(editor.get(), [](QWidget* picker) { pickByCode(picker, QStringLiteral("B1120")); });
        QCOMPARE(shown("edtName"), QStringLiteral("赵一"));
        setExamDate(editor.get(), QStringLiteral("2012-05-20"));
        choose(editor.get(), QStringLiteral("通  过"));
        // Ticking the update box makes the save also write the passed subject's result and date
        // into the chosen trainee's file, as the checks on trainee 39 show.
        tickUpdate(editor.get());
        clickOk(editor.get());
        QCOMPARE(fixture->stored(key, "F_mainID").toInt(), 39);
        // A pass on subject three is stored as the text "1" together with the exam date just
        // entered.
        QCOMPARE(trainee(39, "F_kemu3"), QStringLiteral("1"));
        QCOMPARE(trainee(39, "F_KM3date"), QStringLiteral("2012-05-20"));
        // The trainee the record left keeps its own result.
        QCOMPARE(trainee(37, "F_kemu3"), QStringLiteral("1"));
        // Trainee 37's seeded date stays, so the update is applied only to the record's new
        // trainee.
        QCOMPARE(trainee(37, "F_KM3date"), QStringLiteral("2012-01-02"));
        QCOMPARE(fixture->list->value(QStringLiteral("F_ID")).toLongLong(), key);
        QCOMPARE(fixture->list->value(QStringLiteral("F_name")).toString(), QStringLiteral("赵一"));
    }

    // No trainee chosen, or the record's trainee deleted: the save is refused and nothing is written.
    void saveNeedsATrainee_data() {
        // The row flag picks between a new record with no pick and editing a record whose trainee
        // is gone.
        QTest::addColumn<bool>("editing");
        QTest::newRow("new record, no trainee picked") << false;
        QTest::newRow("record whose trainee was deleted") << true;
    }
    void saveNeedsATrainee() {
        QFETCH(bool, editing);
        if (editing) {
            // No trainee has key 99, so the list's joined trainee columns come back null for this
            // record, as the next check confirms.
            addRecord(99, QStringLiteral("科目一"));
            QCOMPARE(fixture->list->value(QStringLiteral("F_mainID")), QVariant());
        }
        // For the new-record row no record exists, so both reads give the same value. For the edit
        // row, key 1 is the record just added, and its edit time must not change.
        const QString before = fixture->stored(1, "F_editDate").toString();
        ScriptedMessageService::Scope messages;
        open(editing ? 1 : 0);
        // None of the trainee boxes are filled, so the save has no name to go on.
        for (const char* box : {"cbeCode", "edtName", "edtBMdate", "edtJLemp", "edtEmpName"}) QCOMPARE(shown(box), QString());
        typeSubject(editor.get(), QStringLiteral("科目二"));
        clickOk(editor.get());
        // Only the empty-name message appears, and it appears once; no other message is shown.
        QCOMPARE(messages->texts_of(0), QStringList({QStringLiteral("学员姓名不能为空！")}));
        QCOMPARE(fixture->records(), editing ? 1 : 0);
        QCOMPARE(fixture->stored(1, "F_editDate").toString(), before);
        // A refused save keeps the editor open with its input.
        QVERIFY(editor->isVisible());
    }

    // The record and the trainee update are one transaction: when the update fails neither is stored.
    void failingSaveIsRolledBackWhole() {
        // Every update of T_employee now fails, while inserts into t_BKrec still succeed on their
        // own.
        QVERIFY(refuseWrites(dm().database(), {.table = "T_employee", .event = "update"}));
        ScriptedMessageService::Scope messages;
        open(0);
        pickTrainee(editor.get(), [](QWidget* picker) { pickByCode(picker, QStringLiteral("A1012")); });
        typeSubject(editor.get(), QStringLiteral("科目一"));
        setExamDate(editor.get(), QStringLiteral("2012-05-20"));
        choose(editor.get(), QStringLiteral("通  过"));
        // Ticking the update box makes the save touch T_employee, where the refusal strikes after
        // the record insert.
        tickUpdate(editor.get());
        clickOk(editor.get());
        QCOMPARE(messages->texts_of(3), QStringList({QStringLiteral("保存失败，请检测数据库连接！")}));
        // No record remains, so the earlier insert was undone along with the failed update.
        QCOMPARE(fixture->records(), 0);
        QVERIFY(editor->isVisible());
        // The form keeps the picked trainee so the operator can retry.
        QCOMPARE(shown("edtName"), QStringLiteral("王二"));
    }

    // Records entered in a row each need their trainee chosen anew.
    void continuousEntryClearsTheTrainee() {
        open(0);
        // Clicking near the top-left corner lands on the box itself and turns on entry of several
        // records in a row.
        QTest::mouseClick(inputOf<QCheckBox>(editor.get(), "CheckBox1"), Qt::LeftButton, {}, QPoint(5, 5));
        pickTrainee(editor.get(), [](QWidget* picker) { pickByCode(picker, QStringLiteral("A1001")); });
        clickOk(editor.get());
        QCOMPARE(fixture->records(), 1);
        // With the box ticked, a successful save keeps the editor open for the next record.
        QVERIFY(editor->isVisible());
        QCOMPARE(shown("edtName"), QString());
        QCOMPARE(shown("cbeCode"), QString());
    }
};

QTEST_MAIN(TestBKrecEdit1)
#include "tst_bkrecedit1.moc"
