/*
 * Tests the trainee query dialog TDlgCltCx and the statement builder traineeSearchStatement
 * against five stored trainees. Each slot gets a fresh TestHome from init, filled with trainees,
 * staff and vehicles and logged in as admin, and cleanup drops it. The query helper registers a
 * step that drives the modal dialog as a user would, then returns what Query gave back. found runs
 * a statement sorted by file number and lists the codes. So every expectation is a list of codes
 * in F_code order.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "DataDm.h"
#include "DlgCltCx.h"
#include "OptionalDateEdit.h"
#include "ScriptedMessageService.h"
#include "StaffVehiclePicking.h"
#include "TestHome.h"
#include "TestOperator.h"
#include "TraineeScope.h"
#include "TraineePaneFixture.h"
#include "TraineeSearch.h"

namespace {

// Five trainees. Y013 has finished. Q'1% holds a quote and a percent sign in
// every text column; Q'1x is the same with an x where the percent sign is, so a
// percent sign taken as a wildcard would find it too.
void fillTrainees(TdmData& dm) {
    // Twenty columns in the same order as each row's twenty values; the values bind by position.
    const char* columns = "F_code, F_name, F_Sex, F_BKcarType, F_JLemp, F_CPcode, F_empName, F_useFlag, F_kemu1, "
                          "F_zk1, F_7x3, F_kemu3, F_SKflag, F_BMdate, F_ZKZdate, F_km1date, F_memo1, F_SFZcode, "
                          "F_JTaddress, F_LXphone";
    // Some stamps carry a time, such as Y001's ticket at 09:30 on 20 March and Y002's enrolment at
    // 16:45 on 31 March, so the range cases show that a time on the last day still falls inside.
    const QVariantList rows[] = {
        {"Y001", "王小明", "男", "C1", "张伟", "苏A1234", "张小伟", 0, 1, 1, 0, 0, 0, "2024-03-05",
         "2024-03-20 09:30:00", "2024-04-10", "周末班", "320101200001011234", "幸福路1号", "13800001111"},
        {"Y002", "李芳", "女", "C2", "老张", "苏B0001", "小张", 0, 0, 0, 0, 0, 1, "2024-03-31 16:45:00",
         "1900-08-14", "1900-08-14", "", "320101200102022345", "人民路8号", "13900002222"},
        {"Y013", "赵六", "男", "B2", "张伟", "苏A5678", "张小伟", 1, 1, 1, 1, 1, 2, "2024-02-28", "2024-03-01",
         "2024-03-15", "夜班", "110101199903033456", "幸福路9号", "13700003333"},
        {"Q'1%", "O'Neil 100%", "男", "C'%", "O'%教练", "苏'%", "O'%业务", 0, 0, 0, 0, 0, 0, "2024-01-10",
         "1900-08-14", "1900-08-14", "'%备注", "X'%9", "5'%路", "1'%0"},
        {"Q'1x", "O'Neil 1000", "男", "C'x", "O'x教练", "苏'x", "O'x业务", 0, 0, 0, 0, 0, 0, "2024-01-10",
         "1900-08-14", "1900-08-14", "'x备注", "X'x9", "5'x路", "1'x0"},
    };
    for (const QVariantList& row : rows) {
        // One "?" per value, taken from the row's size; a failing QVERIFY returns from this helper
        // and fails the running test.
        QStringList marks(row.size(), QStringLiteral("?"));
        QVERIFY(dm.RunSQL(QStringLiteral("insert into T_employee (%1) values (%2)")
                              .arg(QLatin1String(columns), marks.join(u',')),
                          row));
    }
}

using Change = std::function<void(TraineeSearch&)>;
// One data row: what names it, change edits a fresh TraineeSearch, and found lists the expected
// codes in F_code order.
struct Case {
    const char* what;
    Change change;
    QStringList found;
};

// The four rows with F_useFlag 0, sorted as "order by F_code" returns them: "Q" sorts before "Y".
const QStringList unfinished = {"Q'1%", "Q'1x", "Y001", "Y002"};
const QStringList everyone = {"Q'1%", "Q'1x", "Y001", "Y002", "Y013"};

// Builds a DateRange in field order (on, from, to); an empty optional leaves that end open, as the
// "up to" and "from" cases show.
TraineeSearch::DateRange range(bool on, std::optional<QDate> from, std::optional<QDate> to) { return {on, from, to}; }
// Every stamp in the data is in 2024.
QDate day(int month, int d) { return QDate(2024, month, d); }

// Each case starts from the dialog's initial inputs, finished flag "全  部" unless it sets one.
QList<Case> cases() {
    using S = TraineeSearch;
    // Worked results: carType "1" finds nobody though Y001 is C1, so the class matches from the
    // start. Plate "a" finds 苏A rows, so case is ignored. Payment 1, 2 and 3 pick F_SKflag 0, 1
    // and 2. Phone "0000" hits all three Y rows.
    return {
        {"nothing touched lists the unfinished", [](S& s) { s.finished = S::No; }, unfinished},
        {"finished only", [](S& s) { s.finished = S::Yes; }, {"Y013"}},
        {"name", [](S& s) { s.name = " 小明 "; }, {"Y001"}},
        {"file number containing 1", [](S& s) { s.code = "1"; }, {"Q'1%", "Q'1x", "Y001", "Y013"}},
        {"ID number", [](S& s) { s.sfzCode = "1101"; }, {"Y013"}},
        {"address", [](S& s) { s.address = "幸福"; }, {"Y001", "Y013"}},
        {"licence class begins with C", [](S& s) { s.carType = "C"; }, {"Q'1%", "Q'1x", "Y001", "Y002"}},
        {"licence class does not contain 1", [](S& s) { s.carType = "1"; }, {}},
        {"phone", [](S& s) { s.phone = "0000"; }, {"Y001", "Y002", "Y013"}},
        {"coach begins with 张", [](S& s) { s.coach = "张"; }, {"Y001", "Y013"}},
        {"plate contains A", [](S& s) { s.plate = "a"; }, {"Y001", "Y013"}},
        {"salesman begins with 张", [](S& s) { s.salesman = "张"; }, {"Y001", "Y013"}},
        {"remarks", [](S& s) { s.remarks = "班"; }, {"Y001", "Y013"}},
        {"sex 女", [](S& s) { s.sex = 2; }, {"Y002"}},
        {"sex 男, unfinished", [](S& s) { s.sex = 1; s.finished = S::No; }, {"Q'1%", "Q'1x", "Y001"}},
        {"未付清", [](S& s) { s.paymentState = 1; }, {"Q'1%", "Q'1x", "Y001"}},
        {"已付清", [](S& s) { s.paymentState = 2; }, {"Y002"}},
        {"其  他", [](S& s) { s.paymentState = 3; }, {"Y013"}},
        {"subject 1 passed", [](S& s) { s.subject1 = S::Yes; }, {"Y001", "Y013"}},
        {"subject 1 not passed", [](S& s) { s.subject1 = S::No; }, {"Q'1%", "Q'1x", "Y002"}},
        {"pile test passed", [](S& s) { s.pileTest = S::Yes; }, {"Y001", "Y013"}},
        {"seven-choose-three passed", [](S& s) { s.sevenOfThree = S::Yes; }, {"Y013"}},
        {"subject 3 not passed", [](S& s) { s.subject3 = S::No; }, unfinished},
        {"enrolment in March, the last day's stamp included",
         [](S& s) { s.ranges[S::Enrolment] = range(true, day(3, 1), day(3, 31)); }, {"Y001", "Y002"}},
        {"enrolment up to 28 February", [](S& s) { s.ranges[S::Enrolment] = range(true, {}, day(2, 28)); },
         {"Q'1%", "Q'1x", "Y013"}},
        {"enrolment from 1 March", [](S& s) { s.ranges[S::Enrolment] = range(true, day(3, 1), {}); },
         {"Y001", "Y002"}},
        {"range on, both marks cleared", [](S& s) { s.ranges[S::Enrolment] = range(true, {}, {}); }, everyone},
        {"marks set, range off", [](S& s) { s.ranges[S::Enrolment] = range(false, day(3, 1), day(3, 1)); }, everyone},
        {"admission ticket on its day with a time",
         [](S& s) { s.ranges[S::AdmissionTicket] = range(true, day(3, 20), day(3, 20)); }, {"Y001"}},
        {"subject 1 date", [](S& s) { s.ranges[S::Subject1] = range(true, day(3, 15), day(4, 30)); },
         {"Y001", "Y013"}},
        {"several conditions together",
         [](S& s) {
             // Coach 张 gives Y001 and Y013, unfinished drops Y013, and enrolment from 1 March
             // keeps Y001.
             s.coach = "张";
             s.finished = S::No;
             s.ranges[S::Enrolment] = range(true, day(3, 1), {});
         },
         {"Y001"}},
    };
}

}  // namespace

// The trainee query dialog: its inputs, keys and pick buttons driven as a user
// does, and the statement it builds run against a few trainees.
class TestDlgCltCx : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Valid only between init and cleanup, while home is set.
    TdmData& dm() { return home->dm(); }

    // Appends the ordering to the built statement. On failure it returns a single "failed:" entry
    // holding the statement, so the comparison shows the SQL.
    QStringList found(const SqlStatement& s) {
        QSqlQuery q(dm().database());
        if (!execQuiet(q, {s.sql + QStringLiteral("order by F_code"), s.params})) return {"failed: " + s.sql};
        QStringList codes;
        while (q.next()) codes << q.value(QStringLiteral("F_code")).toString();
        return codes;
    }
    // Opens the dialog, runs the step on it, and gives back what Query returned.
    std::optional<SqlStatement> query(std::function<void(QWidget*)> step) {
        // Registered before the dialog exists because Query runs modally and blocks; a QVERIFY
        // failing inside the step returns only from the step.
        whenModal(QStringLiteral("TDlgCltCx"), [step](QWidget* w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            step(w);
        });
        // A new dialog each call, so every query starts from the initial inputs.
        TDlgCltCx dialog(dm());
        return dialog.Query();
    }
    // Callers dereference the result unchecked, so the warning names the missing input first.
    template <class W = QLineEdit>
    static W* input(QWidget* w, const QString& name) {
        auto* found = w->findChild<W*>(name);
        if (!found) qWarning() << "no input" << name;
        return found;
    }
    // Matches the exact text, including the two spaces in "全  部"; null when no button in the group
    // has that text.
    static QRadioButton* radio(QWidget* w, const QString& group, const QString& text) {
        for (QRadioButton* r : input<QGroupBox>(w, group)->findChildren<QRadioButton*>())
            if (r->text() == text) return r;
        return nullptr;
    }
    // An editable combo box takes keys in its line edit, so the keys go there; the box is focused
    // first, as a click into it would do.
    static void type(QWidget* w, const QString& name, const QString& text) {
        QWidget* box = input<QWidget>(w, name);
        if (auto* combo = qobject_cast<QComboBox*>(box)) box = combo->lineEdit();
        box->setFocus();
        typeText(box, text);
    }
    static void search(QWidget* w) { QTest::mouseClick(input<QPushButton>(w, "Button1"), Qt::LeftButton); }
    // Ticks the date's mark and types the date, as the user does.
    static void typeDate(QWidget* w, const QString& name, const QDate& date) {
        auto* edit = input<OptionalDateEdit>(w, name);
        // Clicking the check box sets the date's mark; the click lands at (5, 5), near its
        // top-left corner.
        QTest::mouseClick(edit->checkBox(), Qt::LeftButton, {}, QPoint(5, 5));
        ::typeDate(edit->dateEdit(), date.toString(QStringLiteral("yyyy-MM-dd")));
        // Confirms the typed text was taken as the date.
        QCOMPARE(edit->date(), date);
    }

private Q_SLOTS:
    // A fresh home per slot keeps rows from one test out of the next; the login comes before any
    // dialog opens.
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        fillTrainees(dm());
        QVERIFY(addStaffAndVehicles(dm()));
        loginAs(QStringLiteral("admin"));
    }
    void cleanup() { home.reset(); }

    void initialInputs() {
        QStringList texts, classes;
        QString caption, finished, sexChoice;
        QList<bool> subjectsAll;
        // The flags start at values that would fail the checks, so a step that never ran cannot
        // pass; the step resets them.
        bool anyRangeOn = true, anyMarkSet = true, anyDateEnabled = true, datesRight = true;
        ScriptedMessageService::Scope messages;
        query([&](QWidget* w) {
            caption = w->windowTitle();
            for (const char* name : {"edtName", "edtcode", "edtSFZcode", "edtJTaddress", "edtLXphone", "cbeJLemp",
                                     "cbeCPcode", "cbeEmpName", "memMemo1"})
                texts << input(w, QLatin1String(name))->text();
            auto* carType = input<QComboBox>(w, "cbbBKcarType");
            texts << carType->currentText();
            for (int i = 0; i < carType->count(); ++i) classes << carType->itemText(i);
            for (QRadioButton* r : input<QGroupBox>(w, "RadioGroup1")->findChildren<QRadioButton*>())
                if (r->isChecked()) finished = r->text();
            for (QRadioButton* r : input<QGroupBox>(w, "RadioGroup2")->findChildren<QRadioButton*>())
                if (r->isChecked()) sexChoice = r->text();
            for (const char* group : {"rgKemu1", "rgZK", "rg7x3", "rgKemu3", "rgSKflag"})
                subjectsAll << radio(w, QLatin1String(group), QStringLiteral("全  部"))->isChecked();
            const QDate today = QDate::currentDate();
            // Each is then ORed over the six ranges, while datesRight stays ANDed.
            anyRangeOn = anyMarkSet = anyDateEnabled = false;
            // Six ranges; the first has no suffix: CheckBox1 with dtpfromDate/dtptoDate, CheckBox2
            // with dtpfromDate1, and so on.
            for (int i = 0; i < 6; ++i) {
                const QString suffix = i == 0 ? QString() : QString::number(i);
                anyRangeOn |= input<QCheckBox>(w, QStringLiteral("CheckBox%1").arg(i + 1))->isChecked();
                auto* from = input<OptionalDateEdit>(w, QStringLiteral("dtpfromDate") + suffix);
                auto* to = input<OptionalDateEdit>(w, QStringLiteral("dtptoDate") + suffix);
                anyMarkSet |= from->isSet() || to->isSet();
                anyDateEnabled |= from->isEnabled() || to->isEnabled();
                // Even unset and disabled, each pair holds the first of the current month to
                // today.
                datesRight &= from->date() == QDate(today.year(), today.month(), 1) && to->date() == today;
            }
            // Esc closes the dialog so Query returns and the checks below can run.
            QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
        });
        QCOMPARE(caption, QStringLiteral("学员档案查询对话框"));
        // Ten empty strings: the nine named inputs plus the licence class text.
        QCOMPARE(texts, QStringList(10));
        QVERIFY(classes.contains(QStringLiteral("C1")) && classes.contains(QStringLiteral("A1")));
        // The finished group opens on 未通过, which is why queries that leave it alone list only
        // unfinished trainees.
        QCOMPARE(finished, QStringLiteral("未通过"));
        QCOMPARE(sexChoice, QStringLiteral("全部"));
        QCOMPARE(subjectsAll, QList<bool>(5, true));
        QVERIFY(!anyRangeOn);
        QVERIFY(!anyMarkSet);
        QVERIFY(!anyDateEnabled);
        QVERIFY(datesRight);
        QVERIFY(messages->messages.isEmpty());
    }

    // Every combination as rows found: the statement run on the trainees.
    void conditionsFindTheirRows_data() {
        QTest::addColumn<int>("row");
        const QList<Case> all = cases();
        // The case list is rebuilt in the test and indexed, so only the index needs to be a
        // column.
        for (int i = 0; i < all.size(); ++i) QTest::newRow(all[i].what) << i;
    }
    void conditionsFindTheirRows() {
        QFETCH(int, row);
        const Case c = cases()[row];
        TraineeSearch search;
        // Set to Any here; a case that wants a flag sets its own in change.
        search.finished = TraineeSearch::Any;
        c.change(search);
        const SqlStatement s = traineeSearchStatement(QStringLiteral("*"), search, {});
        QCOMPARE(found(s), c.found);
        // The statement must carry no ordering of its own, because found appends one.
        QVERIFY(!s.sql.contains(QStringLiteral("order by"), Qt::CaseInsensitive));
    }

    // Scope 1 sees the operator's own trainees, scope 2 those of the listed salesmen, before any other condition.
    void operatorScopeComesFirst_data() {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("salesmen");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("scope 1") << 1 << QString() << QStringList{"Y001"};
        // Salesmen as SQL literals with the quote doubled: 小张 owns Y002 and O'%业务 owns Q'1%.
        QTest::newRow("scope 2") << 2 << "'小张','O''%业务'" << QStringList{"Q'1%", "Y002"};
        QTest::newRow("scope 2, nobody listed") << 2 << QString() << QStringList{};
    }
    void operatorScopeComesFirst() {
        QFETCH(int, scope);
        QFETCH(QString, salesmen);
        QFETCH(QStringList, found);
        OperatorValues op;
        op.name = QStringLiteral("张小伟");
        op.traineeScope = scope;
        op.salesmanList = salesmen;
        setCurrentOperator(op);
        const std::optional<SqlStatement> s = query([](QWidget* w) {
            type(w, QStringLiteral("edtName"), QStringLiteral("O"));
            // Clicking 全部 first makes the later click on 未通过 a real change of choice.
            QTest::mouseClick(radio(w, QStringLiteral("RadioGroup1"), QStringLiteral("全  部")), Qt::LeftButton);
            QTest::mouseClick(radio(w, QStringLiteral("RadioGroup1"), QStringLiteral("未通过")), Qt::LeftButton);
            search(w);
        });
        QVERIFY(s);
        // The scope, then the name, then the finished flag.
        const int where = s->sql.indexOf(QStringLiteral("where"));
        // Searching from "where" keeps the column names of the select list from counting.
        const int scopeAt = s->sql.indexOf(traineeScopeCondition(op).sql, where),
                  nameAt = s->sql.indexOf(QStringLiteral("F_name"), where),
                  flagAt = s->sql.indexOf(QStringLiteral("F_useFlag"), where);
        // scopeAt > 0 also proves the scope condition is present.
        QVERIFY(scopeAt > 0 && scopeAt < nameAt && nameAt < flagAt);
        QVERIFY(!s->sql.contains(QStringLiteral("F_empImage")));
        // Scope 1 binds the operator's name as the first parameter.
        if (scope == 1) QCOMPARE(s->params.value(0).toString(), QStringLiteral("张小伟"));
        // A name condition narrows within the scope: the scope's own trainees that hold an O.
        QStringList withO;
        // Within each scope only the Q rows hold an O in the name, as in O'Neil.
        for (const QString& code : found)
            if (code.startsWith(u'Q')) withO << code;
        QCOMPARE(this->found(*s), withO);
        // Without the name, the scope alone.
        const std::optional<SqlStatement> all = query([](QWidget* w) { search(w); });
        QCOMPARE(this->found(*all), found);
    }

    // A quote and a percent sign typed into any text input find the row that holds them, and only that one.
    void quoteAndPercentFindRowsAsTyped_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::newRow("name") << "edtName" << "O'Neil 100%";
        // "'1%" would also find Q'1x if the percent sign acted as a wildcard.
        QTest::newRow("file number") << "edtcode" << "'1%";
        QTest::newRow("ID number") << "edtSFZcode" << "'%";
        QTest::newRow("address") << "edtJTaddress" << "'%路";
        QTest::newRow("licence class") << "cbbBKcarType" << "C'%";
        QTest::newRow("contact") << "edtLXphone" << "'%0";
        QTest::newRow("coach") << "cbeJLemp" << "O'%";
        QTest::newRow("plate") << "cbeCPcode" << "'%";
        QTest::newRow("salesman") << "cbeEmpName" << "O'%";
        QTest::newRow("remarks") << "memMemo1" << "'%";
    }
    void quoteAndPercentFindRowsAsTyped() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        const std::optional<SqlStatement> s = query([&](QWidget* w) {
            type(w, name, typed);
            search(w);
        });
        QVERIFY(s);
        // With no percent sign in the statement text and Q'1x absent from the result, the typed
        // percent sign is matched as a character.
        QVERIFY(!s->sql.contains(u'%'));
        QCOMPARE(found(*s), QStringList({"Q'1%"}));
    }

    // A date range typed into the window: the check box enables its dates, each mark switches its end on.
    void dateRangeFromTheWindow() {
        const std::optional<SqlStatement> s = query([](QWidget* w) {
            // 全部 lets finished trainees through, so only the date decides.
            QTest::mouseClick(radio(w, QStringLiteral("RadioGroup1"), QStringLiteral("全  部")), Qt::LeftButton);
            auto* on = input<QCheckBox>(w, "CheckBox1");
            QTest::mouseClick(on, Qt::LeftButton);
            QVERIFY(input<OptionalDateEdit>(w, "dtpfromDate")->isEnabled());
            typeDate(w, QStringLiteral("dtpfromDate"), QDate(2024, 3, 1));
            typeDate(w, QStringLiteral("dtptoDate"), QDate(2024, 3, 31));
            // A range left off adds nothing, whatever its dates.
            QVERIFY(!input<OptionalDateEdit>(w, "dtpfromDate1")->isEnabled());
            search(w);
        });
        QVERIFY(s);
        // Y013 enrolled on 28 February falls outside; Y002's 16:45 stamp on 31 March stays inside.
        QCOMPARE(found(*s), QStringList({"Y001", "Y002"}));
    }

    // Enter moves on as Tab does; Ctrl+S searches and Esc closes with nothing.
    void keys() {
        QString after;
        const std::optional<SqlStatement> searched = query([&](QWidget* w) {
            auto* name = input(w, "edtName");
            name->setFocus();
            // Return on the name input moves focus as Tab would.
            QTest::keyClick(name, Qt::Key_Return);
            after = w->focusWidget()->objectName();
            // Ctrl+S is sent to whichever widget holds focus after the move.
            QTest::keyClick(w->focusWidget(), Qt::Key_S, Qt::ControlModifier);
        });
        QCOMPARE(after, QStringLiteral("edtcode"));
        QVERIFY(searched);
        // No condition but the initial 未通过 flag, so the unfinished four.
        QCOMPARE(found(*searched), unfinished);
        const std::optional<SqlStatement> closed = query([](QWidget* w) {
            type(w, QStringLiteral("edtName"), QStringLiteral("王"));
            // Esc after typing gives no statement, so typed text alone starts no search.
            QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
        });
        QVERIFY(!closed);
        const std::optional<SqlStatement> viaButton = query([](QWidget* w) {
            // Button2 also closes with nothing, unlike Button1.
            QTest::mouseClick(input<QPushButton>(w, "Button2"), Qt::LeftButton);
        });
        QVERIFY(!viaButton);
    }

    // The coach, salesman and plate inputs take what their pickers return; a cancelled pick keeps the typing.
    void pickButtonsFillTheirInputs() {
        QString coach, salesman, plate, kept;
        const std::optional<SqlStatement> s = query([&](QWidget* w) {
            // The picker list is filtered by the given text before a row is taken; a false last
            // argument cancels the pick.
            pickThrough(input(w, "cbeJLemp"), "TDLGempListXz", "edtName", QStringLiteral("李"));
            coach = input(w, "cbeJLemp")->text();
            pickThrough(input(w, "cbeEmpName"), "TDLGempListXz", "edtName", QStringLiteral("小"));
            salesman = input(w, "cbeEmpName")->text();
            pickThrough(input(w, "cbeCPcode"), "TDLGcarListXz", "edtCJcode", QStringLiteral("CJ3"));
            plate = input(w, "cbeCPcode")->text();
            // The "x" goes after the picked plate, so the cancelled pick below should leave
            // 苏B0001x.
            type(w, QStringLiteral("cbeCPcode"), QStringLiteral("x"));
            pickThrough(input(w, "cbeCPcode"), "TDLGcarListXz", "edtCJcode", QStringLiteral("CJ1"), false);
            kept = input(w, "cbeCPcode")->text();
            // Esc ends the dialog so the captured texts can be compared.
            QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
        });
        QCOMPARE(coach, QStringLiteral("李强"));
        QCOMPARE(salesman, QStringLiteral("张小伟"));
        QCOMPARE(plate, QStringLiteral("苏B0001"));
        QCOMPARE(kept, QStringLiteral("苏B0001x"));
    }
};

// Supplies main with the application object that widget tests need.
QTEST_MAIN(TestDlgCltCx)
#include "tst_dlgcltcx.moc"
