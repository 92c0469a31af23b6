/*
 * Exercises the reminder editor of the current trainee by typing into its inputs and pressing OK,
 * then reads t_TXrec back directly to check what was stored. A TraineePaneFixture supplies the
 * database, the trainee list, and the reminders pane the editor writes through; the expected rows
 * show trainee F_mainID 37 and operator 王五. Each test builds a fresh fixture and opens the editor
 * either to add a reminder or to change the pane's current row. A scripted message service
 * captures refusals so they can be checked without dialogs blocking.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include "DataDm.h"
#include "FrmTXrecEdit.h"
#include "ScriptedMessageService.h"
#include "TraineePaneFixture.h"

// The reminder editor of the current trainee over real grids: the trainee list and its reminders pane.
class TestTXrecEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<TraineePaneFixture> fixture;
    std::unique_ptr<TfrmTXrecEdit> editor;
    TdmData& dm() { return fixture->dm(); }

    // Mode 0 opens the editor for a new reminder and mode 1 for the pane's current one, as the
    // window titles checked below show.
    void open(int mode) { editor = fixture->open<TfrmTXrecEdit>(mode); }
    template <class W = QWidget>
    W* input(const char* name) {
        // Finds a child input by object name, typed as W; the default QWidget is enough for
        // visibility checks.
        return inputOf<W>(editor.get(), name);
    }
    QComboBox* subject() { return input<QComboBox>("cbbCaption"); }
    QComboBox* time() { return input<QComboBox>("cbbAwokeTime"); }
    void typeDetails(const QString& text) {
        auto* details = input<QPlainTextEdit>("Mem1");
        // Clicking the viewport gives the text box focus, so the typing lands in it rather than in
        // the previously focused input.
        QTest::mouseClick(details->viewport(), Qt::LeftButton);
        typeText(details, text);
    }
    void ok() { clickOk(editor.get()); }
    // The columns of the reminders, oldest first, joined by "|".
    QStringList saved() {
        QSqlQuery q(dm().database());
        // Ordering by F_ID lists reminders in the order they were inserted, so the expected rows
        // follow saving order.
        q.exec(QStringLiteral("select F_mainID, F_awokeDate, F_awokeTime, F_caption, F_memo1, F_editDate, F_operName "
                              "from t_TXrec order by F_ID"));
        QStringList rows;
        while (q.next()) {
            QStringList columns;
            // The count of seven matches the select list; empty values come back as empty strings,
            // so an unset time shows as two adjacent bars.
            for (int i = 0; i < 7; ++i) columns << q.value(i).toString();
            rows << columns.join(u'|');
        }
        return rows;
    }
    static QString today() { return QDate::currentDate().toString(Qt::ISODate); }

private Q_SLOTS:
    void init() { fixture = std::make_unique<TraineePaneFixture>(QStringLiteral("t_TXrec")); }
    void cleanup() {
        editor.reset();
        fixture.reset();
    }

    // A new reminder: the inputs start from today, the entry date shows with its time and is saved as a date.
    void newReminderRoundTrip() {
        // Code-table rows of types awoketime and caption fill the time and subject drop-downs, as
        // the findText checks show.
        QVERIFY(dm().RunSQL(QStringLiteral("insert into t_code (F_type, F_name) values ('awoketime', '上午'), "
                                           "('caption', '约考科目二'), ('caption', '收尾款')")));
        ScriptedMessageService::Scope messages;
        open(0);
        QCOMPARE(editor->windowTitle(), QStringLiteral("学员提醒记录 - 新增"));
        QVERIFY(input<QPlainTextEdit>("Memo2")->toPlainText().contains(QStringLiteral("  档案编号:Y201205001")));
        QCOMPARE(input<QDateEdit>("dtpAwokeDate")->date(), QDate::currentDate());
        QCOMPARE(input<QLineEdit>("edtOperName")->text(), QStringLiteral("王五"));
        const QDateTime shown = QDateTime::fromString(input<QLineEdit>("edtEditDate")->text(),
                                                      QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QVERIFY(shown.isValid());
        // The entry date is shown with seconds; allowing up to a minute absorbs slow machines
        // while still proving it is the current time.
        QVERIFY(qAbs(shown.secsTo(QDateTime::currentDateTime())) < 60);
        QVERIFY(input<QLineEdit>("edtEditDate")->isReadOnly());
        QVERIFY(time()->findText(QStringLiteral("上午")) >= 0);
        QVERIFY(subject()->findText(QStringLiteral("收尾款")) >= 0);

        typeDate(input<QDateEdit>("dtpAwokeDate"), QStringLiteral("2031-04-09"));
        // The surrounding spaces show that time and subject are trimmed on save while the details
        // keep theirs, as the expected ' 带身份证 ' shows.
        typeOver(time()->lineEdit(), QStringLiteral(" 上午九点 "));
        typeOver(subject()->lineEdit(), QStringLiteral(" 约考科目二 "));
        typeDetails(QStringLiteral(" 带身份证 "));
        ok();
        QVERIFY(messages->messages.isEmpty());
        QVERIFY(!editor->isVisible());
        // The entry date is stored as today's date alone, without the time shown on screen.
        QCOMPARE(saved(), QStringList({QStringLiteral("37|2031-04-09|上午九点|约考科目二| 带身份证 |%1|王五").arg(today())}));
        // The pane stands on the reminder of the saved date.
        QCOMPARE(fixture->pane->value(QStringLiteral("F_caption")).toString(), QStringLiteral("约考科目二"));
    }

    // Editing shows the stored reminder as it is and saves the change with today's date and operator.
    void editRoundTrip() {
        QVERIFY(dm().RunSQL(QStringLiteral("insert into t_TXrec (F_mainID, F_awokeDate, F_awokeTime, F_caption, "
                                           "F_memo1, F_editDate, F_operName) values "
                                           "(37, '2030-01-05', '下午', '体检', '医院三楼', '2029-12-30', '赵六'), "
                                           "(37, '2030-02-01', '', '交费', '', '2029-12-31', '赵六')")));
        fixture->openPane();
        // Row 0 is the 体检 reminder, inserted first.
        fixture->paneGrid.setCurrentRow(0);
        open(1);
        QCOMPARE(editor->windowTitle(), QStringLiteral("学员提醒记录 - 修改"));
        QVERIFY(input("DBNavigator1")->isVisibleTo(editor.get()));
        // In edit mode the navigator is shown and the continuous-entry tick is hidden.
        QVERIFY(!input("CheckBox1")->isVisibleTo(editor.get()));
        QCOMPARE(input<QDateEdit>("dtpAwokeDate")->date(), QDate(2030, 1, 5));
        QCOMPARE(time()->currentText(), QStringLiteral("下午"));
        QCOMPARE(subject()->currentText(), QStringLiteral("体检"));
        QCOMPARE(input<QPlainTextEdit>("Mem1")->toPlainText(), QStringLiteral("医院三楼"));
        QCOMPARE(input<QLineEdit>("edtEditDate")->text(), QStringLiteral("2029-12-30"));
        QCOMPARE(input<QLineEdit>("edtOperName")->text(), QStringLiteral("赵六"));
        // nbNext moves to the next pane row and reloads every input, here to 交费 with its own entry
        // date; nbPrior goes back before editing.
        QTest::mouseClick(input<QToolButton>("nbNext"), Qt::LeftButton);
        QCOMPARE(subject()->currentText(), QStringLiteral("交费"));
        QCOMPARE(input<QLineEdit>("edtEditDate")->text(), QStringLiteral("2029-12-31"));
        QTest::mouseClick(input<QToolButton>("nbPrior"), Qt::LeftButton);
        typeDate(input<QDateEdit>("dtpAwokeDate"), QStringLiteral("2030-01-06"));
        typeOver(subject()->lineEdit(), QStringLiteral("体检复查"));
        ok();
        QVERIFY(!editor->isVisible());
        // Saving replaces the entry date and operator with today and 王五, while fields that were
        // not retyped keep their stored values; the untouched second row keeps 赵六.
        QCOMPARE(saved(), QStringList({QStringLiteral("37|2030-01-06|下午|体检复查|医院三楼|%1|王五").arg(today()),
                                       QStringLiteral("37|2030-02-01||交费||2029-12-31|赵六")}));
        QCOMPARE(fixture->pane->value(QStringLiteral("F_caption")).toString(), QStringLiteral("体检复查"));
    }

    void emptySubjectIsRefused() {
        ScriptedMessageService::Scope messages;
        open(0);
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        // A subject of spaces only counts as empty.
        typeOver(subject()->lineEdit(), QStringLiteral("  "));
        ok();
        // The refusal moves focus to the subject, keeps the editor open and stores nothing.
        QCOMPARE(messages->texts_of(0), QStringList({QStringLiteral("事务主题不能为空！")}));
        QCOMPARE(QApplication::focusWidget(), subject());
        QVERIFY(editor->isVisible());
        QCOMPARE(fixture->records(), 0);
    }

    // 连续新增: each reminder belongs to the same trainee; the inputs start again from the reminder date.
    void continuousEntryKeepsTheTrainee() {
        open(0);
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        // Clicking near the left edge hits the tick box itself rather than its label.
        QTest::mouseClick(input<QCheckBox>("CheckBox1"), Qt::LeftButton, {}, QPoint(5, 5));
        typeDate(input<QDateEdit>("dtpAwokeDate"), QStringLiteral("2031-01-01"));
        typeOver(subject()->lineEdit(), QStringLiteral("约考"));
        ok();
        // With the tick on, OK saves and keeps the editor open, clearing the subject and resetting
        // the date to today with focus on it for the next entry.
        QVERIFY(editor->isVisible());
        QCOMPARE(subject()->currentText(), QString());
        QCOMPARE(input<QDateEdit>("dtpAwokeDate")->date(), QDate::currentDate());
        QCOMPARE(QApplication::focusWidget(), input<QDateEdit>("dtpAwokeDate"));
        typeOver(subject()->lineEdit(), QStringLiteral("交费"));
        ok();
        // The second reminder gets today as its reminder date, and both rows belong to trainee 37.
        QCOMPARE(saved(), QStringList({QStringLiteral("37|2031-01-01||约考||%1|王五").arg(today()),
                                       QStringLiteral("37|%1||交费||%1|王五").arg(today())}));
        QCOMPARE(fixture->pane->rowCount(), 2);
    }
};

QTEST_MAIN(TestTXrecEdit)
#include "tst_txrecedit.moc"
