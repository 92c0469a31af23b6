/*
 * Exercises the vehicle editor through the vehicle list. Before each test, init builds a fresh
 * TestHome, logs in as admin and stores one vehicle, 粤B1001学. Each test then opens TfrmCarListMan
 * and drives TfrmCarListEdit through withEditor. The step given to withEditor works on the open
 * editor and copies what it sees into captured locals, which are checked after withEditor returns.
 * Results are read straight from the CarList table with storedRecord, so a test checks both what
 * was saved and what the editor shows when it is reopened.
 */
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "FileWindows.h"
#include "FrmCarListMan.h"
#include "OptionalDateEdit.h"
#include "StaffVehiclePicking.h"
#include "TestOperator.h"

using namespace ListWindowDriver;
using namespace FileWindows;

namespace {

// A number or money input: its text typed over.
void typeNumber(QWidget* editor, const char* name, const QString& text) {
    // Number and money inputs are composite widgets, so the text goes into the first QLineEdit
    // inside the named widget; the click gives that line edit focus before the old text is typed
    // over.
    auto* edit = inputOf(editor, name)->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton);
    typeOver(edit, text);
}

// Clicks the centre of the tab's rectangle on the bar instead of setting the index, so the page
// changes through the same mouse path a user takes.
void showPage(QWidget* editor, int page) {
    QTabBar* tabs = inputOf<QTabWidget>(editor, "PageControl1")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

// Pages count from 0 but the picture boxes are named from 1, so page 2 maps to Image3.
PictureBox* picture(QWidget* editor, int page) {
    return inputOf<PictureBox>(editor, QStringLiteral("Image%1").arg(page + 1).toLatin1().constData());
}

}  // namespace

// The vehicle editor as the vehicle list opens it.
class TestCarListEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Each test opens a new list through open(); cleanup destroys it before home, so the window
    // never outlives the data module it was built on.
    std::unique_ptr<TfrmCarListMan> list;
    // One temporary folder serves the whole test object, so picture files written by different
    // tests sit side by side under distinct names.
    QTemporaryDir files;

    TdmData& dm() { return home->dm(); }
    // The double parentheses let QVERIFY check the assigned pointer, which openList leaves null
    // when the window is never exposed.
    void open() { QVERIFY((list = openList<TfrmCarListMan>(dm()))); }
    // Looks a vehicle up by plate; an empty record means no row carries it.
    QSqlRecord stored(const QString& plate) { return storedRecord(dm(), QStringLiteral("CarList"), plate); }
    // Counts every CarList row, out-of-use ones included, so a refused save shows up as the total
    // staying at 1.
    int vehicles() { return int(dm().QueryInt("select count(*) from CarList")); }

private Q_SLOTS:
    // Seeds only 粤B1001学, with F_flag 0 so it appears in the list, and the tests that press tbEdit
    // rely on it being the row that opens.
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        loginAs(QStringLiteral("admin"));
        QVERIFY(dm().RunSQL("insert into CarList (F_code, F_name, F_GRprice, F_flag) values ('粤B1001学', '大众', 1000, 0)"));
    }
    void cleanup() {
        list.reset();
        home.reset();
    }

    // Every input typed, a quote in every text: stored (texts trimmed, the
    // remarks as typed) and shown again; the list stands on the new plate.
    void newVehicleRoundTrip() {
        // Every message the editor raises during the test is collected here; the list must still
        // be empty at the end, showing the save raised no dialog.
        ScriptedMessageService::Scope messages;
        open();
        // Each entry pairs an editor input with its CarList column, and every text holds a quote.
        // The plate has blanks at both ends to check trimming: " 粤B'2002学 " is looked up below as
        // "粤B'2002学".
        const QList<TypedText> texts = {
            {"edtCode", "F_code", " 粤B'2002学 "}, {"cbbName", "F_name", "丰'田"},
            {"cbbType", "F_type", "C'1"},          {"cbbXingHao", "F_xingHao", "卡罗'拉"},
            {"cbbYanSE", "F_yanSE", "银'色"},      {"edtFDJcode", "F_FDJcode", "FD'77"},
            {"edtCJcode", "F_CJcode", "LSV'88"},   {"edtZuoWei", "F_ZuoWei", "5'"},
            {"edtYouHao", "F_YouHao", "0.07'"},    {"cbbDept", "F_dept", "车管'部"},
            {"cbbBanZu", "F_banZu", "一'班"},      {"cbbStatus", "F_status", "正'常"},
            {"cbeJSYemp", "F_JSYemp", "张'明"},
        };
        QString caption;
        withEditor(list.get(), "tbNew", QStringLiteral("TfrmCarListEdit"), [&](QWidget* editor) {
            caption = editor->windowTitle();
            // A new vehicle starts with an empty plate.
            QCOMPARE(shown(editor, "edtCode"), QString());
            fillAll(editor, texts);
            typeNumber(editor, "rceZaiZhong", QStringLiteral("1.5"));
            typeNumber(editor, "rceKaiShiLC", QStringLiteral("148692.25"));
            // The thousands separator is typed, and the stored value is expected to be the plain
            // number 103662.5.
            typeNumber(editor, "ceGRprice", QStringLiteral("103,662.5"));
            auto* bought = inputOf<OptionalDateEdit>(editor, "dtpGRdate");
            // Ticks the optional date on, clicking at (5, 5) on its check box, before the date is
            // typed into its date edit.
            QTest::mouseClick(bought->checkBox(), Qt::LeftButton, {}, QPoint(5, 5));
            typeDate(bought->dateEdit(), QStringLiteral("2021-05-16"));
            // The remarks have a blank before the first line and after the second. Unlike the
            // other texts, they are compared untrimmed below, with the Enter kept as a newline.
            typeRemarks(editor, QStringLiteral(" 年检'"), QStringLiteral("已过 "));
            clickOk(editor);
        });
        QCOMPARE(caption, QStringLiteral("车辆档案信息 - 新增"));
        // Looked up by the trimmed plate, quote included.
        const QSqlRecord row = stored(QStringLiteral("粤B'2002学"));
        QVERIFY(!row.isEmpty());
        QCOMPARE(storedAll(row, texts), trimmedAll(texts));
        QCOMPARE(row.value("F_ZaiZhong").toDouble(), 1.5);
        QCOMPARE(row.value("F_KaiShiLC").toDouble(), 148692.25);
        QCOMPARE(row.value("F_GRprice").toDouble(), 103662.5);
        // The purchase date is stored as ISO text.
        QCOMPARE(row.value("F_GRdate").toString(), QStringLiteral("2021-05-16"));
        QCOMPARE(row.value("F_memo1").toString(), QStringLiteral(" 年检'\n已过 "));
        QCOMPARE(row.value("F_flag").toInt(), 0);
        // No picture was loaded, so all three picture columns stay null.
        for (int i = 1; i <= 3; ++i) QVERIFY(row.value(QStringLiteral("F_CarImage%1").arg(i)).isNull());
        QVERIFY(messages->messages.isEmpty());
        // After the save, the list's current row is the new vehicle.
        QCOMPARE(list->grid()->value(QStringLiteral("F_code")).toString(), QStringLiteral("粤B'2002学"));

        QStringList shownAgain;
        QString load, mileage, price, bought;
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmCarListEdit"), [&](QWidget* editor) {
            caption = editor->windowTitle();
            shownAgain = shownAll(editor, texts);
            shownAgain.append(shown(editor, "memo1"));
            // Reads the text inside each number input, so the comparison covers its display
            // formatting.
            load = inputOf(editor, "rceZaiZhong")->findChild<QLineEdit*>()->text();
            mileage = inputOf(editor, "rceKaiShiLC")->findChild<QLineEdit*>()->text();
            price = inputOf(editor, "ceGRprice")->findChild<QLineEdit*>()->text();
            bought = inputOf<OptionalDateEdit>(editor, "dtpGRdate")->storedValue();
        });
        QCOMPARE(caption, QStringLiteral("车辆档案信息 - 修改"));
        QCOMPARE(shownAgain, trimmedAll(texts) << QStringLiteral(" 年检'\n已过 "));
        QCOMPARE(load, QStringLiteral("1.5"));
        QCOMPARE(mileage, QStringLiteral("148692.25"));
        // Money is shown with the currency sign and two decimals, 103662.5 becoming ￥103,662.50.
        QCOMPARE(price, QStringLiteral("￥103,662.50"));
        QCOMPARE(bought, QStringLiteral("2021-05-16"));
    }

    // An empty plate and a plate another vehicle carries are refused; nothing is stored.
    void plateRefused_data() {
        // Each row gives a typed plate and the single Information message expected for it.
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("message");
        // Blanks only, which trim to nothing and are refused as empty.
        QTest::newRow("empty") << "  " << "车辆牌照不能为空，请输入车辆牌照！";
        // Differs from the stored 粤B1001学 only by a leading blank and a lower-case b, yet it
        // counts as taken; the message quotes it trimmed, with the case as typed.
        QTest::newRow("taken, other case and blanks") << " 粤b1001学" << "车辆牌照“粤b1001学”已有车辆档案，不能重复登记！";
    }
    void plateRefused() {
        QFETCH(QString, plate);
        QFETCH(QString, message);
        ScriptedMessageService::Scope messages;
        open();
        QWidget* focused = nullptr;
        withEditor(list.get(), "tbNew", QStringLiteral("TfrmCarListEdit"), [&](QWidget* editor) {
            fill(editor, "edtCode", plate);
            fill(editor, "cbbName", QStringLiteral("丰田"));
            clickOk(editor);
            // A refusal keeps the editor open, with focus back on the plate for correction.
            QVERIFY(editor->isVisible());
            focused = editor->focusWidget();
            QCOMPARE(focused, inputOf(editor, "edtCode"));
        });
        // Fails if the step never ran, since focused stays null unless the editor opened.
        QVERIFY(focused);
        QCOMPARE(messages->texts_of(MessageService::Information), QStringList({message}));
        // Only the seeded vehicle is left.
        QCOMPARE(vehicles(), 1);
    }

    // A saved vehicle's plate is shown, not typed; the rest of the record can change.
    void plateOfASavedVehicleStays() {
        open();
        bool readOnly = false;
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmCarListEdit"), [&](QWidget* editor) {
            auto* plate = inputOf<QLineEdit>(editor, "edtCode");
            readOnly = plate->isReadOnly();
            // Types into the read-only plate anyway, to show the stored plate cannot change
            // through it.
            QTest::mouseClick(plate, Qt::LeftButton);
            typeText(plate, QStringLiteral("X"));
            fill(editor, "cbbName", QStringLiteral("本田"));
            clickOk(editor);
        });
        QVERIFY(readOnly);
        // The brand change is saved under the same plate, and no second row appears.
        QCOMPARE(stored(QStringLiteral("粤B1001学")).value("F_name").toString(), QStringLiteral("本田"));
        QCOMPARE(vehicles(), 1);
    }

    // The driver is chosen from the staff file through the pick button; the choice is stored.
    void driverPickedFromTheStaffFile() {
        // Fills the staff file so the pick dialog has names to offer, 张小伟 among them.
        QVERIFY(addStaffAndVehicles(dm()));
        open();
        QString shownAfterCancel;
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmCarListEdit"), [&](QWidget* editor) {
            auto* driver = inputOf<QLineEdit>(editor, "cbeJSYemp");
            QTest::mouseClick(driver, Qt::LeftButton);
            // Types a partial name first so the effect of a cancelled pick can be seen.
            typeText(driver, QStringLiteral("王"));
            // This first pass ends without a choice (false); shownAfterCancel shows that the typed
            // 王 survives.
            pickThrough(driver, "TDLGempListXz", "edtName", QStringLiteral("小伟"), false);
            shownAfterCancel = driver->text();
            // The second pass chooses, and the full name from the staff file is stored, not the
            // typed text.
            pickThrough(driver, "TDLGempListXz", "edtName", QStringLiteral("小伟"));
            clickOk(editor);
        });
        QCOMPARE(shownAfterCancel, QStringLiteral("王"));
        QCOMPARE(stored(QStringLiteral("粤B1001学")).value("F_JSYemp").toString(), QStringLiteral("张小伟"));
    }

    // Each page's picture is stored on its own; clearing the third stores nothing for it alone.
    void threePicturesStoredApart() {
        ScriptedMessageService::Scope messages;
        const QDir folder(files.path());
        // Three files, one per page by index: a .JPG and a .jpeg both saved as JPEG, and a .bmp
        // saved as a bitmap.
        const QString pictures[] = {writePicture(folder, QStringLiteral("front.JPG"), "JPG"),
                                    writePicture(folder, QStringLiteral("side.bmp"), "BMP"),
                                    writePicture(folder, QStringLiteral("back.jpeg"), "JPG")};
        open();
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmCarListEdit"), [&](QWidget* editor) {
            // Pages 0 and 2 are loaded by double-clicking their picture box; page 1 goes through
            // the button below.
            for (int page : {0, 2}) {
                showPage(editor, page);
                loadPicture(*messages, picture(editor, page), pictures[page]);
            }
            // The buttons under the pages act on the page in view.
            showPage(editor, 1);
            // Follows loadPicture's order, with the file queued and the picture window's steps set
            // before the trigger, but presses btnLoadPicture instead of double-clicking.
            messages->files.enqueue(pictures[1]);
            whenModal(QStringLiteral("TfrmImageDisp"), [](QWidget* w) {
                w->findChild<QAction*>(QStringLiteral("actLoad"))->trigger();
                w->findChild<QAction*>(QStringLiteral("actSave"))->trigger();
            });
            press(editor, "btnLoadPicture");
            clickOk(editor);
        });
        QSqlRecord row = stored(QStringLiteral("粤B1001学"));
        // Only the file name is stored, without the temporary folder, and its ending keeps its
        // case.
        QCOMPARE(row.value("F_ImagePath1").toString(), QStringLiteral("front.JPG"));
        QCOMPARE(row.value("F_ImagePath2").toString(), QStringLiteral("side.bmp"));
        QCOMPARE(row.value("F_ImagePath3").toString(), QStringLiteral("back.jpeg"));
        // The leading bytes show that each page kept its own format: JPEG on pages 1 and 3, bitmap
        // on page 2.
        QVERIFY(isJpeg(row.value("F_CarImage1")));
        QVERIFY(isBitmap(row.value("F_CarImage2")));
        QVERIFY(isJpeg(row.value("F_CarImage3")));

        QList<QSize> reopened;
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmCarListEdit"), [&](QWidget* editor) {
            // Every page's picture comes back at the 3x2 size it was written with.
            for (int page = 0; page < 3; ++page) reopened.append(picture(editor, page)->picture().size());
            showPage(editor, 2);
            // Clears only the page in view, index 2.
            press(editor, "btnClearPicture");
            clickOk(editor);
        });
        QCOMPARE(reopened, QList<QSize>({QSize(3, 2), QSize(3, 2), QSize(3, 2)}));
        row = stored(QStringLiteral("粤B1001学"));
        // The third picture and its name are emptied, while pages 1 and 2 keep theirs.
        QVERIFY(row.value("F_CarImage3").isNull());
        QCOMPARE(row.value("F_ImagePath3").toString(), QString());
        QVERIFY(isJpeg(row.value("F_CarImage1")));
        QVERIFY(isBitmap(row.value("F_CarImage2")));
        QCOMPARE(row.value("F_ImagePath1").toString(), QStringLiteral("front.JPG"));
        QVERIFY(messages->messages.isEmpty());
    }

    // An unset purchase date is stored as the no-date, shown blank, and reopens unset.
    void purchaseDateLeftUnset() {
        open();
        withEditor(list.get(), "tbNew", QStringLiteral("TfrmCarListEdit"), [&](QWidget* editor) {
            // A new vehicle opens with the purchase date unset.
            QVERIFY(!inputOf<OptionalDateEdit>(editor, "dtpGRdate")->isSet());
            fill(editor, "edtCode", QStringLiteral("粤B1009学"));
            clickOk(editor);
        });
        // An unset date is stored as this fixed text, not as null or empty.
        QCOMPARE(stored(QStringLiteral("粤B1009学")).value("F_GRdate").toString(), QStringLiteral("1900-08-14"));
        // The current row is the new vehicle, and its 购入日期 cell shows that value blank.
        QCOMPARE(cellText(list->grid(), list->grid()->currentRow(), QStringLiteral("购入日期")), QString());
        bool set = true;
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmCarListEdit"), [&](QWidget* editor) {
            set = inputOf<OptionalDateEdit>(editor, "dtpGRdate")->isSet();
        });
        QVERIFY(!set);
    }

    // A vehicle marked 停  用 leaves the list (unless 包含已停用 is ticked).
    void vehicleOutOfUseDropsOutOfTheList() {
        open();
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmCarListEdit"), [](QWidget* editor) {
            auto* outOfUse = inputOf<QCheckBox>(editor, "cbFlag");
            // Clicks near the left edge, at mid-height, to toggle the box.
            QTest::mouseClick(outOfUse, Qt::LeftButton, {}, QPoint(5, outOfUse->height() / 2));
            clickOk(editor);
        });
        QCOMPARE(stored(QStringLiteral("粤B1001学")).value("F_flag").toInt(), 1);
        // The only vehicle is now out of use, and with 包含已停用 unticked the grid has no rows.
        QCOMPARE(list->grid()->rowCount(), 0);
    }

    // 连续新增: the next vehicle starts empty, its pictures cleared, the typing at the brand.
    void continuousEntryClearsEverything() {
        ScriptedMessageService::Scope messages;
        const QString path = writePicture(QDir(files.path()), QStringLiteral("a.jpg"), "JPG");
        open();
        QString plate;
        bool pictureLeft = true;
        QWidget* focused = nullptr;
        withEditor(list.get(), "tbNew", QStringLiteral("TfrmCarListEdit"), [&](QWidget* editor) {
            // CheckBox1 is the 连续新增 tick, which keeps the editor open after a save.
            auto* again = inputOf<QCheckBox>(editor, "CheckBox1");
            QTest::mouseClick(again, Qt::LeftButton, {}, QPoint(5, again->height() / 2));
            fill(editor, "edtCode", QStringLiteral("粤B1010学"));
            // Loads a picture so the test can see it cleared for the next entry.
            loadPicture(*messages, picture(editor, 0), path);
            clickOk(editor);
            // The editor stays open after OK: the vehicle was saved and the form reset.
            QVERIFY(editor->isVisible());
            plate = shown(editor, "edtCode");
            pictureLeft = !picture(editor, 0)->picture().isNull();
            focused = editor->focusWidget();
            // Focus moves to the brand box, not the plate.
            QCOMPARE(focused, inputOf<QComboBox>(editor, "cbbName"));
        });
        QCOMPARE(plate, QString());
        QVERIFY(!pictureLeft);
        QVERIFY(focused);
        // The first vehicle was stored with its picture before the form was cleared.
        QVERIFY(isJpeg(stored(QStringLiteral("粤B1010学")).value("F_CarImage1")));
    }
};

QTEST_MAIN(TestCarListEdit)
#include "tst_caredit.moc"
