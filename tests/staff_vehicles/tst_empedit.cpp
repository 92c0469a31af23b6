/*
 * Exercises the staff editor through the staff list, together with the staff-number rule it relies
 * on. Each test starts from a fresh TestHome with an admin login. It seeds the rows it needs with
 * addStaff, opens TfrmEmpListMan and drives TfrmEmpListEdit with withEditor, collecting what the
 * editor showed into locals that are checked after the step returns. Results are read straight
 * from EmpList by number through storedRecord. The numbering table tests nextStaffNumber alone,
 * and the editor tests expect numbers that follow the same rule, such as 002 proposed after 001.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "FileWindows.h"
#include "FrmEmpListMan.h"
#include "OptionalDateEdit.h"
#include "StaffNumbering.h"
#include "TestOperator.h"
#include "UrlCatcher.h"

using namespace ListWindowDriver;
using namespace FileWindows;

// The staff editor as the staff list opens it.
class TestEmpListEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<TfrmEmpListMan> list;
    QTemporaryDir files;

    TdmData& dm() { return home->dm(); }
    void open() { QVERIFY((list = openList<TfrmEmpListMan>(dm()))); }
    // Inserts a staff row with bound values. `more` adds extra columns by name, in the map's
    // sorted key order, so a test can seed any column, such as an empty number or a birthday text
    // that is not a date.
    void addStaff(const QString& number, const QString& name, const QVariantMap& more = {}) {
        QString columns = QStringLiteral("F_code, F_name"), marks = QStringLiteral("?, ?");
        QVariantList values{number, name};
        for (auto it = more.begin(); it != more.end(); ++it) {
            columns += QStringLiteral(", ") + it.key();
            marks += QStringLiteral(", ?");
            values.append(it.value());
        }
        QVERIFY(dm().RunSQL(QStringLiteral("insert into EmpList (%1) values (%2)").arg(columns, marks), values));
    }
    QSqlRecord stored(const QString& number) { return storedRecord(dm(), QStringLiteral("EmpList"), number); }
    // Makes the staff member with the number the list's current row.
    void standOn(const QString& number) {
        // Looks the number up among the rows the grid shows, so a hidden or absent member fails
        // the check.
        const int row = int(column(list->grid(), QStringLiteral("F_code")).indexOf(number));
        QVERIFY(row >= 0);
        clickRow(list->grid(), row);
    }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        loginAs(QStringLiteral("admin"));
    }
    void cleanup() {
        list.reset();
        home.reset();
    }

    void numbering_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        QTest::newRow("no staff yet") << QStringList() << "001";
        // The greatest counted number plus one, keeping the width: 001, 007 and 003 give 008.
        QTest::newRow("counter") << QStringList({"001", "007", "003"}) << "008";
        // A letter prefix is carried over: A099 gives A100.
        QTest::newRow("prefix carried") << QStringList({"A099"}) << "A100";
        // The greatest is picked by text order, so A001 beats 099 and gives A002.
        QTest::newRow("greatest in text order") << QStringList({"099", "A001"}) << "A002";
        QTest::newRow("999 wraps") << QStringList({"999"}) << "000";
        // After 999 the count wraps to 000, and taken numbers are skipped: with 999, 000 and 001
        // stored, the next is 002.
        QTest::newRow("wrapped number taken") << QStringList({"999", "000", "001"}) << "002";
        // Comparison ignores case, and the greatest, a050, keeps its own lower-case prefix in
        // a051.
        QTest::newRow("letters compared without case") << QStringList({"a050", "A049"}) << "a051";
        // 王五 and x12 are passed over, so only 005 counts and 006 follows.
        QTest::newRow("uncountable passed over") << QStringList({"005", "王五", "x12"}) << "006";
        QTest::newRow("nothing countable") << QStringList({"abc"}) << "001";
        // Blanks around a stored number are ignored: " 010 " gives 011.
        QTest::newRow("blanks around") << QStringList({" 010 "}) << "011";
    }
    void numbering() {
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        QCOMPARE(nextStaffNumber(stored), next);
    }

    // Every input typed as the office types it, a quote in every text: all of
    // it stored (texts trimmed, the remarks as typed) and shown again.
    void newStaffMemberRoundTrip() {
        ScriptedMessageService::Scope messages;
        // A099 is stored first, so A100 is the expected proposal.
        addStaff(QStringLiteral("A099"), QStringLiteral("甲"));
        open();
        // Each input is paired with its EmpList column. Every text holds a quote, and the name has
        // blanks at both ends to check trimming.
        const QList<TypedText> texts = {
            {"edtName", "F_name", " O'Brien "},   {"cbbSex", "F_sex", "女"},
            {"cbbDept", "F_dept", "招'生部"},     {"cbbDuty", "F_duty", "教'练员"},
            {"cbbXueLI", "F_xueLI", "大'专"},      {"edtPhone", "F_phone", "139'0001"},
            {"edtSFZcode", "F_SFZcode", "4401'X"}, {"cbbHYstatus", "F_HYstatus", "已'婚"},
            {"edtAddress", "F_address", "人民路'5号"}, {"cbbJZjibie", "F_JZjibie", "C'1"},
            {"edtJGaddress", "F_JGaddress", "广东'梅州"}, {"cbbWYjibie", "F_WYjibie", "英语'四级"},
            {"cbbJSJjibie", "F_JSJjibie", "计算机'二级"}, {"cbbGZjibie", "F_GZjibie", "三'级"},
            {"edtTCmem", "F_TCmem", "游泳'"},      {"edtEmail", "F_email", "o'b@x.cn"},
        };
        QString caption, proposed;
        bool numberReadOnly = false;
        withEditor(list.get(), "tbNew", QStringLiteral("TfrmEmpListEdit"), [&](QWidget* editor) {
            caption = editor->windowTitle();
            proposed = shown(editor, "edtCode");
            // The number is proposed, not typed; the test expects it read-only on a new member.
            numberReadOnly = inputOf<QLineEdit>(editor, "edtCode")->isReadOnly();
            fillAll(editor, texts);
            auto* birthday = inputOf<OptionalDateEdit>(editor, "dtpBirthday");
            QTest::mouseClick(birthday->checkBox(), Qt::LeftButton, {}, QPoint(5, 5));
            typeDate(birthday->dateEdit(), QStringLiteral("1985-03-07"));
            // The hire date is a plain date edit, unlike the optional birthday, which has to be
            // ticked on first.
            typeDate(inputOf<QDateEdit>(editor, "dtpLYdate"), QStringLiteral("2020-05-06"));
            typeRemarks(editor, QStringLiteral(" 第一行'"), QStringLiteral("第二行 "));
            clickOk(editor);
        });
        QCOMPARE(caption, QStringLiteral("员工档案信息 - 新增"));
        QCOMPARE(proposed, QStringLiteral("A100"));
        QVERIFY(numberReadOnly);
        const QSqlRecord row = stored(QStringLiteral("A100"));
        QVERIFY(!row.isEmpty());
        QCOMPARE(storedAll(row, texts), trimmedAll(texts));
        QCOMPARE(row.value("F_birthday").toString(), QStringLiteral("1985-03-07"));
        QCOMPARE(row.value("F_LYdate").toString(), QStringLiteral("2020-05-06"));
        QCOMPARE(row.value("F_memo1").toString(), QStringLiteral(" 第一行'\n第二行 "));
        QCOMPARE(row.value("F_flag").toInt(), 0);
        // No photo was loaded, so both the image and its name stay empty.
        QVERIFY(row.value("F_EmpImage").isNull());
        QCOMPARE(row.value("F_imagepath").toString(), QString());
        QVERIFY(messages->messages.isEmpty());
        // The list stands on the saved number; 修改 shows everything again.
        QCOMPARE(list->grid()->value(QStringLiteral("F_code")).toString(), QStringLiteral("A100"));
        QStringList shownAgain;
        QString birthday, hired;
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmEmpListEdit"), [&](QWidget* editor) {
            caption = editor->windowTitle();
            shownAgain = shownAll(editor, texts);
            shownAgain.append(shown(editor, "memo1"));
            birthday = inputOf<OptionalDateEdit>(editor, "dtpBirthday")->storedValue();
            // Read as ISO text so it compares with the stored form.
            hired = inputOf<QDateEdit>(editor, "dtpLYdate")->date().toString(Qt::ISODate);
        });
        QCOMPARE(caption, QStringLiteral("员工档案信息 - 修改"));
        QCOMPARE(shownAgain, trimmedAll(texts) << QStringLiteral(" 第一行'\n第二行 "));
        QCOMPARE(birthday, QStringLiteral("1985-03-07"));
        QCOMPARE(hired, QStringLiteral("2020-05-06"));
    }

    // The proposed number was taken on another seat meanwhile: the next free one is stored, without a word.
    void numberTakenMeanwhileIsReplaced() {
        ScriptedMessageService::Scope messages;
        open();
        withEditor(list.get(), "tbNew", QStringLiteral("TfrmEmpListEdit"), [&](QWidget* editor) {
            // With no staff stored, the editor proposes 001.
            QCOMPARE(shown(editor, "edtCode"), QStringLiteral("001"));
            fill(editor, "edtName", QStringLiteral("新员工"));
            // Another seat stores 001 while this editor is still open.
            addStaff(QStringLiteral("001"), QStringLiteral("别的座位"));
            clickOk(editor);
        });
        // The save moves on to 002 without asking, and the other seat's 001 row is left alone.
        QCOMPARE(stored(QStringLiteral("002")).value("F_name").toString(), QStringLiteral("新员工"));
        QCOMPARE(dm().QueryInt("select count(*) from EmpList where F_code = '001'"), 1);
        // The list stands on the new member, not on the number first proposed.
        QCOMPARE(list->grid()->value(QStringLiteral("F_name")).toString(), QStringLiteral("新员工"));
        QVERIFY(messages->messages.isEmpty());
    }

    // Editing keeps its own number; a number another member carries is replaced.
    void editedMemberKeepsItsNumberUnlessAnotherHasIt() {
        addStaff(QStringLiteral("005"), QStringLiteral("甲"));
        addStaff(QStringLiteral("006"), QStringLiteral("乙"));
        // The same number is stored on two rows.
        addStaff(QStringLiteral("006"), QStringLiteral("丙"));  // imported twice
        open();
        standOn(QStringLiteral("005"));
        // Saving 005 unchanged keeps its number, since no other row has it.
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmEmpListEdit"), [](QWidget* editor) { clickOk(editor); });
        QCOMPARE(stored(QStringLiteral("005")).value("F_name").toString(), QStringLiteral("甲"));
        // Row 2 is one of the two 006 rows; its name is read here so the test holds whichever of
        // them it is.
        clickRow(list->grid(), 2);
        const QString name = list->grid()->value(QStringLiteral("F_name")).toString();
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmEmpListEdit"), [](QWidget* editor) { clickOk(editor); });
        // That member is renumbered to the next free number, 007, leaving one 006.
        QCOMPARE(stored(QStringLiteral("007")).value("F_name").toString(), name);
        QCOMPARE(dm().QueryInt("select count(*) from EmpList where F_code = '006'"), 1);
    }

    void emptyNumberIsRefused() {
        ScriptedMessageService::Scope messages;
        // A member with an empty number and phone 1.
        addStaff(QString(), QStringLiteral("无编号"), {{"F_phone", "1"}});
        open();
        QString focused;
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmEmpListEdit"), [&](QWidget* editor) {
            fill(editor, "edtPhone", QStringLiteral("2"));
            clickOk(editor);
            // The empty number is refused and the editor stays open.
            QVERIFY(editor->isVisible());
        });
        QCOMPARE(messages->texts_of(MessageService::Information), QStringList({"当前员工编号不能为空！"}));
        // The phone typed as 2 was not saved.
        QCOMPARE(dm().QueryText("select F_phone from EmpList"), QStringLiteral("1"));
    }

    // An unset birthday is stored as the no-date, shown blank and reopened unset;
    // one an import left in another form stays as it was unless a date is set.
    void birthdays() {
        // A birthday stored as text that is not an ISO date.
        addStaff(QStringLiteral("001"), QStringLiteral("甲"), {{"F_birthday", "1985年3月"}});
        open();
        withEditor(list.get(), "tbNew", QStringLiteral("TfrmEmpListEdit"), [&](QWidget* editor) {
            QVERIFY(!inputOf<OptionalDateEdit>(editor, "dtpBirthday")->isSet());
            fill(editor, "edtName", QStringLiteral("乙"));
            clickOk(editor);
        });
        // The new member gets 002 after 001, and the unset birthday is stored as the fixed no-date
        // text.
        QCOMPARE(stored(QStringLiteral("002")).value("F_birthday").toString(), QStringLiteral("1900-08-14"));
        QCOMPARE(cellText(list->grid(), list->grid()->currentRow(), QStringLiteral("出生日期")), QString());
        bool set = true;
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmEmpListEdit"), [&](QWidget* editor) {
            set = inputOf<OptionalDateEdit>(editor, "dtpBirthday")->isSet();
        });
        QVERIFY(!set);

        standOn(QStringLiteral("001"));
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmEmpListEdit"), [&](QWidget* editor) {
            // The imported text is not shown as a date, so the birthday opens unset.
            QVERIFY(!inputOf<OptionalDateEdit>(editor, "dtpBirthday")->isSet());
            fill(editor, "edtPhone", QStringLiteral("123"));
            clickOk(editor);
        });
        QCOMPARE(stored(QStringLiteral("001")).value("F_phone").toString(), QStringLiteral("123"));
        // Saving other changes leaves the imported birthday text as it was.
        QCOMPARE(stored(QStringLiteral("001")).value("F_birthday").toString(), QStringLiteral("1985年3月"));
    }

    // Bitmaps and JPEG keep their name (".JPG" included, without its folder); a
    // PNG is stored as JPEG under a ".jpg" name so the photo is not lost.
    void photoRoundTrip_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<bool>("jpeg");
        QTest::newRow("JPG in capitals") << "photo.JPG" << QByteArray("JPG") << "photo.JPG" << true;
        QTest::newRow("bitmap") << "photo.bmp" << QByteArray("BMP") << "photo.bmp" << false;
        // A PNG is converted: photo.png is stored as photo.jpg, with JPEG bytes.
        QTest::newRow("png") << "photo.png" << QByteArray("PNG") << "photo.jpg" << true;
    }
    void photoRoundTrip() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, format);
        QFETCH(QString, storedName);
        QFETCH(bool, jpeg);
        ScriptedMessageService::Scope messages;
        const QString path = writePicture(QDir(files.path()), fileName, format.constData());
        // writePicture returns an empty path when the image could not be saved in that format.
        QVERIFY(!path.isEmpty());
        open();
        QString shownName;
        withEditor(list.get(), "tbNew", QStringLiteral("TfrmEmpListEdit"), [&](QWidget* editor) {
            fill(editor, "edtName", QStringLiteral("甲"));
            auto* photo = inputOf<PictureBox>(editor, "Image1");
            loadPicture(*messages, photo, path);
            // Before saving, the picture box names the full path of the loaded file.
            shownName = photo->pictureName();
            clickOk(editor);
        });
        QCOMPARE(shownName, path);
        const QSqlRecord row = stored(QStringLiteral("001"));
        QCOMPARE(row.value("F_imagepath").toString(), storedName);
        QVERIFY(jpeg ? isJpeg(row.value("F_EmpImage")) : isBitmap(row.value("F_EmpImage")));
        QSize reopened;
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmEmpListEdit"), [&](QWidget* editor) {
            auto* photo = inputOf<PictureBox>(editor, "Image1");
            reopened = photo->picture().size();
            shownName = photo->pictureName();
        });
        QCOMPARE(reopened, QSize(3, 2));
        // Reopened, the box shows only the stored file name.
        QCOMPARE(shownName, storedName);
        QVERIFY(messages->messages.isEmpty());
    }

    void clearedPhotoIsStoredAsNone() {
        ScriptedMessageService::Scope messages;
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const PictureStore::Stored photo = PictureStore::forSave(image, QStringLiteral("p.jpg"));
        // The row starts with a photo from PictureStore::forSave, so the test can see clearing
        // empty it.
        addStaff(QStringLiteral("001"), QStringLiteral("甲"), {{"F_EmpImage", photo.blob}, {"F_imagePath", photo.fileName}});
        open();
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmEmpListEdit"), [&](QWidget* editor) {
            QCOMPARE(inputOf<PictureBox>(editor, "Image1")->pictureName(), QStringLiteral("p.jpg"));
            QToolButton* clear = nullptr;
            // The clear button is found through its action's object name, Action2, and its caption
            // is checked next.
            for (auto* button : editor->findChildren<QToolButton*>())
                if (button->defaultAction() && button->defaultAction()->objectName() == u"Action2") clear = button;
            QVERIFY(clear);
            QCOMPARE(clear->text(), QStringLiteral("清空显示"));
            QTest::mouseClick(clear, Qt::LeftButton);
            clickOk(editor);
        });
        const QSqlRecord row = stored(QStringLiteral("001"));
        // Cleared, the photo is stored as null and its name as empty text.
        QVERIFY(row.value("F_EmpImage").isNull());
        QCOMPARE(row.value("F_imagepath").toString(), QString());
    }

    void sendMail() {
        ScriptedMessageService::Scope messages;
        // Records each URL the editor asks to open, so the mailto link can be compared.
        UrlCatcher mail;
        open();
        QWidget* focused = nullptr;
        withEditor(list.get(), "tbNew", QStringLiteral("TfrmEmpListEdit"), [&](QWidget* editor) {
            // The blanks around the address are dropped in the mailto link.
            fill(editor, "edtEmail", QStringLiteral(" zhang@school.cn "));
            press(editor, "btnSendMail");
            // This address has no @, so it is refused with an Error message.
            fill(editor, "edtEmail", QStringLiteral("zhang.school.cn"));
            fill(editor, "edtName", QStringLiteral("甲"));
            press(editor, "btnSendMail");
            focused = editor->focusWidget();
            // After the refusal, focus returns to the e-mail box.
            QCOMPARE(focused, inputOf(editor, "edtEmail"));
        });
        // Only the first, valid address was opened.
        QCOMPARE(mail.opened, QList<QUrl>({QUrl(QStringLiteral("mailto:zhang@school.cn?subject"))}));
        QCOMPARE(messages->texts_of(MessageService::Error), QStringList({"非法电子邮箱！"}));
        QVERIFY(focused);
    }

    // A member marked 离职停用 leaves the list (unless 包含已离职 is ticked).
    void memberWhoLeftDropsOutOfTheList() {
        addStaff(QStringLiteral("001"), QStringLiteral("甲"));
        addStaff(QStringLiteral("002"), QStringLiteral("乙"));
        open();
        // 002 is flagged as left, so afterwards the list shows only 001.
        standOn(QStringLiteral("002"));
        withEditor(list.get(), "tbEdit", QStringLiteral("TfrmEmpListEdit"), [](QWidget* editor) {
            auto* left = inputOf<QCheckBox>(editor, "cbFlag");
            QCOMPARE(left->text(), QStringLiteral("离职停用"));
            QTest::mouseClick(left, Qt::LeftButton, {}, QPoint(5, left->height() / 2));
            clickOk(editor);
        });
        QCOMPARE(stored(QStringLiteral("002")).value("F_flag").toInt(), 1);
        QCOMPARE(column(list->grid(), QStringLiteral("F_code")), QStringList({"001"}));
    }

    // 连续新增 keeps the window for the next member, with the next number.
    void continuousEntryProposesTheNextNumber() {
        open();
        QString next, name;
        QWidget* focused = nullptr;
        withEditor(list.get(), "tbNew", QStringLiteral("TfrmEmpListEdit"), [&](QWidget* editor) {
            auto* again = inputOf<QCheckBox>(editor, "CheckBox1");
            // Ticks 连续新增 so the editor stays open after the save.
            QTest::mouseClick(again, Qt::LeftButton, {}, QPoint(5, again->height() / 2));
            fill(editor, "edtName", QStringLiteral("甲"));
            clickOk(editor);
            QVERIFY(editor->isVisible());
            // After the save the next number, 002, is proposed and the name is cleared.
            next = shown(editor, "edtCode");
            name = shown(editor, "edtName");
            focused = editor->focusWidget();
            QCOMPARE(focused, inputOf(editor, "edtName"));
            fill(editor, "edtName", QStringLiteral("乙"));
            clickOk(editor);
        });
        QCOMPARE(next, QStringLiteral("002"));
        QCOMPARE(name, QString());
        QVERIFY(focused);
        // Both members were stored through the one editor window, in order.
        QCOMPARE(column(list->grid(), QStringLiteral("F_name")), QStringList({"甲", "乙"}));
    }
};

QTEST_MAIN(TestEmpListEdit)
#include "tst_empedit.moc"
