/*
 * Tests TfrmSKrecEdit1, the payment list's editor, over a TraineeListFixture. The fixture's list
 * joins t_SKrec columns (alias r) with trainee fields such as F_name. In this editor the trainee
 * is chosen with the trainee picker, continuous entry is offered, and the audit boxes are absent.
 * Some slots open the editor directly through the fixture. Others go through openPaymentEditor,
 * which shows it as a modal dialog, so their steps are registered with whenModal before the call
 * and run once the dialog is up. Results are read by key through fixture->stored, and the tests
 * also check the list's current row and the captured messages.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "DataDm.h"
#include "FrmSKrecEdit1.h"
#include "ModalDriver.h"
#include "MoneyEdit.h"
#include "PaymentEditors.h"
#include "RefusedWrites.h"
#include "ScriptedMessageService.h"
#include "StaffVehiclePicking.h"
#include "TraineeListFixture.h"
#include "TraineePaneFixture.h"

// The payment list's editor over the list's rows in a real grid, its trainee chosen with the picker.
class TestSKrecEdit1 : public QObject {
    Q_OBJECT

    std::unique_ptr<TraineeListFixture> fixture;
    std::unique_ptr<TfrmSKrecEdit1> editor;
    TdmData& dm() { return fixture->dm(); }

    // A direct, non-modal open on the list's current row, for slots that don't go through
    // openPaymentEditor.
    void open(int mode) { editor = fixture->open<TfrmSKrecEdit1>(mode); }
    QString shown(const char* box) { return inputOf<QLineEdit>(editor.get(), box)->text(); }
    // Static and taking the widget, so it works both on the editor member and on the dialog handed
    // to a whenModal callback.
    static void typeAmount(QWidget* w, const QString& text) {
        typeOver(inputOf<MoneyEdit>(w, "ceSKprice")->findChild<QLineEdit*>(), text);
    }
    // Inserts a payment for trainee link, with collector 钱八, amount 1200 and an auditor that
    // defaults to ''. It reopens the list so the row shows. It returns max(F_ID), taken as the key
    // of the row just added.
    qint64 addPayment(int link, const QString& auditor = QString()) {
        dm().RunSQL(QStringLiteral("insert into t_SKrec (F_mainID, F_SKemp, F_SKprice, F_SKdate, F_SHemp, F_memo1, "
                                   "F_editDate, F_operName) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {link, QStringLiteral("钱八"), 1200, QStringLiteral("2020-03-01"), auditor, QStringLiteral("首付"),
                     QStringLiteral("2020-03-01 08:00:00"), QStringLiteral("赵六")});
        fixture->openList();
        return dm().QueryInt(QStringLiteral("select max(F_ID) from t_SKrec"));
    }

private Q_SLOTS:
    void init() {
        // Payment columns for the list's query; the payment date is aliased sk_SKdate.
        fixture = std::make_unique<TraineeListFixture>(
            QStringLiteral("t_SKrec"),
            QStringLiteral("r.F_ID, r.F_SKdate as sk_SKdate, r.F_SKemp, r.F_SKprice, r.F_memo1, r.F_SHdate, "
                           "r.F_SHemp, r.F_editDate, r.F_operName"));
    }
    void cleanup() {
        editor.reset();
        fixture.reset();
    }

    // The list's "新增": picked trainee, amount as typed, no collector needed, an empty audit stamp.
    void newPaymentForThePickedTrainee() {
        // One payment exists beforehand, so a successful save makes two.
        addPayment(37);
        QString caption;
        bool continuousOffered = false, auditShown = true;
        // Registered before openPaymentEditor, because that call blocks until the modal editor
        // closes.
        whenModal(QStringLiteral("TfrmSKrecEdit1"), [&](QWidget* w) {
            caption = w->windowTitle();
            continuousOffered = inputOf(w, "CheckBox1")->isVisible();
            // Checks whether edtSHemp exists at all in this editor, not whether it is visible.
            auditShown = w->findChild<QLineEdit*>(QStringLiteral("edtSHemp")) != nullptr;
            // Code A1012 picks trainee 38, named 王二, as the checks below confirm.
            pickTrainee(w, [](QWidget* picker) { pickByCode(picker, QStringLiteral("A1012")); });
            typeAmount(w, QStringLiteral("1,280.50"));
            clickOk(w);
        });
        // true opens the editor in new mode, as the "新增" caption shows.
        openPaymentEditor(dm(), true, *fixture->list, nullptr);
        QCOMPARE(caption, QStringLiteral("学员收款记录 - 新增"));
        QVERIFY(continuousOffered);
        QVERIFY(!auditShown);
        const qint64 key = dm().QueryInt(QStringLiteral("select max(F_ID) from t_SKrec"));
        QCOMPARE(fixture->records(), 2);
        QCOMPARE(fixture->stored(key, "F_mainID").toInt(), 38);
        QCOMPARE(fixture->stored(key, "F_SKprice").toDouble(), 1280.5);
        // No collector was typed, and this editor saves an empty one instead of refusing it.
        QCOMPARE(fixture->stored(key, "F_SKemp").toString(), QString());
        // Not audited: the list's filters compare the auditor with the empty text.
        QCOMPARE(dm().QueryInt(QStringLiteral("select count(*) from t_SKrec where F_ID = ? and F_SHemp = '' "
                                              "and F_SHdate is null"),
                               {key}),
                 1);
        // After the save the list stands on the new payment.
        QCOMPARE(fixture->list->value(QStringLiteral("F_ID")).toLongLong(), key);
        QCOMPARE(fixture->list->value(QStringLiteral("F_name")).toString(), QStringLiteral("王二"));
    }

    // The collector's pick button runs the staff picker inside the list's editor; OK on an emptied list
    // empties the box.
    void collectorFromTheStaffPicker() {
        QVERIFY(addStaffAndVehicles(dm()));
        QString emptied;
        whenModal(QStringLiteral("TfrmSKrecEdit1"), [&](QWidget* w) {
            pickTrainee(w, [](QWidget* picker) { pickByCode(picker, QStringLiteral("A1012")); });
            auto* collector = inputOf<QLineEdit>(w, "cbeSKemp");
            collector->setFocus();
            typeText(collector, QStringLiteral("某"));
            // A name that matches nobody: confirming the emptied picker clears the box.
            pickThrough(collector, "TDLGempListXz", "edtName", QStringLiteral("ZZZ"));
            emptied = collector->text();
            // A second pick by name finds 张小伟, which replaces the empty text.
            pickThrough(collector, "TDLGempListXz", "edtName", QStringLiteral("小"));
            typeAmount(w, QStringLiteral("90"));
            clickOk(w);
        });
        openPaymentEditor(dm(), true, *fixture->list, nullptr);
        QCOMPARE(emptied, QString());
        const qint64 key = dm().QueryInt(QStringLiteral("select max(F_ID) from t_SKrec"));
        QCOMPARE(fixture->stored(key, "F_SKemp").toString(), QStringLiteral("张小伟"));
    }

    // "修改" loads the list's payment with its trainee; saving keeps the list on it. A payment whose
    // audit was cancelled leaves with an empty auditor and no audit date, as a new one.
    void editRoundTrip() {
        const qint64 key = addPayment(37);
        // A null auditor with the no-date value models a cancelled audit, which the save must
        // normalise to '' and null.
        QVERIFY(dm().RunSQL(QStringLiteral("update t_SKrec set F_SHemp = null, F_SHdate = '1900-08-14' where F_ID = ?"),
                            {key}));
        // A second payment, for trainee 38, so row 0 is the payment of trainee 37, 李四.
        addPayment(38);
        fixture->listGrid.setCurrentRow(0);
        whenModal(QStringLiteral("TfrmSKrecEdit1"), [&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("学员收款记录 - 修改"));
            QCOMPARE(inputOf<QLineEdit>(w, "edtName")->text(), QStringLiteral("李四"));
            QCOMPARE(inputOf<QLineEdit>(w, "cbeSKemp")->text(), QStringLiteral("钱八"));
            QCOMPARE(inputOf<MoneyEdit>(w, "ceSKprice")->text(), QStringLiteral("￥1,200.00"));
            typeAmount(w, QStringLiteral("1500"));
            clickOk(w);
        });
        // false opens the editor in edit mode on the list's current payment.
        openPaymentEditor(dm(), false, *fixture->list, nullptr);
        QCOMPARE(fixture->stored(key, "F_SKprice").toDouble(), 1500.0);
        QCOMPARE(fixture->stored(key, "F_mainID").toInt(), 37);
        // The payment date was not touched and stays as loaded.
        QCOMPARE(fixture->stored(key, "F_SKdate").toString(), QStringLiteral("2020-03-01"));
        QCOMPARE(dm().QueryInt(QStringLiteral("select count(*) from t_SKrec where F_ID = ? and F_SHemp = '' "
                                              "and F_SHdate is null"),
                               {key}),
                 1);
        QCOMPARE(fixture->list->value(QStringLiteral("F_ID")).toLongLong(), key);
    }

    void paymentMovedToAnotherTrainee() {
        const qint64 key = addPayment(37);
        open(1);
        // Picking B1120 in edit mode moves the payment to trainee 39, 赵一.
        pickTrainee(editor.get(), [](QWidget* picker) { pickByCode(picker, QStringLiteral("B1120")); });
        clickOk(editor.get());
        QCOMPARE(fixture->stored(key, "F_mainID").toInt(), 39);
        QCOMPARE(fixture->list->value(QStringLiteral("F_name")).toString(), QStringLiteral("赵一"));
    }

    // An audited payment is refused, opened directly or reached with the navigator.
    void auditedPaymentIsRefused_data() {
        QTest::addColumn<bool>("byNavigator");
        QTest::newRow("opened on it") << false;
        QTest::newRow("navigator moved onto it") << true;
    }
    void auditedPaymentIsRefused() {
        QFETCH(bool, byNavigator);
        addPayment(37);
        // The second payment, for trainee 38, is audited by admin.
        const qint64 audited = addPayment(38, QStringLiteral("admin"));
        // With the navigator, the editor opens on row 0 and steps to row 1. Without it, the editor
        // opens straight on row 1. Both end on the audited payment.
        fixture->listGrid.setCurrentRow(byNavigator ? 0 : 1);
        ScriptedMessageService::Scope messages;
        open(1);
        if (byNavigator) QTest::mouseClick(inputOf<QToolButton>(editor.get(), "nbNext"), Qt::LeftButton);
        QCOMPARE(shown("edtName"), QStringLiteral("王二"));
        typeAmount(editor.get(), QStringLiteral("1"));
        clickOk(editor.get());
        // The refusal is a kind-3 message, the amount stays 1200 and the editor stays open.
        QCOMPARE(messages->texts_of(3), QStringList({QStringLiteral("收款记录已审核，不能再 \"修改\" 保存！")}));
        QCOMPARE(fixture->stored(audited, "F_SKprice").toDouble(), 1200.0);
        QVERIFY(editor->isVisible());
    }

    // The amount rules of the payment editors: a negative or non-numeric amount is refused, 0 saved.
    void amountRules_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("negative") << QStringLiteral("-5") << QStringLiteral("收款金额不能是负数！");
        QTest::newRow("not a number") << QStringLiteral("abc") << QStringLiteral("收款金额必须是数字，例如 1,280.00！");
        QTest::newRow("zero") << QStringLiteral("0") << QString();
    }
    void amountRules() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ScriptedMessageService::Scope messages;
        open(0);
        pickTrainee(editor.get(), [](QWidget* picker) { pickByCode(picker, QStringLiteral("A1001")); });
        typeAmount(editor.get(), typed);
        clickOk(editor.get());
        // For "0" no message is expected and one row is written; the other two inputs write
        // nothing.
        QCOMPARE(messages->texts_of(0), message.isEmpty() ? QStringList() : QStringList({message}));
        QCOMPARE(fixture->records(), message.isEmpty() ? 1 : 0);
    }

    // No trainee chosen, or the payment's trainee deleted: refused, nothing written.
    void saveNeedsATrainee_data() {
        QTest::addColumn<bool>("editing");
        QTest::newRow("new payment, no trainee picked") << false;
        QTest::newRow("payment whose trainee was deleted") << true;
    }
    void saveNeedsATrainee() {
        QFETCH(bool, editing);
        // Trainee 99 does not exist, which stands for a payment whose trainee was deleted.
        if (editing) addPayment(99);
        ScriptedMessageService::Scope messages;
        open(editing ? 1 : 0);
        // With no trainee found, all four trainee boxes are blank.
        for (const char* box : {"cbeCode", "edtName", "edtSFZcode", "edtCPcode"}) QCOMPARE(shown(box), QString());
        typeAmount(editor.get(), QStringLiteral("300"));
        clickOk(editor.get());
        QCOMPARE(messages->texts_of(0), QStringList({QStringLiteral("学员姓名不能为空！")}));
        // Counted by amount 300, because in the editing case the existing row still holds 1200.
        QCOMPARE(dm().QueryInt(QStringLiteral("select count(*) from t_SKrec where F_SKprice = 300")), 0);
    }

    void failingSaveChangesNothing() {
        // Without the after option the write is refused outright.
        QVERIFY(refuseWrites(dm().database(), {.table = "t_SKrec"}));
        ScriptedMessageService::Scope messages;
        open(0);
        pickTrainee(editor.get(), [](QWidget* picker) { pickByCode(picker, QStringLiteral("A1001")); });
        typeAmount(editor.get(), QStringLiteral("300"));
        clickOk(editor.get());
        QCOMPARE(messages->texts_of(3), QStringList({QStringLiteral("保存失败，请检测数据库连接！")}));
        QCOMPARE(fixture->records(), 0);
        QVERIFY(editor->isVisible());
        // The box keeps the raw "300" that was typed, not a reformatted amount.
        QCOMPARE(inputOf<MoneyEdit>(editor.get(), "ceSKprice")->text(), QStringLiteral("300"));
    }

    // Payments entered in a row each need their trainee chosen anew.
    void continuousEntryClearsTheTrainee() {
        open(0);
        // Clicked near the left edge so the click lands on the check box itself.
        QTest::mouseClick(inputOf<QCheckBox>(editor.get(), "CheckBox1"), Qt::LeftButton, {}, QPoint(5, 5));
        pickTrainee(editor.get(), [](QWidget* picker) { pickByCode(picker, QStringLiteral("A1001")); });
        clickOk(editor.get());
        QCOMPARE(fixture->records(), 1);
        // With continuous entry ticked, the editor stays open after the save and clears the
        // trainee for the next payment.
        QVERIFY(editor->isVisible());
        QCOMPARE(shown("edtName"), QString());
    }
};

// Creates the application and runs the slots, each between init and cleanup.
QTEST_MAIN(TestSKrecEdit1)
#include "tst_skrecedit1.moc"
