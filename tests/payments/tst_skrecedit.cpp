/*
 * Drives the trainee payment editor TfrmSKrecEdit over a TraineePaneFixture, which holds the
 * trainee list and the payments pane over t_SKrec. Each test slot gets a fresh fixture from init.
 * The slot opens the editor in mode 0 ("新增") or mode 1 ("修改"), types into named child widgets as a
 * user would, and presses 确定. It then checks what the save wrote by querying t_SKrec directly. It
 * also checks where the pane stands and which messages were captured by a
 * ScriptedMessageService::Scope.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include "DataDm.h"
#include "FrmSKrecEdit.h"
#include "MoneyEdit.h"
#include "RefusedWrites.h"
#include "ScriptedMessageService.h"
#include "StaffVehiclePicking.h"
#include "TraineePaneFixture.h"

// The payment editor of the current trainee over real grids: the trainee list and its payments pane.
class TestSKrecEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<TraineePaneFixture> fixture;
    // The editor under test; cleanup destroys it before the fixture whose pane it was opened on.
    std::unique_ptr<TfrmSKrecEdit> editor;
    TdmData& dm() { return fixture->dm(); }

    // Replaces any editor left from earlier in the same slot, so one slot may reopen it.
    void open(int mode) { editor = fixture->open<TfrmSKrecEdit>(mode); }
    template <class W = QWidget>
    W* input(const char* name) {
        // Finds a child of the editor by object name and casts it to W; the named widget must
        // exist for the calls below to work.
        return inputOf<W>(editor.get(), name);
    }
    MoneyEdit* amount() { return input<MoneyEdit>("ceSKprice"); }
    // Keys go into the MoneyEdit's inner QLineEdit, so the amount is parsed from typed text rather
    // than set directly.
    void typeAmount(const QString& text) { typeOver(amount()->findChild<QLineEdit*>(), text); }
    void typeCollector(const QString& text) { typeOver(input<QLineEdit>("cbeSKemp"), text); }
    void ok() { clickOk(editor.get()); }
    QVariant stored(const char* column) {
        QSqlQuery q(dm().database());
        // Reads the first row of t_SKrec with no where clause, so it is only meaningful while the
        // table holds a single payment. The column name is pasted into the SQL text, so only
        // literal column names are passed. A failed query or an empty table gives an invalid
        // QVariant, which makes the comparison fail.
        if (!q.exec(QStringLiteral("select %1 from t_SKrec").arg(QLatin1String(column))) || !q.next()) return {};
        return q.value(0);
    }
    void addPayment(const QString& collector, const QString& editDate, const QVariant& auditor = QString(),
                    const QVariant& auditDate = QVariant()) {
        // Every added payment is for trainee 37, with amount 1200, payment date 2020-03-01, memo
        // 首付 and operator 赵六. The auditor defaults to an empty string, not null, and the audit
        // date defaults to null.
        QVERIFY(dm().RunSQL(QStringLiteral("insert into t_SKrec (F_mainID, F_SKemp, F_SKprice, F_SKdate, F_SHemp, "
                                           "F_SHdate, F_memo1, F_editDate, F_operName) "
                                           "values (37, ?, 1200, '2020-03-01', ?, ?, '首付', ?, '赵六')"),
                            {collector, auditor, auditDate, editDate}));
        // Reopens the pane so the inserted row is in the grid before the editor is opened on it.
        fixture->openPane();
    }

private Q_SLOTS:
    // A new fixture per slot, so every test starts from the same trainee data and an empty payment
    // table.
    void init() { fixture = std::make_unique<TraineePaneFixture>(QStringLiteral("t_SKrec")); }
    void cleanup() {
        // The editor goes first, while the fixture it reads from still exists.
        editor.reset();
        fixture.reset();
    }

    // The collector comes from the staff picker, one who left included; a cancelled pick keeps the typing.
    void collectorFromTheStaffPicker() {
        // Captures every message shown during the slot; at the end an empty list means no box
        // appeared.
        ScriptedMessageService::Scope messages;
        QVERIFY(addStaffAndVehicles(dm()));
        open(0);
        // Waiting for activation lets keystrokes and focus reach the editor's boxes.
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        typeCollector(QStringLiteral("临时"));
        auto* collector = input<QLineEdit>("cbeSKemp");
        // A search by name that is then abandoned, so the box must still hold the typed 临时.
        pickThrough(collector, "TDLGempListXz", "edtName", QStringLiteral("张"), false);
        QCOMPARE(collector->text(), QStringLiteral("临时"));
        // Picking by ID number replaces the typed text with the chosen staff member's name.
        pickThrough(collector, "TDLGempListXz", "edtSFZcode", QStringLiteral("3333"));
        QCOMPARE(collector->text(), QStringLiteral("李强"));
        typeAmount(QStringLiteral("100"));
        ok();
        QCOMPARE(stored("F_SKemp").toString(), QStringLiteral("李强"));
        QVERIFY2(messages->messages.isEmpty(), qPrintable(messages->last()));
    }

    void newPaymentShowsTheTraineeAndAnEmptyStamp() {
        open(0);
        QCOMPARE(editor->windowTitle(), QStringLiteral("学员收款记录 - 新增"));
        // Memo2 carries the current trainee's details, here the name 李四 from the fixture.
        QVERIFY(input<QPlainTextEdit>("Memo2")->toPlainText().contains(QStringLiteral("  姓    名:李四")));
        QCOMPARE(input<QLineEdit>("edtOperName")->text(), QStringLiteral("王五"));
        QCOMPARE(input<QDateEdit>("dtpEditDate")->date(), QDate::currentDate());
        QCOMPARE(input<QDateEdit>("dtpSKdate")->date(), QDate::currentDate());
        // A new payment starts at zero, shown with the currency sign and two decimals.
        QCOMPARE(amount()->text(), QStringLiteral("￥0.00"));
        for (const char* box : {"edtSHdate", "edtSHemp"}) {
            QCOMPARE(input<QLineEdit>(box)->text(), QString());
            // The audit boxes can't be typed into; the audit stamp is set elsewhere.
            QVERIFY(input<QLineEdit>(box)->isReadOnly());
        }
        // This editor always closes after its save: no continuous entry, and no navigator for a new payment.
        QVERIFY(!input("CheckBox1")->isVisibleTo(editor.get()));
        QVERIFY(!input("DBNavigator1")->isVisibleTo(editor.get()));
    }

    // An amount is read as the number it shows, with or without separators and currency signs.
    void amountIsReadAsItShows_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("saved");
        // Each row pairs the typed text with the double expected in F_SKprice.
        QTest::newRow("plain") << QStringLiteral("1280.5") << 1280.5;
        QTest::newRow("thousands separator") << QStringLiteral("1,280.50") << 1280.5;
        QTest::newRow("currency sign") << QStringLiteral("￥1,280") << 1280.0;
        // Blanks are dropped like separators, so "¥ 12 800.25" becomes 12800.25.
        QTest::newRow("yen sign and blanks") << QStringLiteral("¥ 12 800.25") << 12800.25;
        // The full-width comma counts as a thousands separator: "3，000" becomes 3000.
        QTest::newRow("full-width comma") << QStringLiteral("3，000") << 3000.0;
        QTest::newRow("zero") << QStringLiteral("0") << 0.0;
        // 99.12345 must store as 99.1235, so the amount is rounded to four decimal places before
        // it is written.
        QTest::newRow("four decimals") << QStringLiteral("99.12345") << 99.1235;
    }
    void amountIsReadAsItShows() {
        QFETCH(QString, typed);
        QFETCH(double, saved);
        ScriptedMessageService::Scope messages;
        open(0);
        // Leading and trailing blanks are typed on purpose; the stored collector is trimmed.
        typeCollector(QStringLiteral("  张会计 "));
        typeAmount(typed);
        ok();
        QVERIFY(messages->messages.isEmpty());
        // A successful save hides the editor.
        QVERIFY(!editor->isVisible());
        QCOMPARE(stored("F_SKprice").toDouble(), saved);
        QCOMPARE(stored("F_SKemp").toString(), QStringLiteral("张会计"));
        QCOMPARE(stored("F_mainID").toInt(), 37);
        QCOMPARE(stored("F_operName").toString(), QStringLiteral("王五"));
        // The payment date defaults to today and is stored as an ISO date.
        QCOMPARE(stored("F_SKdate").toString(), QDate::currentDate().toString(Qt::ISODate));
        // A new payment is not audited: an empty auditor, no audit date.
        QCOMPARE(stored("F_SHemp").toString(), QString());
        // Stored as '' and not as null.
        QVERIFY(!stored("F_SHemp").isNull());
        QVERIFY(stored("F_SHdate").isNull());
        // The trainee's own fee stays as it was; the pane stands on the new payment.
        QCOMPARE(dm().QueryText(QStringLiteral("select F_SKprice from T_employee")), QStringLiteral("3800"));
        // The pane's current row is the saved payment.
        QCOMPARE(fixture->pane->value(QStringLiteral("F_SKprice")).toDouble(), saved);
    }

    // A negative or non-numeric amount is refused with its reason, whether 确定 is
    // clicked (the box loses the focus first) or Ctrl+S pressed in the box.
    void wrongAmountIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byCtrlS");
        QTest::addColumn<QString>("message");
        // These two texts are the whole reason shown; the test checks for exactly one of them.
        const QString negative = QStringLiteral("收款金额不能是负数！");
        const QString notNumber = QStringLiteral("收款金额必须是数字，例如 1,280.00！");
        QTest::newRow("negative") << QStringLiteral("-50") << false << negative;
        QTest::newRow("negative with sign, Ctrl+S") << QStringLiteral("-￥1,000") << true << negative;
        QTest::newRow("letters") << QStringLiteral("abc") << false << notNumber;
        QTest::newRow("letters, Ctrl+S") << QStringLiteral("abc") << true << notNumber;
        QTest::newRow("digits and a letter") << QStringLiteral("12a") << false << notNumber;
        // "1e5" would parse as a double elsewhere, but the editor refuses exponent notation.
        QTest::newRow("exponent") << QStringLiteral("1e5") << false << notNumber;
        QTest::newRow("two points") << QStringLiteral("1.2.3") << false << notNumber;
        // An emptied box is not read as zero; it is refused, unlike the typed "0" that saves.
        QTest::newRow("cleared") << QString() << false << notNumber;
    }
    void wrongAmountIsRefused() {
        QFETCH(QString, typed);
        QFETCH(bool, byCtrlS);
        QFETCH(QString, message);
        ScriptedMessageService::Scope messages;
        open(0);
        // Activation is needed so that the focus check below sees the editor's widgets.
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        typeCollector(QStringLiteral("张会计"));
        typeAmount(typed);
        if (byCtrlS)
            QTest::keyClick(amount()->findChild<QLineEdit*>(), Qt::Key_S, Qt::ControlModifier);
        else
            ok();
        // Exactly one message of kind 0, and it is the reason.
        QCOMPARE(messages->texts_of(0), QStringList({message}));
        QVERIFY(editor->isVisible());
        // Nothing was written to the table.
        QCOMPARE(fixture->records(), 0);
        // What was typed stays for the user to mend, and the typing goes on there.
        QCOMPARE(QApplication::focusWidget(), amount());
        // Only for inputs that don't start with a minus sign must the box still hold the exact
        // typed text.
        if (!typed.startsWith(u'-')) QCOMPARE(amount()->text(), typed);
    }

    void emptyCollectorIsRefused() {
        ScriptedMessageService::Scope messages;
        open(0);
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        // Blanks only: after trimming, the collector is empty.
        typeCollector(QStringLiteral("   "));
        typeAmount(QStringLiteral("500"));
        ok();
        QCOMPARE(messages->texts_of(0), QStringList({QStringLiteral("收款经手人不能为空！")}));
        // Focus returns to the collector box so the user can fill it.
        QCOMPARE(QApplication::focusWidget(), input<QLineEdit>("cbeSKemp"));
        QCOMPARE(fixture->records(), 0);
    }

    // The record date is the user's, the payment date too; the record keeps its date with the time of the save.
    void datesAsChosen() {
        open(0);
        typeDate(input<QDateEdit>("dtpEditDate"), QStringLiteral("2019-01-02"));
        typeDate(input<QDateEdit>("dtpSKdate"), QStringLiteral("2018-12-30"));
        typeCollector(QStringLiteral("张会计"));
        // One second of slack, because the stamp keeps whole seconds and may fall just below a
        // time taken with milliseconds.
        const QTime before = QTime::currentTime().addSecs(-1);
        ok();
        QCOMPARE(stored("F_SKdate").toString(), QStringLiteral("2018-12-30"));
        const QString stamp = stored("F_editDate").toString();
        // F_editDate holds the user's date joined to the save's time in "yyyy-MM-dd hh:mm:ss"
        // form.
        const QDateTime saved = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QVERIFY2(saved.isValid(), qPrintable(stamp));
        QCOMPARE(saved.date(), QDate(2019, 1, 2));
        // The time part must lie between just before the click and now.
        QVERIFY(saved.time() >= before && saved.time() <= QTime::currentTime());
    }

    // The audit stamp is shown and written back as it was; a cancelled audit (the
    // no-date value) shows blank and is then stored as no date.
    void auditStampStaysOnEdit_data() {
        QTest::addColumn<QVariant>("auditor");
        QTest::addColumn<QVariant>("auditDate");
        QTest::addColumn<QString>("shownDate");
        QTest::addColumn<QVariant>("savedDate");
        QTest::newRow("audited") << QVariant(QStringLiteral("钱审核")) << QVariant(QStringLiteral("2020-03-05"))
                                 << QStringLiteral("2020-03-05") << QVariant(QStringLiteral("2020-03-05"));
        // The audit date 1900-08-14 with an empty auditor: shown as a blank box and written back
        // as null.
        QTest::newRow("audit cancelled") << QVariant(QString()) << QVariant(QStringLiteral("1900-08-14"))
                                         << QString() << QVariant();
        // No audit date at all: blank on screen, null after the save.
        QTest::newRow("never audited") << QVariant(QString()) << QVariant() << QString() << QVariant();
    }
    void auditStampStaysOnEdit() {
        QFETCH(QVariant, auditor);
        QFETCH(QVariant, auditDate);
        QFETCH(QString, shownDate);
        QFETCH(QVariant, savedDate);
        // The edit date includes a time of day, but the editor shows only the date.
        addPayment(QStringLiteral("张会计"), QStringLiteral("2020-03-01 09:30:00"), auditor, auditDate);
        open(1);
        QCOMPARE(editor->windowTitle(), QStringLiteral("学员收款记录 - 修改"));
        QCOMPARE(input<QLineEdit>("edtSHemp")->text(), auditor.toString());
        QCOMPARE(input<QLineEdit>("edtSHdate")->text(), shownDate);
        QCOMPARE(input<QDateEdit>("dtpEditDate")->date(), QDate(2020, 3, 1));
        // The stored 1200 is shown with the currency sign, a thousands separator and two decimals.
        QCOMPARE(amount()->text(), QStringLiteral("￥1,200.00"));
        QCOMPARE(input<QPlainTextEdit>("memo1")->toPlainText(), QStringLiteral("首付"));
        QCOMPARE(input<QLineEdit>("edtOperName")->text(), QStringLiteral("赵六"));
        typeAmount(QStringLiteral("1,500"));
        ok();
        QVERIFY(!editor->isVisible());
        QCOMPARE(fixture->records(), 1);
        QCOMPARE(stored("F_SKprice").toDouble(), 1500.0);
        QCOMPARE(stored("F_SHemp").toString(), auditor.toString());
        // Both the null state and the text are compared, since null and '' would both turn into an
        // empty QString.
        QCOMPARE(stored("F_SHdate").isNull(), savedDate.isNull());
        QCOMPARE(stored("F_SHdate").toString(), savedDate.toString());
        // The save stamps the current operator 王五 over the 赵六 that was stored.
        QCOMPARE(stored("F_operName").toString(), QStringLiteral("王五"));
        // The day is kept from the loaded record, but the time becomes the save's, so only the
        // date prefix is checked.
        QVERIFY(stored("F_editDate").toString().startsWith(QStringLiteral("2020-03-01 ")));
    }

    // A save that fails part-way leaves nothing behind and tells the user; the inputs stay as typed.
    void failingSaveRollsBackWhole() {
        ScriptedMessageService::Scope messages;
        // Refused once the row is written: only the editor's transaction takes the row back.
        QVERIFY(refuseWrites(dm().database(), {.table = "t_SKrec", .after = true}));
        open(0);
        typeCollector(QStringLiteral("张会计"));
        typeAmount(QStringLiteral("800"));
        ok();
        QCOMPARE(messages->last(), QStringLiteral("保存失败，请检测数据库连接！"));
        // The failure message is of kind 3, unlike the kind-0 input refusals.
        QCOMPARE(messages->messages.last().kind, 3);
        QVERIFY(editor->isVisible());
        QCOMPARE(fixture->records(), 0);
        QCOMPARE(input<QLineEdit>("cbeSKemp")->text(), QStringLiteral("张会计"));
        // The amount box still parses to 800, so a retry saves the same input.
        QCOMPARE(amount()->amount(), std::optional<double>(800));
    }

    // Editing: the navigator walks the pane and the editor shows the payment it stands on.
    void navigatorMovesThePane() {
        // Three payments with rising edit dates, so the pane lists 甲, 乙, 丙 in that order.
        addPayment(QStringLiteral("甲"), QStringLiteral("2020-01-01"));
        addPayment(QStringLiteral("乙"), QStringLiteral("2020-01-02"));
        addPayment(QStringLiteral("丙"), QStringLiteral("2020-01-03"));
        // The editor opens on 甲 because the pane stands on row 0.
        fixture->paneGrid.setCurrentRow(0);
        open(1);
        // In edit mode the navigator shows, and continuous entry is still hidden.
        QVERIFY(input("DBNavigator1")->isVisibleTo(editor.get()));
        QVERIFY(!input("CheckBox1")->isVisibleTo(editor.get()));
        QCOMPARE(input<QLineEdit>("cbeSKemp")->text(), QStringLiteral("甲"));
        // Each navigator step moves the pane, and the editor reloads the payment that the pane now
        // stands on.
        QTest::mouseClick(input<QToolButton>("nbNext"), Qt::LeftButton);
        QCOMPARE(fixture->paneGrid.currentRow(), 1);
        QCOMPARE(input<QLineEdit>("cbeSKemp")->text(), QStringLiteral("乙"));
        QTest::mouseClick(input<QToolButton>("nbFirst"), Qt::LeftButton);
        QCOMPARE(fixture->paneGrid.currentRow(), 0);
        QCOMPARE(input<QLineEdit>("cbeSKemp")->text(), QStringLiteral("甲"));
        // A change saved in edit mode stays on its payment, though its date now sorts it last.
        typeDate(input<QDateEdit>("dtpEditDate"), QStringLiteral("2020-02-01"));
        typeCollector(QStringLiteral("丁"));
        ok();
        // The pane follows the saved payment to its new row instead of staying on row 0.
        QCOMPARE(fixture->paneGrid.currentRow(), 2);
        QCOMPARE(fixture->pane->value(QStringLiteral("F_SKemp")).toString(), QStringLiteral("丁"));
        QCOMPARE(fixture->records(), 3);
    }
};

// Creates the application the widgets need and runs every private slot, each between init and
// cleanup.
QTEST_MAIN(TestSKrecEdit)
#include "tst_skrecedit.moc"
