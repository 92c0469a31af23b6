// 自定义设置: the captions of the custom trainee fields, the decimal places and
// automatic file numbers, as the office sets them and as the program then uses them.
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>

#include "CurrentOperator.h"
#include "CustomSettings.h"
#include "DataDm.h"
#include "FrmZDYset.h"
#include "ModalDriver.h"
#include "MoneyEdit.h"
#include "OpenMainWindow.h"
#include "OperatorLogin.h"
#include "RefusedWrites.h"
#include "ScriptedMessageService.h"
#include "SettingsDriver.h"
#include "TestHome.h"

using namespace SettingsDriver;

namespace {

// The eleven caption inputs in the order of the KeyValue rows F_ID 1 to 11, which the stored list
// follows.
const char* const kCaptionInputs[] = {"edtZF1", "edtZF2", "edtZF3", "edtZF4", "edtZF5", "edtSZ1",
                                      "edtSZ2", "edtSZ3", "edtRQ1", "edtRQ2", "edtRQ3"};

}  // namespace

class TestCustomSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<TfrmZDYset> window;

    TdmData& dm() { return home->dm(); }
    // The values are ordered by F_ID so list positions match row IDs. A missing row shortens the
    // list instead of leaving a gap.
    QStringList stored() {
        QStringList values;
        QSqlQuery q(dm().database());
        q.exec("select F_Value from KeyValue order by F_ID");
        while (q.next()) values.append(q.value(0).toString());
        return values;
    }
    // The settings in memory are those the last login read.
    void login() { setCurrentOperator(OperatorLogin::load(dm(), "admin")); }
    // The login comes first so the operator's settings in memory match the rows the window reads
    // and later checks compare with.
    void open() {
        login();
        window = std::make_unique<TfrmZDYset>(dm());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    QSpinBox* places(const char* name) { return input<QSpinBox>(window.get(), name); }
    // The number is typed over the selected value, as a user would enter it.
    void typePlaces(const char* name, int value) { retype(places(name), QString::number(value)); }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
    }
    void cleanup() {
        window.reset();
        home.reset();
    }

    void amountPlacesMakeTheMoneyFormat_data() {
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("format");
        // Two places are always written as "00", and each place beyond two adds "#". Three places
        // give "0.00#", and eight give "0.00######".
        QTest::newRow("none") << 0 << "￥,0.";
        QTest::newRow("two") << 2 << "￥,0.00";
        QTest::newRow("three") << 3 << "￥,0.00#";
        QTest::newRow("eight") << 8 << "￥,0.00######";
    }
    void amountPlacesMakeTheMoneyFormat() {
        QFETCH(int, places);
        QFETCH(QString, format);
        ScriptedMessageService::Scope messages;
        open();
        typePlaces("spnAmount", places);
        click(window.get(), "btnOK");
        QCOMPARE(messages->texts_of(MessageService::Information), QStringList({"当前软件设置更改成功！"}));
        QCOMPARE(window->result(), int(QDialog::Accepted));
        // The amount places are stored in the row at position kAmountPlaces.
        QCOMPARE(stored().value(CustomSettings::kAmountPlaces), QString::number(places));
        QCOMPARE(currentOperator().moneyFormat, format);
        // The next login reads the same format back.
        login();
        QCOMPARE(currentOperator().moneyFormat, format);
    }

    // Each input goes to its own row; the fifteenth row, which no input shows, keeps its value.
    void everyInputIsStoredInItsRow() {
        ScriptedMessageService::Scope messages;
        // Row 15 is preset so the save can be shown to leave it untouched.
        QVERIFY(dm().RunSQL("update KeyValue set F_Value = 'kept' where F_ID = 15"));
        open();
        QStringList expected;
        showPage(window.get(), "自定义项目");
        for (int i = 0; i < 11; ++i) {
            // Each caption holds a single quote, so a value quoted into SQL text would fail to
            // store or be stored altered.
            const QString caption = QStringLiteral("项'%1").arg(i + 1);
            retype(window.get(), kCaptionInputs[i], caption);
            expected.append(caption);
        }
        showPage(window.get(), "小数位数");
        typePlaces("spnQuantity", 0);
        typePlaces("spnUnitPrice", 4);
        typePlaces("spnAmount", 5);
        // Rows 12 to 14 take the quantity, unit price and amount places in that order, followed by
        // the untouched row 15.
        expected << "0" << "4" << "5" << "kept";
        click(window.get(), "btnOK");
        QCOMPARE(stored(), expected);
        QCOMPARE(currentOperator().customSettings, expected);
    }

    void captionsAndPlacesShowWhatIsInMemory_data() {
        QTest::addColumn<QString>("storedPlaces");
        QTest::addColumn<int>("shown");
        QTest::newRow("whole number") << "3" << 3;
        // Blanks around a number are ignored. A fraction, text or blank shows 2, and a value above
        // 8 shows 8.
        QTest::newRow("with blanks") << " 5 " << 5;
        QTest::newRow("text") << "两位" << 2;
        QTest::newRow("fraction") << "2.5" << 2;
        QTest::newRow("blank") << "" << 2;
        QTest::newRow("too many") << "12" << 8;
    }
    // A garbled decimal place reads as 2 instead of keeping the window shut.
    void captionsAndPlacesShowWhatIsInMemory() {
        QFETCH(QString, storedPlaces);
        QFETCH(int, shown);
        QVERIFY(dm().RunSQL("update KeyValue set F_Value = ? where F_ID in (12, 13, 14)", {storedPlaces}));
        QVERIFY(dm().RunSQL("update KeyValue set F_Value = '报名班型' where F_ID = 1"));
        open();
        QCOMPARE(input<QLineEdit>(window.get(), "edtZF1")->text(), QString("报名班型"));
        // Row 11 keeps the caption the test home starts with.
        QCOMPARE(input<QLineEdit>(window.get(), "edtRQ3")->text(), QString("日期项三"));
        for (const char* name : {"spnQuantity", "spnUnitPrice", "spnAmount"}) QCOMPARE(places(name)->value(), shown);
    }

    void closeStoresNothing() {
        ScriptedMessageService::Scope messages;
        const QStringList before = stored();
        open();
        const OperatorValues inMemory = currentOperator();
        showPage(window.get(), "自定义项目");
        retype(window.get(), "edtZF1", "车型备注");
        showPage(window.get(), "小数位数");
        typePlaces("spnAmount", 4);
        tick(input<QCheckBox>(window.get(), "cbAutoNumbering"));
        click(window.get(), "btnClose");
        QVERIFY(!window->isVisible());
        QCOMPARE(stored(), before);
        QCOMPARE(currentOperator().customSettings, inMemory.customSettings);
        QCOMPARE(currentOperator().moneyFormat, inMemory.moneyFormat);
        // The ticked automatic numbering must not reach the configuration either.
        QVERIFY(!CustomSettings::autoNumbering(dm().config()));
        QVERIFY(messages->messages.isEmpty());
    }

    void automaticNumbersSwitch() {
        ScriptedMessageService::Scope messages;
        open();
        auto* box = input<QCheckBox>(window.get(), "cbAutoNumbering");
        QVERIFY(!box->isChecked());
        // The second opening reads the saved state back, so the box starts ticked and ticking it
        // again switches numbering off.
        tick(box);
        click(window.get(), "btnOK");
        QVERIFY(CustomSettings::autoNumbering(dm().config()));
        QVERIFY(currentOperator().autoNumbering);

        open();
        box = input<QCheckBox>(window.get(), "cbAutoNumbering");
        QVERIFY(box->isChecked());
        tick(box);
        click(window.get(), "btnOK");
        QVERIFY(!CustomSettings::autoNumbering(dm().config()));
        QVERIFY(!currentOperator().autoNumbering);
    }

    // A row that cannot be written leaves every row as it was, and the window open to try again.
    void aFailedSaveChangesNothing() {
        ScriptedMessageService::Scope messages;
        // Only the update of row 14, the amount places, is refused. Rows before it, such as the
        // first caption, may already be written, so unchanged rows show that the whole save was
        // undone.
        QVERIFY(refuseWrites(dm().database(), {.table = "KeyValue", .event = "update", .when = "new.F_ID = 14"}));
        const QStringList before = stored();
        open();
        const QString formatBefore = currentOperator().moneyFormat;
        showPage(window.get(), "自定义项目");
        retype(window.get(), "edtZF1", "车型备注");
        showPage(window.get(), "小数位数");
        typePlaces("spnAmount", 3);
        click(window.get(), "btnOK");
        QCOMPARE(messages->texts_of(MessageService::Error).size(), 1);
        QVERIFY(messages->texts_of(MessageService::Information).isEmpty());
        QCOMPARE(stored(), before);
        QCOMPARE(currentOperator().moneyFormat, formatBefore);
        // The first caption in memory stays the test home's default.
        QCOMPARE(currentOperator().customSettings.first(), QString("字符项一"));
        QVERIFY(window->isVisible());
    }

    // A table that lost its last rows gets them back, so every setting is kept.
    void missingRowsAreAdded() {
        ScriptedMessageService::Scope messages;
        // Rows 12 to 15 are removed. Saving must insert them again, with quantity and unit price
        // at 2, amount at the typed 3, and row 15 empty.
        QVERIFY(dm().RunSQL("delete from KeyValue where F_ID > 11"));
        open();
        typePlaces("spnAmount", 3);
        click(window.get(), "btnOK");
        const QStringList values = stored();
        QCOMPARE(values.size(), 15);
        QCOMPARE(values.mid(11), QStringList({"2", "2", "3", ""}));
        login();
        QCOMPARE(currentOperator().moneyFormat, QString("￥,0.00#"));
    }

    // The trainee editor opened after the change shows the new caption and money format.
    void theTraineeEditorShowsTheChangeAtItsNextOpening() {
        ScriptedMessageService::Scope messages;
        login();
        std::unique_ptr<TFrmMain> main = openMainWindow(dm());
        // Action105 opens the settings window, and Action201 opens the trainee editor afterwards.
        whenModal("TfrmZDYset", [](QWidget* settings) {
            showPage(settings, "自定义项目");
            retype(settings, "edtZF1", "车型备注");
            showPage(settings, "小数位数");
            retype(input(settings, "spnAmount"), "3");
            click(settings, "btnOK");
        });
        main->command("Action105")->trigger();
        QCOMPARE(messages->texts_of(MessageService::Information), QStringList({"当前软件设置更改成功！"}));

        QString besideFirstText, moneyFormat;
        whenModal("TfrmCltEdit", [&](QWidget* editor) {
            showPage(editor, " 自定义项 ");
            auto* first = input<QLineEdit>(editor, "edtZF1");
            // The caption is taken as the visible label in the same parent that ends left of the
            // first input and spans its vertical centre.
            for (QLabel* label : editor->findChildren<QLabel*>()) {
                const QRect at = label->geometry();
                if (label->isVisible() && label->parentWidget() == first->parentWidget() &&
                    at.right() < first->geometry().left() && at.top() <= first->geometry().center().y() &&
                    at.bottom() >= first->geometry().center().y())
                    besideFirstText = label->text();
            }
            moneyFormat = input<MoneyEdit>(editor, "ceSKprice")->displayFormat();
        });
        main->command("Action201")->trigger();
        // The editor adds a full-width colon after the stored caption.
        QCOMPARE(besideFirstText, QString("车型备注："));
        QCOMPARE(moneyFormat, QString("￥,0.00#"));
        closeMainWindow(main);
    }
};

QTEST_MAIN(TestCustomSettings)
#include "tst_customsettings.moc"
