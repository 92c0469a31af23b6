/*
 * Tests the staff picker TDLGempListXz and the vehicle picker TDLGcarListXz over the rows
 * addStaffAndVehicles adds, plus three staff rows added in init whose names hold a quote, a
 * percent sign and an underscore. The pick helper registers a step through whenModal under the
 * picker's class name, then builds that picker and calls Pick with the given text, returning the
 * string Pick gives. The helpers find widgets by object name and drive them with real key and
 * mouse events, so focus, popups and scrolling behave as for a user. The last test calls the
 * static query builders directly, without any window.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "DLGcarListXz.h"
#include "DLGempListXz.h"
#include "DataGrid.h"
#include "ResultModel.h"
#include "ScriptedMessageService.h"
#include "StaffVehiclePicking.h"
#include "TestHome.h"

// The staff and vehicle pickers driven as a user does over a few staff and vehicle files.
class TestPickers : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    TdmData& dm() { return home->dm(); }

    // Runs one pick of the named picker with the step on the open window; returns what Pick returned.
    QString pick(const QString& picker, const QString& text, std::function<void(QWidget*)> step) {
        // Registered before Pick because the window runs modally; the step waits for it to be
        // active so its input reaches it.
        whenModal(picker, [step](QWidget* w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            step(w);
        });
        // The class name also chooses the dialog: any name other than TDLGempListXz builds the
        // vehicle picker.
        if (picker == u"TDLGempListXz") return TDLGempListXz(dm()).Pick(text);
        return TDLGcarListXz(dm()).Pick(text);
    }
    static DataGrid* grid(QWidget* picker) { return picker->findChild<DataGrid*>(QStringLiteral("DBGridEh1")); }
    // Values are collected in displayed row order, so comparisons also check the ordering.
    static QStringList listed(QWidget* picker, const char* column) {
        QStringList out;
        for (int row = 0; row < grid(picker)->rowCount(); ++row)
            out << grid(picker)->value(row, QLatin1String(column)).toString();
        return out;
    }
    // Focus comes first so the typed keys go to this box and not to whatever had focus.
    static void type(QWidget* picker, const QString& box, const QString& text) {
        auto* input = picker->findChild<QLineEdit*>(box);
        input->setFocus();
        typeText(input, text);
    }
    static void press(QWidget* picker, const char* button) {
        QTest::mouseClick(picker->findChild<QAbstractButton*>(QLatin1String(button)), Qt::LeftButton);
    }
    // Picks the type from the opened type list with a click, as the user does.
    static void chooseType(QWidget* picker, const QString& item) {
        auto* types = picker->findChild<QComboBox*>(QStringLiteral("cbbListType"));
        const int index = types->findText(item);
        QVERIFY2(index >= 0, qPrintable(item));
        // The popup must be exposed before its rows have on-screen rectangles; a click before that
        // would miss the item.
        types->showPopup();
        QAbstractItemView* view = types->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const QRect rect = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        // Checks the click really changed the selection rather than just closing the popup.
        QCOMPARE(types->currentIndex(), index);
    }
    static QStringList values(QWidget* picker) {
        auto* list = picker->findChild<DataGrid*>(QStringLiteral("lvValues"));
        QStringList out;
        for (int row = 0; row < list->rowCount(); ++row) out << list->value(row, QStringLiteral("F_name")).toString();
        return out;
    }
    static void clickValue(QWidget* picker, const QString& text) {
        auto* list = picker->findChild<DataGrid*>(QStringLiteral("lvValues"));
        // indexOf gives the first row with that name.
        const int row = values(picker).indexOf(text);
        QVERIFY2(row >= 0, qPrintable(text));
        QTableView* view = list->view();
        // Scrolled into view first, since a row outside the viewport has no visible rectangle to
        // click.
        view->scrollTo(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 1)).center());
    }
    // A double-click is sent as a click followed by the double-click event, as a real one arrives.
    static void clickRow(QWidget* picker, int row, bool twice = false) {
        QTableView* view = grid(picker)->view();
        const QPoint at = view->visualRect(view->model()->index(row, 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        if (twice) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        // Stops the test at once if the test database could not be set up.
        QVERIFY(home->ok());
        QVERIFY(addStaffAndVehicles(dm()));
        // The doubled quote in 'O''Neil' is SQL escaping, so the stored name is O'Neil.
        QVERIFY(dm().RunSQL(QStringLiteral("insert into EmpList (F_code, F_name, F_SFZcode) values "
                                           "('004', 'O''Neil', ''), ('005', '王%芳', ''), ('006', '王_芳', '')")));
    }
    void cleanup() { home.reset(); }

    // Each box finds what it holds anywhere in its column as typed, in file number order, at once.
    void searchBoxesNarrowAsTyped_data() {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        const QString staff = QStringLiteral("TDLGempListXz"), cars = QStringLiteral("TDLGcarListXz");
        // 伟 appears in two staff names, files 001 and 002.
        QTest::newRow("part of a name") << staff << "edtName" << "伟" << QStringList{"001", "002"};
        QTest::newRow("name with a quote") << staff << "edtName" << "O'N" << QStringList{"004"};
        // 王% finds only 王%芳 and not 王_芳, so % is matched as itself.
        QTest::newRow("percent sign as typed") << staff << "edtName" << "王%" << QStringList{"005"};
        // Likewise 王_ finds only 王_芳, so _ is not a one-character wildcard.
        QTest::newRow("underscore as typed") << staff << "edtName" << "王_" << QStringList{"006"};
        QTest::newRow("file number") << staff << "edtCode" << "03" << QStringList{"003"};
        QTest::newRow("ID number") << staff << "edtSFZcode" << "1101" << QStringList{"003"};
        // Two blanks add no condition at all, so all six staff stay listed in file number order.
        QTest::newRow("blanks only: no condition") << staff << "edtName" << "  "
                                                   << QStringList{"001", "002", "003", "004", "005", "006"};
        // A lowercase a finds plates holding A, so case is ignored.
        QTest::newRow("plate") << cars << "edtCode" << "a" << QStringList{"苏A1234", "苏A5678"};
        QTest::newRow("engine number") << cars << "edtFDJcode" << "FDJ-" << QStringList{"苏A1234", "苏A5678"};
        QTest::newRow("chassis number") << cars << "edtCJcode" << "300" << QStringList{"苏B0001"};
    }
    void searchBoxesNarrowAsTyped() {
        QFETCH(QString, picker);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        ScriptedMessageService::Scope messages;
        QStringList shown;
        pick(picker, QString(), [&](QWidget* w) {
            type(w, box, typed);
            shown = listed(w, "F_code");
            // BitBtn2 closes the picker; its result is not checked here.
            press(w, "BitBtn2");
        });
        QCOMPARE(shown, found);
        // On failure the last message shown becomes the failure text.
        QVERIFY2(messages->messages.isEmpty(), qPrintable(messages->last()));
    }

    // Both pickers open on every record, those who left and those out of use included, without pictures.
    void everyRecordIsOffered() {
        QStringList staff, cars;
        bool pictures = true;
        pick(QStringLiteral("TDLGempListXz"), QString(), [&](QWidget* w) {
            staff = listed(w, "F_name");
            // fieldIndex gives -1 for a column the model lacks, so the staff photo field must not
            // be loaded at all.
            pictures = grid(w)->model()->fieldIndex(QStringLiteral("F_empImage")) >= 0;
        });
        QVERIFY(!pictures);
        QVERIFY(staff.contains(QStringLiteral("李强")));
        // Six staff: the rows from addStaffAndVehicles and the three added in init.
        QCOMPARE(staff.size(), 6);
        pick(QStringLiteral("TDLGcarListXz"), QString(), [&](QWidget* w) {
            cars = listed(w, "F_code");
            pictures = grid(w)->model()->fieldIndex(QStringLiteral("F_CarImage1")) >= 0;
        });
        QVERIFY(!pictures);
        QCOMPARE(cars, QStringList({"苏A1234", "苏A5678", "苏B0001"}));
    }

    // Typing part of a name and confirming gives the full name; the text handed in picks nothing.
    void okGivesTheCurrentRowsNameOrPlate() {
        // The text 李强 handed in selects nothing; typing 小 narrows the list to 张小伟, and OK returns
        // that name.
        QCOMPARE(pick(QStringLiteral("TDLGempListXz"), QStringLiteral("李强"),
                      [](QWidget* w) {
                          type(w, QStringLiteral("edtName"), QStringLiteral("小"));
                          press(w, "BitBtn1");
                      }),
                 QStringLiteral("张小伟"));
        QCOMPARE(pick(QStringLiteral("TDLGcarListXz"), QString(),
                      [](QWidget* w) {
                          // CJ2 in the chassis box narrows to one vehicle, whose plate OK returns.
                          type(w, QStringLiteral("edtCJcode"), QStringLiteral("CJ2"));
                          press(w, "BitBtn1");
                      }),
                 QStringLiteral("苏A5678"));
    }

    // A double-click on a row, or Enter on the grid, confirms that row.
    void doubleClickAndEnterConfirm() {
        // Row 2 is the third in file number order; the double-click returns its name, 李强.
        QCOMPARE(pick(QStringLiteral("TDLGempListXz"), QString(), [](QWidget* w) { clickRow(w, 2, true); }),
                 QStringLiteral("李强"));
        QCOMPARE(pick(QStringLiteral("TDLGcarListXz"), QString(),
                      [](QWidget* w) {
                          // The first click gives the grid focus on row 0, Down moves to row 1,
                          // and Return confirms the second plate.
                          clickRow(w, 0);
                          QTest::keyClick(grid(w)->view(), Qt::Key_Down);
                          QTest::keyClick(grid(w)->view(), Qt::Key_Return);
                      }),
                 QStringLiteral("苏A5678"));
    }

    // Without OK the text comes back as it was, even one not in the file; OK on an empty list gives "".
    void cancelKeepsTheTextAndAnEmptyListGivesNothing_data() {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("how");  // 0 Esc, 1 关闭, 2 OK with the boxes filtering everything away
        QTest::addColumn<QString>("result");
        QTest::newRow("staff, Esc") << "TDLGempListXz" << 0 << "不在名单";
        QTest::newRow("staff, 关闭") << "TDLGempListXz" << 1 << "不在名单";
        // OK on an empty list returns the empty string, not the text handed in.
        QTest::newRow("staff, OK on nothing") << "TDLGempListXz" << 2 << "";
        QTest::newRow("vehicle, Esc") << "TDLGcarListXz" << 0 << "不在名单";
        QTest::newRow("vehicle, OK on nothing") << "TDLGcarListXz" << 2 << "";
    }
    void cancelKeepsTheTextAndAnEmptyListGivesNothing() {
        QFETCH(QString, picker);
        QFETCH(int, how);
        QFETCH(QString, result);
        const QString returned = pick(picker, QStringLiteral("不在名单"), [how](QWidget* w) {
            // Every box narrows at once; together they leave nothing.
            for (QLineEdit* box : w->findChildren<QLineEdit*>())
                if (box->parentWidget() == w) type(w, box->objectName(), QStringLiteral("Z"));
            QCOMPARE(grid(w)->rowCount(), 0);
            // Esc goes to the focused widget, which is the last box typed into.
            if (how == 0) QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
            if (how == 1) press(w, "BitBtn2");
            if (how == 2) press(w, "BitBtn1");
        });
        QCOMPARE(returned, result);
    }

    // The staff value list: 性别 first with 男 and 女, then the codes of a type; a value narrows, 全部 widens.
    void staffValueListNarrows() {
        QStringList sexes, depts, women, coachesDept, all;
        pick(QStringLiteral("TDLGempListXz"), QString(), [&](QWidget* w) {
            // The staff picker opens on the 性别 type, so the first value list is the sexes.
            sexes = values(w);
            clickValue(w, QStringLiteral("女"));
            women = listed(w, "F_name");
            chooseType(w, QStringLiteral("部    门"));
            depts = values(w);
            // Choosing a new type drops the 女 narrowing, so all six staff show again.
            all = listed(w, "F_code");
            clickValue(w, QStringLiteral("教练部"));
            coachesDept = listed(w, "F_name");
            press(w, "BitBtn2");
        });
        QCOMPARE(sexes, QStringList({"全部", "男", "女"}));
        QCOMPARE(women, QStringList({"张小伟"}));
        // The delivered departments.
        QCOMPARE(depts.value(0), QStringLiteral("全部"));
        QVERIFY(depts.contains(QStringLiteral("教练部")) && depts.contains(QStringLiteral("办公室")));
        QCOMPARE(all.size(), 6);
        // 教练部 narrows the list to its two staff, in file number order.
        QCOMPARE(coachesDept, QStringList({"张伟", "李强"}));
    }

    // The vehicle picker's blank type keeps the value list as it stands and narrows by nothing.
    void vehicleBlankTypeChoosesNothing() {
        QStringList brands, jetta, afterBlank, listAfterBlank, clickedAfterBlank;
        int typeCount = 0;
        pick(QStringLiteral("TDLGcarListXz"), QString(), [&](QWidget* w) {
            auto* types = w->findChild<QComboBox*>(QStringLiteral("cbbListType"));
            typeCount = types->count();
            QCOMPARE(types->currentText(), QStringLiteral("车辆品牌"));
            brands = values(w);
            clickValue(w, QStringLiteral("捷达"));
            jetta = listed(w, "F_code");
            // The blank type is chosen by its empty text; its row in the combo box is counted in
            // the nine types.
            chooseType(w, QString());
            listAfterBlank = values(w);
            afterBlank = listed(w, "F_code");
            clickValue(w, QStringLiteral("捷达"));
            // After the blank type, clicking 捷达 leaves all three vehicles listed.
            clickedAfterBlank = listed(w, "F_code");
            press(w, "BitBtn2");
        });
        QCOMPARE(typeCount, 9);
        QCOMPARE(brands.value(0), QStringLiteral("全部"));
        QVERIFY(brands.contains(QStringLiteral("捷达")) && brands.contains(QStringLiteral("桑塔纳")));
        QCOMPARE(jetta, QStringList({"苏A1234", "苏B0001"}));
        QCOMPARE(listAfterBlank, brands);
        QCOMPARE(afterBlank, QStringList({"苏A1234", "苏A5678", "苏B0001"}));
        QCOMPARE(clickedAfterBlank, afterBlank);
    }

    // Each picker keeps its own stored layout: a column hidden under its key stays hidden when it opens,
    // and "保存当前设置" writes the order back under that key after asking.
    void storedLayoutUnderItsKey_data() {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("hidden");
        QTest::newRow("staff") << "TDLGempListXz" << "dlgEmpListXz" << "F_phone";
        QTest::newRow("vehicle") << "TDLGcarListXz" << "dlgCarListXz" << "F_xingHao";
    }
    void storedLayoutUnderItsKey() {
        QFETCH(QString, picker);
        QFETCH(QString, key);
        QFETCH(QString, hidden);
        // Hides the column under the picker's key before the picker opens, so the grid must apply
        // the stored layout as it loads.
        QVERIFY(dm().RunSQL(QStringLiteral("update cfg_Grid set F_Visible = 0 where F_name = ? and F_FieldName = ?"),
                            {key, hidden}));
        ScriptedMessageService::Scope messages;
        // Queued answer for the confirmation asked before the layout is written; the test then
        // expects the write.
        messages->answers.enqueue(1);
        bool shown = true;
        pick(picker, QString(), [&](QWidget* w) {
            for (const GridColumn& c : grid(w)->columns())
                if (c.fieldName.compare(hidden, Qt::CaseInsensitive) == 0) shown = c.visible;
            // The first two columns change places, then the layout is saved from the grid's pop-up.
            QHeaderView* header = grid(w)->view()->horizontalHeader();
            // Moves the column at logical index 1 to the front, swapping the first two on screen.
            header->moveSection(header->visualIndex(1), 0);
            grid(w)->findChild<QAction*>(QStringLiteral("miSaveLayout"))->trigger();
        });
        QVERIFY(!shown);
        QCOMPARE(messages->texts_of(1), QStringList({"真的要保存当前网格设置吗？"}));
        // After the swap the stored F_Order of F_code under the key is 1, so the saved order
        // follows the screen.
        QCOMPARE(dm().QueryInt(QStringLiteral("select F_Order from cfg_Grid where F_name = ? and F_FieldName = ?"),
                               {key, QStringLiteral("F_code")}),
                 1);
    }

    // The statement: every box and the value as bound values, nothing spliced.
    void statementBindsEveryValue() {
        // Worked example: the padded " O'N " is trimmed and wrapped as %O'N%, the empty box adds
        // no parameter, 1% has its % escaped as 1\%%, and type 1 with 教练部 adds F_dept = ? with its
        // value.
        const SqlStatement s = TDLGempListXz::query(QStringLiteral("F_code, F_name"), QStringLiteral(" O'N "),
                                                    QString(), QStringLiteral("1%"), 1, QStringLiteral("教练部"));
        QVERIFY(!s.sql.contains(QStringLiteral("O'N")));
        QVERIFY(s.sql.startsWith(QStringLiteral("select F_code, F_name from EmpList where (1=1) ")));
        QVERIFY(s.sql.endsWith(QStringLiteral("order by F_code")));
        QCOMPARE(s.params, QVariantList({"%O'N%", "%1\\%%", "教练部"}));
        QVERIFY(s.sql.contains(QStringLiteral("and F_dept = ? ")));
        // The vehicle picker's blank type narrows by nothing, whatever value is passed.
        const SqlStatement blank = TDLGcarListXz::query(QStringLiteral("*"), QString(), QString(), QString(), 8,
                                                        QStringLiteral("捷达"));
        // Type 8 with 捷达 adds no bound value, as the blank type adds no condition.
        QVERIFY(blank.params.isEmpty());
    }
};

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
