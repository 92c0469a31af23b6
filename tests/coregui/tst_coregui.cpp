/*
 * Exercises shared widget helpers against real widgets on the primary screen: window placement,
 * application naming, the splash screen, Enter-key focus movement, the database recovery dialog
 * and combo box filling. Widgets are looked up by their object names, so those names are part of
 * what these tests hold the forms to. Slots that send keys or clicks wait until the window system
 * reports the window active or exposed.
 */
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include "ApplicationSetup.h"
#include "DatabaseChoiceDialog.h"
#include "DispFormPos.h"
#include "EnterNavigation.h"
#include "FrmSplash.h"
#include "ListControls.h"

class TestCoreGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // DispFormPos mode 2 widens a main window to at least nine tenths of the available width, with
    // its frame inside the area. Mode 0 sizes a window to between half and the full width and
    // centres it within two pixels. Mode 1 keeps a dialog's own size and centres it on its parent,
    // which is shown first.
    void placementModes() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget main;
        DispFormPos(&main, 2);
        // For example, with 1920 pixels of available width, main must end up at least 1728 pixels
        // wide.
        QVERIFY(main.width() >= area.width() * 9 / 10);
        QVERIFY(area.contains(main.frameGeometry().topLeft()));
        main.show();

        QWidget list;
        DispFormPos(&list, 0);
        QVERIFY(list.width() > area.width() / 2 && list.width() < area.width());
        QVERIFY(qAbs(list.frameGeometry().center().x() - area.center().x()) <= 2);

        QWidget editor(&main, Qt::Dialog);
        editor.resize(300, 200);
        DispFormPos(&editor, 1);
        QCOMPARE(editor.size(), QSize(300, 200));
        QVERIFY(qAbs(editor.frameGeometry().center().x() - main.frameGeometry().center().x()) <= 2);

        // Even a widget whose minimum size is twice the area still has its top-left corner placed
        // inside the area.
        QWidget huge;
        huge.setMinimumSize(area.width() * 2, area.height() * 2);
        DispFormPos(&huge, 1);
        QVERIFY(area.contains(huge.pos()));
    }

    // The window system appends an application display name to every caption
    // ("选项设置.. — Velmor…"); windows carry their own captions only.
    void windowCaptionsAreTheWindowsOwn() {
        // After setUpApplication, the display name must equal the application name, so the window
        // system appends nothing extra to captions.
        setUpApplication(*qApp);
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        QCOMPARE(QCoreApplication::applicationName(), QString("velmor"));
    }

    void splashStatusLine() {
        TfrmSplash splash;
        QCOMPARE(splash.status(), QString("系统正在启动，请稍候 ....."));
        splash.show();
        splash.setStatus("正在连接数据库 .....");
        // setStatus writes the new text into the child label named lblStatus.
        QCOMPARE(splash.findChild<QLabel*>("lblStatus")->text(), QString("正在连接数据库 ....."));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    }

    // Enter leaves a date input for the next input from whichever part of the
    // date the cursor is in; it does not walk year, month and day first.
    void enterLeavesADateInput_data() {
        // Each row picks the date section the cursor sits in and the key to press. The keypad row
        // sends Key_Enter together with KeypadModifier, which is how a keypad press arrives.
        QTest::addColumn<QDateTimeEdit::Section>("section");
        QTest::addColumn<int>("key");
        QTest::newRow("year") << QDateTimeEdit::YearSection << int(Qt::Key_Return);
        QTest::newRow("month") << QDateTimeEdit::MonthSection << int(Qt::Key_Return);
        QTest::newRow("day, keypad Enter") << QDateTimeEdit::DaySection << int(Qt::Key_Enter);
    }
    void enterLeavesADateInput() {
        QFETCH(QDateTimeEdit::Section, section);
        QFETCH(int, key);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        auto* date = new QDateEdit(QDate(2024, 5, 6), &window);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        auto* after = new QLineEdit(&window);
        for (QWidget* w :
             {static_cast<QWidget*>(before), static_cast<QWidget*>(date), static_cast<QWidget*>(after)})
            layout->addWidget(w);
        // Enter in the first line edit must move focus to the date edit. Enter pressed from the
        // chosen section must then move focus on to the second line edit.
        enterMovesFocus(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), date);
        date->setCurrentSection(section);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), after);
        // The date is unchanged, so Enter neither stepped nor edited the section it was pressed
        // in.
        QCOMPARE(date->date(), QDate(2024, 5, 6));
    }

    // The recovery dialog: a server's address typed after choosing the server,
    // or a file; 确定 with nothing given keeps the dialog open.
    void databaseChoiceTakesAServerOrAFile() {
        // With no stored address and no problem text, the file option is preselected and the
        // address field stays disabled.
        DatabaseChoiceDialog dialog("连接网络数据库", QDir::tempPath(), "SQLite数据库 (*.db)", QString(),
                                    QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* server = dialog.findChild<QRadioButton*>("rbServer");
        auto* address = dialog.findChild<QLineEdit*>("edtServer");
        auto* ok = dialog.findChild<QPushButton*>("btnOK");
        QVERIFY(dialog.findChild<QRadioButton*>("rbFile")->isChecked());
        QVERIFY(!address->isEnabled());
        // The click lands six pixels in from the left, halfway down the button, which is on the
        // radio indicator itself.
        QTest::mouseClick(server, Qt::LeftButton, {}, QPoint(6, server->height() / 2));
        QVERIFY(server->isChecked() && address->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(dialog.isVisible());  // no address yet
        QTest::keyClicks(address, "postgresql://office@10.0.0.5/school");
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.choice().kind, DatabaseLocation::Server);
        QCOMPARE(dialog.choice().location, QString("postgresql://office@10.0.0.5/school"));

        // Offered again with the address stored and the reason it failed; the office goes back to its file.
        DatabaseChoiceDialog again("连接网络数据库", QDir::tempPath(), "SQLite数据库 (*.db)",
                                   "postgresql://office@10.0.0.5/school", "connection refused");
        // With a stored address and a failure reason, the server option comes preselected and the
        // problem label shows the reason.
        again.show();
        QVERIFY(again.findChild<QRadioButton*>("rbServer")->isChecked());
        QVERIFY(again.findChild<QLabel*>("lblProblem")->text().contains("connection refused"));
        auto* file = again.findChild<QRadioButton*>("rbFile");
        QTest::mouseClick(file, Qt::LeftButton, {}, QPoint(6, file->height() / 2));
        auto* path = again.findChild<QLineEdit*>("edtFile");
        QTest::keyClicks(path, "/srv/school/DovOrerData.db");
        // Return in the file path accepts the dialog just as the OK button does.
        QTest::keyClick(path, Qt::Key_Return);
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(again.choice().kind, DatabaseLocation::File);
        QCOMPARE(again.choice().location, QString("/srv/school/DovOrerData.db"));
    }

    // setItems replaces the old entry rather than appending to it, so the box holds four items.
    // The lookup for "C1 " lands on index 2, the " c1" entry, not on "C1" at index 1. A text with
    // no match leaves the current index where it was.
    void comboEntries() {
        QComboBox box;
        box.addItem("old");
        setItems(&box, {"", "C1", " c1", "B2"});
        QCOMPARE(box.count(), 4);
        SelectItemByText("C1 ", &box);
        QCOMPARE(box.currentIndex(), 2);
        SelectItemByText("X", &box);
        QCOMPARE(box.currentIndex(), 2);
    }
};

QTEST_MAIN(TestCoreGui)
#include "tst_coregui.moc"
