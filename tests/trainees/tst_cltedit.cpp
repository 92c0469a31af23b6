/*
 * Drives the trainee file editor TfrmCltEdit through its widgets, against a real test home and a
 * FakeTraineeList in place of the main window's list. init gives every test a fresh home, list and
 * operator, and open builds and shows the editor in one mode. Each test then types or clicks,
 * saves through Button1 or save(), and reads rows back with stored, count or direct queries.
 * ScriptedMessageService::Scope collects the message boxes the editor would show, so tests check
 * their kinds and texts. cleanup drops the editor before the next init replaces the home.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QClipboard>
#include <QGuiApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "CurrentOperator.h"
#include "DataDm.h"
#include "FakeTraineeList.h"
#include "FrmCltEdit.h"
#include "PortableSql.h"
#include "MoneyEdit.h"
#include "OptionalDateEdit.h"
#include "PictureStore.h"
#include "RefusedWrites.h"
#include "ScriptedMessageService.h"
#include "StaffVehiclePicking.h"
#include "TestHome.h"
#include "TestServer.h"
#include "TraineeStore.h"
#include "TypeText.h"

namespace {

// The letter Y followed by today's year and month, for example Y202603 in March 2026. Automatic
// file numbers are this prefix plus three digits.
const QString kMonth = QStringLiteral("Y") + QDate::currentDate().toString(QStringLiteral("yyyyMM"));

// Makes the test operator current with the given numbering and audit rights, a money format, and
// eleven custom captions, 项1 to 项11, that showAppliesOperatorSettings looks for.
void login(bool autoNumbering, bool audit = true) {
    OperatorValues op;
    op.name = QStringLiteral("张三");
    op.autoNumbering = autoNumbering;
    op.canAuditPayments = audit;
    op.moneyFormat = QStringLiteral("￥,0.00");
    for (int i = 0; i < 11; ++i) op.customSettings[i] = QStringLiteral("项%1").arg(i + 1);
    setCurrentOperator(op);
}

// Returns the radio button in the named group box whose caption is exactly the text, or null. The
// group box must exist, because its lookup is used without a check.
QRadioButton* radio(QWidget* editor, const char* group, const QString& text) {
    for (auto* r : editor->findChild<QGroupBox*>(QLatin1String(group))->findChildren<QRadioButton*>())
        if (r->text() == text) return r;
    return nullptr;
}

}  // namespace

// The editor field is reset in cleanup, so an editor never outlives the home and list it was built
// on.
class TestCltEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<FakeTraineeList> list;
    std::unique_ptr<TfrmCltEdit> editor;
    TdmData& dm() { return home->dm(); }

    // The placeholders match the values because a QVariantMap gives keys and values in the same
    // order. The list is reloaded so the new row can be made current. The largest F_ID is returned
    // as the new key, or 0 when the insert failed.
    qint64 addTrainee(const QVariantMap& values) {
        QStringList marks(values.size(), QStringLiteral("?"));
        const bool ok = dm().RunSQL(QStringLiteral("insert into T_employee (%1) values (%2)")
                                        .arg(values.keys().join(u','), marks.join(u',')),
                                    values.values());
        list->reload();
        return ok ? dm().QueryInt(QStringLiteral("select max(F_ID) from T_employee")) : 0;
    }
    // A missing row gives an invalid QVariant; a column is looked up by name in the whole row.
    QVariant stored(qint64 id, const QString& column) {
        QSqlQuery q;
        if (!dm().OpenSQL(q, QStringLiteral("select * from T_employee where F_ID = ?"), {id}) || !q.next()) return {};
        return q.value(column);
    }
    int count() { return int(dm().QueryInt(QStringLiteral("select count(*) from T_employee"))); }

    // Assigning the new editor destroys any editor a test opened before, so each test can open
    // several in turn.
    TfrmCltEdit& open(TfrmCltEdit::Mode mode) {
        editor = std::make_unique<TfrmCltEdit>(dm(), *list);
        editor->prepare(mode);
        editor->show();
        return *editor;
    }
    template <class W = QWidget>
    W* input(const char* name) {
        return editor->findChild<W*>(QLatin1String(name));
    }
    QLineEdit* text(const char* name) { return input<QLineEdit>(name); }
    // click() needs no mouse events, so it works even before the editor window is active.
    void ok() { input<QPushButton>("Button1")->click(); }

private Q_SLOTS:
    // Numbering is off by default; tests of automatic numbering call login(true) themselves.
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        list = std::make_unique<FakeTraineeList>(dm());
        login(false);
    }
    void cleanup() { editor.reset(); }

    // The exam deadline line follows what the office types, with the trainee's
    // stored make-up exams; it only warns, and the save goes through.
    void examDeadlineLineFollowsTheInputsAndNeverStopsASave() {
        ScriptedMessageService::Scope messages;
        const QDate today = QDate::currentDate();
        // Worked numbers: the permit is three years before today plus 79 days, so the expiry lands
        // about 79 days ahead and the line counts today.daysTo(expiry) days left.
        const QDate permit = today.addDays(79).addYears(-3);
        const QDate expiry = permit.addYears(3);
        const qint64 id = addTrainee({{"F_mainID", 5}, {"F_code", "A5"}, {"F_name", "甲"}, {"F_BKcarType", "C1"},
                                      {"F_ZKZdate", permit.toString(Qt::ISODate)}, {"F_useFlag", 0}});
        // Four failed 科目三 rows dated one to four months after the permit, which the line reports
        // as four of at most five.
        for (int month = 1; month <= 4; ++month)
            QVERIFY(dm().RunSQL("insert into t_BKrec (F_mainID, F_ItemName, F_BKdate, F_IFtg) values (5, '科目三', ?, 0)",
                                {permit.addMonths(month).toString(Qt::ISODate)}));
        list->setCurrent(id);
        open(TfrmCltEdit::EditTrainee);
        auto* line = input<QLabel>("lblExamWarning");
        const QString permitText =
            QStringLiteral("学习驾驶证明 %1 到期，剩 %2 天").arg(expiry.toString(Qt::ISODate)).arg(today.daysTo(expiry));
        QVERIFY(line->isVisibleTo(editor.get()));
        QCOMPARE(line->text(), permitText + QStringLiteral("；科目三已补考 4 次（上限 5 次）"));

        // 科目三 passed: its failures no longer matter, but 科目二 is still open.
        QTest::mouseClick(input<QCheckBox>("cbKemu3"), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(line->text(), permitText);
        QTest::mouseClick(input<QCheckBox>("cbZK1"), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!line->isVisibleTo(editor.get()));

        // A 科目三 date typed inside C1's thirty days.
        auto* subject3 = input<OptionalDateEdit>("dtpKM3date");
        // The optional date is ticked before its date is typed. Twelve days after the permit falls
        // inside the thirty days C1 needs, so the line names the permit date plus 30 as the first
        // allowed day.
        QTest::mouseClick(subject3->checkBox(), Qt::LeftButton, {}, QPoint(5, 5));
        typeDate(subject3->dateEdit(), permit.addDays(12).toString(Qt::ISODate));
        QCOMPARE(line->text(), QStringLiteral("科目三日期 %1 在等待期内，C1 须满 30 天，%2 起可考")
                                   .arg(permit.addDays(12).toString(Qt::ISODate), permit.addDays(30).toString(Qt::ISODate)));

        // The warning stops nothing: no message appears, and the tick and the typed date are
        // stored.
        ok();
        QVERIFY(messages->messages.isEmpty());
        QCOMPARE(editor->result(), int(QDialog::Accepted));
        QCOMPARE(stored(id, "F_kemu3").toInt(), 1);
        QCOMPARE(stored(id, "F_KM3date").toString(), permit.addDays(12).toString(Qt::ISODate));
    }

    // Coach and salesman come from the staff picker, the plate from the vehicle picker, and are saved as
    // picked; a cancelled pick keeps what was typed, OK on an emptied list empties the input.
    void pickButtonsFillCoachSalesmanAndPlate() {
        ScriptedMessageService::Scope messages;
        // Fills the staff and vehicle tables the two pickers list.
        QVERIFY(addStaffAndVehicles(dm()));
        open(TfrmCltEdit::NewTrainee);
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        typeText(text("edtName"), QStringLiteral("甲"));
        QLineEdit* coach = text("cbeJLemp");
        coach->setFocus();
        typeText(coach, QStringLiteral("外聘"));
        // The last argument false cancels the picker, and the typed text stays.
        pickThrough(coach, "TDLGempListXz", "edtName", QStringLiteral("张"), false);
        QCOMPARE(coach->text(), QStringLiteral("外聘"));
        // A search that finds nobody, confirmed with OK, empties the input.
        pickThrough(coach, "TDLGempListXz", "edtName", QStringLiteral("ZZZ"));
        QCOMPARE(coach->text(), QString());
        pickThrough(coach, "TDLGempListXz", "edtName", QStringLiteral("李"));
        QCOMPARE(coach->text(), QStringLiteral("李强"));
        pickThrough(text("cbeEmpName"), "TDLGempListXz", "edtCode", QStringLiteral("002"));
        pickThrough(text("cbeCPcode"), "TDLGcarListXz", "edtFDJcode", QStringLiteral("002"));
        QCOMPARE(text("cbeCPcode")->text(), QStringLiteral("苏A5678"));
        ok();
        QCOMPARE(dm().QueryText(QStringLiteral("select F_JLemp || ',' || F_empName || ',' || F_CPcode from T_employee")),
                 QStringLiteral("李强,张小伟,苏A5678"));
        QVERIFY2(messages->messages.isEmpty(), qPrintable(messages->last()));
    }

    void continuousEntryNumbersOneAfterAnother() {
        ScriptedMessageService::Scope messages;
        login(true);
        open(TfrmCltEdit::NewTrainee);
        QCOMPARE(editor->windowTitle(), QStringLiteral("学员档案 - 新增"));
        QVERIFY(!input("DBNavigator1")->isVisibleTo(editor.get()));
        // With automatic numbering the first number of the month is 001, and the box is read-only
        // and out of the tab order.
        QCOMPARE(text("edtcode")->text(), kMonth + "001");
        QVERIFY(text("edtcode")->isReadOnly());
        QVERIFY(!(text("edtcode")->focusPolicy() & Qt::TabFocus));
        // CheckBox1 keeps the editor open after each save, clears it, and shows the next number.
        input<QCheckBox>("CheckBox1")->setChecked(true);
        text("edtName")->setText(QStringLiteral(" 甲 "));
        ok();
        QVERIFY(editor->isVisible());
        QCOMPARE(text("edtName")->text(), QString());
        QCOMPARE(text("edtcode")->text(), kMonth + "002");
        text("edtName")->setText(QStringLiteral("乙"));
        ok();
        // The name typed with surrounding spaces is stored trimmed. The two trainees get links 1
        // and 2 and numbers 001 and 002.
        QCOMPARE(joinedRows(dm().database(), "select F_name || ':' || F_code || ':' || F_mainID from T_employee order by F_ID",
                            " "),
                 QStringLiteral("甲:") + kMonth + QStringLiteral("001:1 乙:") + kMonth + QStringLiteral("002:2"));
        // Each save asked the list to show the saved trainee by its F_ID, in order.
        QCOMPARE(list->shownNames, QStringList({QStringLiteral("甲"), QStringLiteral("乙")}));
        QVERIFY(messages->messages.isEmpty());
    }

    // A pasted page of text is cut to what each column holds; nothing longer is stored.
    void inputsTakeNoMoreThanTheirColumnsHold() {
        ScriptedMessageService::Scope messages;
        open(TfrmCltEdit::NewTrainee);
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        // Three hundred characters, more than any of the pasted columns takes.
        const QString page = QString(300, QChar(u'王'));
        QGuiApplication::clipboard()->setText(page);
        for (const char* name : {"edtName", "edtJTaddress", "edtZF1", "cbeJLemp"}) {
            text(name)->setFocus();
            QTest::keyClick(text(name), Qt::Key_V, Qt::ControlModifier);
        }
        // The ID card box gets sixty typed digits instead of a paste.
        QTest::keyClicks(text("edtSFZcode"), QString(60, QChar(u'1')));
        ok();
        QCOMPARE(editor->result(), int(QDialog::Accepted));
        const qint64 id = dm().QueryInt(QStringLiteral("select max(F_ID) from T_employee"));
        // The stored lengths are the column limits: 50 for the name, the custom text and the
        // coach, 255 for the address, and 50 for the ID card.
        QCOMPARE(stored(id, "F_name").toString(), page.left(50));
        QCOMPARE(stored(id, "F_JTaddress").toString(), page.left(255));
        QCOMPARE(stored(id, "F_ZF1").toString().size(), 50);
        QCOMPARE(stored(id, "F_JLemp").toString().size(), 50);
        QCOMPARE(stored(id, "F_SFZcode").toString(), QString(50, QChar(u'1')));
        QVERIFY(messages->messages.isEmpty());
    }

    void numberTakenMeanwhileIsReplacedSilently() {
        ScriptedMessageService::Scope messages;
        login(true);
        open(TfrmCltEdit::NewTrainee);
        QCOMPARE(text("edtcode")->text(), kMonth + "001");
        // Another trainee takes 001 after the editor has already shown it.
        addTrainee({{"F_mainID", 1}, {"F_code", kMonth + "001"}, {"F_name", "别人"}});
        text("edtName")->setText(QStringLiteral("甲"));
        ok();
        QCOMPARE(editor->result(), int(QDialog::Accepted));
        QCOMPARE(dm().QueryText(QStringLiteral("select F_code from T_employee where F_name = ?"), {QStringLiteral("甲")}),
                 kMonth + "002");
        // The link also moves on to 2, because the row that took the number holds link 1.
        QCOMPARE(dm().QueryInt(QStringLiteral("select F_mainID from T_employee where F_name = ?"), {QStringLiteral("甲")}), 2);
        QVERIFY(messages->messages.isEmpty());
    }

    void nextFileNumber_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("next");
        // All rows are judged against the fixed date 2026-03-15, so the prefix is Y202603.
        QTest::newRow("first of the month") << QStringList() << "Y202603001";
        QTest::newRow("continues") << QStringList({"Y202603001", "Y202603015"}) << "Y202603016";
        // Numbers of another month, another letter or a lower-case y are not counted, so the month
        // starts at 001.
        QTest::newRow("other months and prefixes")
            << QStringList({"Y202602999", "Y202604005", "X202603050", "y202603090"}) << "Y202603001";
        // Only the prefix followed by exactly three digits counts. 007 does, but 12A, ZZZ, 0011
        // and the bare prefix do not, so the next is 008.
        QTest::newRow("hand-typed numbers skipped")
            << QStringList({"Y202603007", "Y20260312A", "Y202603ZZZ", "Y2026030011", "Y202603"}) << "Y202603008";
        // After 999 there is no next number; the empty optional becomes an empty string through
        // value_or.
        QTest::newRow("month full") << QStringList({"Y202603001", "Y202603999"}) << "";
    }
    void nextFileNumber() {
        QFETCH(QStringList, codes);
        QFETCH(QString, next);
        // Every row has link 1, since only the file numbers matter here.
        for (const QString& code : codes) addTrainee({{"F_mainID", 1}, {"F_code", code}});
        QCOMPARE(TraineeStore::nextFileNumber(dm(), QDate(2026, 3, 15)).value_or(QString()), next);
    }

    void fullMonthAsksForANumberByHand() {
        ScriptedMessageService::Scope messages;
        login(true);
        addTrainee({{"F_mainID", 1}, {"F_code", kMonth + "999"}, {"F_name", "甲"}});
        open(TfrmCltEdit::NewTrainee);
        // Opening with the month full shows one message of kind 2 that names 999. The number box
        // is left empty and editable.
        QCOMPARE(messages->texts_of(2).size(), 1);
        QVERIFY(messages->texts_of(2).first().contains(QStringLiteral("999")));
        QCOMPARE(text("edtcode")->text(), QString());
        QVERIFY(!text("edtcode")->isReadOnly());
        // A number typed by hand that is taken cannot be replaced either.
        text("edtcode")->setText(kMonth + "999");
        // A taken number typed by hand is refused with a second message instead of being replaced
        // as an automatic one would be.
        QVERIFY(!editor->save());
        QCOMPARE(messages->texts_of(2).size(), 2);
        text("edtcode")->setText(QStringLiteral("手工1"));
        QVERIFY(editor->save());
        QCOMPARE(dm().QueryInt(QStringLiteral("select count(*) from T_employee where F_code = ?"), {QStringLiteral("手工1")}), 1);
    }

    void duplicateFileNumberIsRefused() {
        ScriptedMessageService::Scope messages;
        const qint64 id = addTrainee({{"F_mainID", 1}, {"F_code", "A1"}, {"F_name", "甲"}});
        open(TfrmCltEdit::NewTrainee);
        text("edtName")->setText(QStringLiteral("乙"));
        // The check ignores surrounding spaces and letter case, so this clashes with A1.
        text("edtcode")->setText(QStringLiteral(" a1 "));
        ok();
        QCOMPARE(messages->texts_of(0), QStringList({QStringLiteral("档案编号重复，请重新输入！")}));
        // Focus goes back to the number box, the editor stays open, and nothing is inserted.
        QCOMPARE(editor->focusWidget(), text("edtcode"));
        QVERIFY(editor->isVisible());
        QCOMPARE(count(), 1);

        // Editing the owner of A1 does not clash with its own number. The only message remains the
        // one from the refused new trainee.
        list->setCurrent(id);
        open(TfrmCltEdit::EditTrainee);
        text("edtName")->setText(QStringLiteral("甲二"));
        ok();
        QCOMPARE(editor->result(), int(QDialog::Accepted));
        QCOMPARE(stored(id, "F_name").toString(), QStringLiteral("甲二"));
        QCOMPARE(stored(id, "F_code").toString(), QStringLiteral("A1"));
        QCOMPARE(messages->messages.size(), 1);
    }

    void duplicateIdCardIsRefusedButBlankNever() {
        ScriptedMessageService::Scope messages;
        addTrainee({{"F_mainID", 1}, {"F_SFZcode", "110101"}, {"F_name", "甲"}});
        addTrainee({{"F_mainID", 2}, {"F_SFZcode", ""}, {"F_name", "乙"}});
        addTrainee({{"F_mainID", 3}, {"F_SFZcode", ""}, {"F_name", "丙"}});
        open(TfrmCltEdit::NewTrainee);
        text("edtName")->setText(QStringLiteral("丁"));
        // Surrounding spaces are trimmed before the comparison, so this clashes with the first
        // trainee.
        text("edtSFZcode")->setText(QStringLiteral(" 110101 "));
        ok();
        QCOMPARE(messages->texts_of(0), QStringList({QStringLiteral("身份证号重复，请检查输入！")}));
        QCOMPARE(editor->focusWidget(), text("edtSFZcode"));
        QCOMPARE(count(), 3);
        // An ID card of spaces only counts as blank and is saved, although two stored trainees
        // already have blank ones.
        text("edtSFZcode")->setText(QStringLiteral("  "));
        ok();
        QCOMPARE(count(), 4);
        QCOMPARE(messages->messages.size(), 1);
    }

    void copyTakesEverythingButNumberAndLink() {
        ScriptedMessageService::Scope messages;
        // A tiny photo, stored the way the editor stores pictures, so the copy has an image to
        // carry over.
        QImage photo(4, 4, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        const PictureStore::Stored picture = PictureStore::forSave(photo, QStringLiteral("p.jpg"));
        const QVariantMap values = {
            {"F_mainID", 5}, {"F_code", "A7"}, {"F_name", "甲"}, {"F_SFZcode", ""}, {"F_Sex", "男"},
            {"F_BKcarType", "B2"}, {"F_BMdate", "2025-04-01"}, {"F_ZKZdate", "2025-05-02"},
            {"F_SKdate", "1900-08-14"}, {"F_SKprice", 3200.5}, {"F_kemu1", 1}, {"F_kemu1CJ", 92},
            {"F_KM1date", "2025-06-03"}, {"F_memo1", "备注"}, {"F_ZF2", " 自定义 "}, {"F_SZ3", 1.25},
            {"F_RQ1", "2025-07-04"}, {"F_empName", "李四"}, {"F_SKflag", 1}, {"F_empImage", picture.blob},
            {"F_ImagePath", picture.fileName}};
        const qint64 source = addTrainee(values);
        addTrainee({{"F_mainID", 6}, {"F_name", "乙"}});
        // A snapshot of the source row, used to prove copying leaves it untouched. finish releases
        // the query before the editor writes.
        QSqlQuery before;
        QVERIFY(dm().OpenSQL(before, QStringLiteral("select * from T_employee where F_ID = ?"), {source}) && before.next());
        const QSqlRecord original = before.record();
        before.finish();

        list->setCurrent(source);
        open(TfrmCltEdit::CopyTrainee);
        QCOMPARE(editor->windowTitle(), QStringLiteral("学员档案 - 新增"));
        QCOMPARE(text("edtcode")->text(), QString());
        ok();
        QCOMPARE(count(), 3);
        const qint64 copy = dm().QueryInt(QStringLiteral("select max(F_ID) from T_employee"));
        // The copy gets link 7, one past the largest link, 6.
        QCOMPARE(stored(copy, "F_mainID").toInt(), 7);
        QCOMPARE(stored(copy, "F_code").toString(), QString());
        for (auto it = values.begin(); it != values.end(); ++it) {
            // The image is left out of the text comparison and only checked for being present
            // afterwards.
            if (it.key() == u"F_mainID" || it.key() == u"F_code" || it.key() == u"F_empImage") continue;
            // Values are compared as text, so the spaces around F_ZF2 and the 1900-08-14 date must
            // come through the copy unchanged.
            QCOMPARE(stored(copy, it.key()).toString(), it.value().toString());
        }
        for (int i = 0; i < original.count(); ++i) QCOMPARE(stored(source, original.fieldName(i)), original.value(i));
        QVERIFY(!stored(copy, "F_empImage").isNull());
    }

    void clearedDatesAndEmptySex() {
        ScriptedMessageService::Scope messages;
        // Both stored dates, 1900-08-14 and 1901-08-13, read back as unset dates, and an empty sex
        // shows the 女 button checked.
        const qint64 id = addTrainee({{"F_mainID", 1}, {"F_name", "甲"}, {"F_Sex", ""}, {"F_ZKZdate", "2024-05-06"},
                                      {"F_SKdate", "1900-08-14"}, {"F_RQ2", "1901-08-13"}});
        list->setCurrent(id);
        open(TfrmCltEdit::EditTrainee);
        QVERIFY(radio(editor.get(), "RadioGroup1", QStringLiteral("女"))->isChecked());
        QVERIFY(input<OptionalDateEdit>("dtpZKZdate")->isSet());
        for (const char* name : {"dtpSKdate", "dtpKm1Date", "dtpRQ2"}) QVERIFY2(!input<OptionalDateEdit>(name)->isSet(), name);
        // Unticking clears the exam ticket date, and setting 科目三 ticks its optional date.
        input<OptionalDateEdit>("dtpZKZdate")->checkBox()->setChecked(false);
        input<OptionalDateEdit>("dtpKM3date")->setDate(QDate(2025, 1, 2));
        ok();
        QCOMPARE(stored(id, "F_Sex").toString(), QStringLiteral("女"));
        // Every cleared or unset date is written back as 1900-08-14, and the empty sex is written
        // as 女.
        for (const char* column : {"F_ZKZdate", "F_SKdate", "F_KM1date", "F_RQ2"})
            QCOMPARE(stored(id, column).toString(), QStringLiteral("1900-08-14"));
        QCOMPARE(stored(id, "F_KM3date").toString(), QStringLiteral("2025-01-02"));
        // Reopening the same trainee shows the cleared date as unset and the new one as set.
        open(TfrmCltEdit::EditTrainee);
        QVERIFY(!input<OptionalDateEdit>("dtpZKZdate")->isSet());
        QVERIFY(input<OptionalDateEdit>("dtpKM3date")->isSet());
    }

    void showAppliesOperatorSettings() {
        const qint64 id = addTrainee({{"F_mainID", 1}, {"F_name", "甲"}, {"F_SKprice", 12345.5}});
        list->setCurrent(id);
        open(TfrmCltEdit::EditTrainee);
        QCOMPARE(editor->windowTitle(), QStringLiteral("学员档案 - 修改"));
        // Edit mode shows the navigator and hides the continuous entry check box.
        QVERIFY(input("DBNavigator1")->isVisible());
        QVERIFY(!input("CheckBox1")->isVisible());
        // The format ￥,0.00 turns 12345.5 into ￥12,345.50.
        QCOMPARE(input<MoneyEdit>("ceSKprice")->text(), QStringLiteral("￥12,345.50"));
        QStringList captions;
        // The custom captions appear with a full-width colon appended.
        for (QLabel* l : editor->findChild<QWidget*>(QStringLiteral("PageControl1"))->findChildren<QLabel*>())
            captions << l->text();
        QVERIFY(captions.contains(QStringLiteral("项1：")));
        QVERIFY(captions.contains(QStringLiteral("项11：")));
        // Amounts are typed plainly or in the money format.
        auto* refund = input<MoneyEdit>("ceTKprice");
        refund->selectAll();
        // A plain amount is typed, and interpretText turns it into the money format. The number
        // stored is 1234.5, and the untouched fee still reads back as 12345.5.
        QTest::keyClicks(refund, "1234.5");
        refund->interpretText();
        QCOMPARE(refund->text(), QStringLiteral("￥1,234.50"));
        ok();
        QCOMPARE(stored(id, "F_TKprice").toDouble(), 1234.5);
        QCOMPARE(stored(id, "F_SKprice").toDouble(), 12345.5);
    }

    void paymentStateNeedsTheAuditRight_data() {
        QTest::addColumn<bool>("audit");
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<QVariant>("after");
        // With the right, picking the other button turns 1 into 2. Without it, the stored value
        // stays as it was, even an unknown 7 or null.
        QTest::newRow("audit") << true << QVariant(1) << QVariant(2);
        QTest::newRow("no right, paid") << false << QVariant(1) << QVariant(1);
        QTest::newRow("no right, odd value") << false << QVariant(7) << QVariant(7);
        QTest::newRow("no right, null") << false << QVariant() << QVariant();
    }
    void paymentStateNeedsTheAuditRight() {
        QFETCH(bool, audit);
        QFETCH(QVariant, before);
        QFETCH(QVariant, after);
        login(false, audit);
        const qint64 id = addTrainee({{"F_mainID", 1}, {"F_name", "甲"}, {"F_SKflag", before}});
        list->setCurrent(id);
        open(TfrmCltEdit::EditTrainee);
        QCOMPARE(input("rgSKflag")->isEnabled(), audit);
        // setChecked works on a disabled button, so the rows without the right show that the save
        // ignores the group, not that the click was blocked.
        radio(editor.get(), "rgSKflag", QStringLiteral("其  他"))->setChecked(true);
        text("edtLXphone")->setText(QStringLiteral("13800000000"));
        ok();
        QCOMPARE(stored(id, "F_LXphone").toString(), QStringLiteral("13800000000"));
        // Null is compared on its own because toInt gives 0 for null as well as for 0.
        QCOMPARE(stored(id, "F_SKflag").isNull(), after.isNull());
        QCOMPARE(stored(id, "F_SKflag").toInt(), after.toInt());
    }

    void failingSaveIsRolledBackAndTold_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("new") << int(TfrmCltEdit::NewTrainee);
        QTest::newRow("edit") << int(TfrmCltEdit::EditTrainee);
    }
    void failingSaveIsRolledBackAndTold() {
        QFETCH(int, mode);
        ScriptedMessageService::Scope messages;
        const qint64 id = addTrainee({{"F_mainID", 1}, {"F_name", "甲"}});
        // Writes are refused on both insert and update, so the save fails in both modes.
        for (const char* event : {"insert", "update"})
            QVERIFY(refuseWrites(dm().database(), {.table = "T_employee", .event = event, .message = "disk full"}));
        list->setCurrent(id);
        open(TfrmCltEdit::Mode(mode));
        text("edtName")->setText(QStringLiteral("乙"));
        QVERIFY(!editor->save());
        // The failure is told once, as a message of kind 3, and the editor stays open with the
        // typed name.
        QCOMPARE(messages->texts_of(3), QStringList({QStringLiteral("保存失败，请检测数据库连接！")}));
        QVERIFY(editor->isVisible());
        QCOMPARE(text("edtName")->text(), QStringLiteral("乙"));
        QCOMPARE(count(), 1);
        QCOMPARE(stored(id, "F_name").toString(), QStringLiteral("甲"));
        QVERIFY(list->shownNames.isEmpty());
        // The failed save was rolled back, so no transaction is left open on the connection.
        QVERIFY(!inTransaction(dm().database()));
    }

    void navigatorDropsUnsavedChanges() {
        ScriptedMessageService::Scope messages;
        const qint64 first = addTrainee({{"F_mainID", 1}, {"F_name", "甲"}});
        addTrainee({{"F_mainID", 2}, {"F_name", "乙"}});
        const qint64 last = addTrainee({{"F_mainID", 3}, {"F_name", "丙"}});
        list->setCurrent(first);
        open(TfrmCltEdit::EditTrainee);
        text("edtName")->setText(QStringLiteral("改了"));
        // Moving on without saving drops the change to the first trainee.
        input<QToolButton>("nbNext")->click();
        QCOMPARE(text("edtName")->text(), QStringLiteral("乙"));
        input<QToolButton>("nbLast")->click();
        QCOMPARE(text("edtName")->text(), QStringLiteral("丙"));
        text("edtName")->setText(QStringLiteral("丙二"));
        ok();
        QCOMPARE(stored(first, "F_name").toString(), QStringLiteral("甲"));
        QCOMPARE(stored(last, "F_name").toString(), QStringLiteral("丙二"));
        // After the save, the list's current row is the trainee just saved.
        QCOMPARE(list->currentTraineeId(), last);
    }

    // The school's own texts on the custom page are read whole, beside captions as long as schools give them.
    void customTextsHaveRoomToRead() {
        // Starts from the current operator so only the captions change.
        OperatorValues op = currentOperator();
        const QStringList captions = {"学车班型", "培训方式", "介绍人", "档案存放处", "体检医院", "学时",
                                      "补考次数", "优惠金额", "体检日期", "入学日期", "结业日期"};
        for (int i = 0; i < captions.size(); ++i) op.customSettings[i] = captions[i];
        setCurrentOperator(op);
        open(TfrmCltEdit::NewTrainee);
        QTabBar* tabs = input<QTabWidget>("PageControl1")->tabBar();
        // Tab 1 is the custom page; its inputs must be visible to be measured.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        for (int i = 1; i <= 5; ++i) {
            QLineEdit* edit = editor->findChild<QLineEdit*>(QStringLiteral("edtZF%1").arg(i));
            QVERIFY(edit->isVisible());
            QTest::mouseClick(edit, Qt::LeftButton);
            // Chinese arrives as the input method commits it.
            QInputMethodEvent typed;
            typed.setCommitString(QStringLiteral("周末速成班二期"));
            QApplication::sendEvent(edit, &typed);
            QCOMPARE(edit->text(), QStringLiteral("周末速成班二期"));
            // Neither end scrolled out of sight.
            QCOMPARE(edit->cursorPositionAt(QPoint(edit->contentsRect().left() + 6, edit->height() / 2)), 0);
            QVERIFY2(edit->cursorPositionAt(QPoint(edit->contentsRect().right() - 6, edit->height() / 2)) ==
                         edit->text().size(),
                     qPrintable(QStringLiteral("edtZF%1 is %2 px wide").arg(i).arg(edit->width())));
        }
    }

    // Enter walks the inputs: a date is left whole, and a ticked optional date
    // goes from its tick to its date and then on.
    void enterLeavesDatesWhole() {
        open(TfrmCltEdit::NewTrainee);
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        // Sends Return to whatever widget has the focus at that moment.
        const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
        text("edtSFZcode")->setFocus();
        enter();
        QCOMPARE(QApplication::focusWidget(), input("dtpBMdate"));
        enter();
        QCOMPARE(QApplication::focusWidget(), input("edtJTaddress"));

        auto* ticket = input<OptionalDateEdit>("dtpZKZdate");
        ticket->setFocus();
        // Space ticks the optional date while its tick box has the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(ticket->isSet());
        enter();
        QCOMPARE(QApplication::focusWidget(), ticket->dateEdit());
        enter();
        QCOMPARE(QApplication::focusWidget(), input("edtLXphone"));
    }

    // A saved trainee whose link number was lost gets its row key as link number.
    void editedTraineeWithoutLinkNumberGetsItsKey() {
        // Link 0 stands for a link number that was lost.
        const qint64 id = addTrainee({{"F_mainID", 0}, {"F_name", "甲"}});
        list->setCurrent(id);
        open(TfrmCltEdit::EditTrainee);
        ok();
        QCOMPARE(stored(id, "F_mainID").toLongLong(), id);
    }
};

// Creates the application the widgets need and runs every private slot of TestCltEdit as a test.
QTEST_MAIN(TestCltEdit)
#include "tst_cltedit.moc"
