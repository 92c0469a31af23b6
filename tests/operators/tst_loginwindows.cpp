/*
 * Drives the login window and the password change window through their controls on a fresh
 * TestHome. ScriptedMessageService::Scope records each message with its kind, and QSignalSpy
 * catches loggedIn and terminateRequested. Outcomes are checked against the global current
 * operator, the CurOperName config entry, the LogRec rows returned by log() and the stored
 * password hash through CheckPass. First login and re-login share the window but differ in what a
 * failure or cancel does: only first login asks for termination.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "CurrentOperator.h"
#include "DataDm.h"
#include "FrmModPass.h"
#include "FrmOperLogin.h"
#include "Helpers.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "MemoryLimit.h"

namespace {

// The message for a wrong password, counted to tell password attempts from other refusals.
const QString kRetry = QStringLiteral("用户名或密码不正确，请重新输入！");

void loginAs(const QString& name) {
    OperatorValues v;
    v.name = name;
    setCurrentOperator(v);
}

}  // namespace

// The login and password change windows, driven through their controls.
class TestLoginWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    TdmData& dm() { return home->dm(); }

    void addOperator(const QString& name, const QString& password) {
        // The password is stored through SavePass, which the test dereferences to get the stored
        // text.
        QVERIFY(dm().RunSQL("insert into OperList(F_Name, F_PassWord, F_empFlag) values(?, ?, 1)",
                            {name, *SavePass(password)}));
    }

    // Sets the texts directly rather than typing them, then presses OK.
    static void typeAndConfirm(TfrmOperLogin& w, const QString& name, const QString& password) {
        w.findChild<QComboBox*>("cbbName")->setEditText(name);
        w.findChild<QLineEdit*>("edtPass")->setText(password);
        w.findChild<QPushButton*>("btnOK")->click();
    }

    QStringList log() {
        QStringList events;
        QSqlQuery q;
        // Ordering by F_ID returns log events in the order they were written.
        dm().OpenSQL(q, "select F_OperType from LogRec order by F_ID");
        while (q.next()) events.append(q.value(0).toString());
        return events;
    }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        loginAs(QString());
    }

    void opensWithTheOperatorsAndTheLastName() {
        addOperator("Li", "");
        QVERIFY(dm().RunSQL("update OperList set F_Flag = 1 where F_Name = 'Li'"));
        dm().config().writeString("Config", "CurOperName", "Li");
        TfrmOperLogin w(dm(), TfrmOperLogin::FirstLogin);
        auto* names = w.findChild<QComboBox*>("cbbName");
        QCOMPARE(w.windowTitle(), QString("登录窗口"));
        // The list holds a blank entry first and the disabled operator at the end, three entries
        // in all.
        QCOMPARE(names->count(), 3);
        QCOMPARE(names->itemText(0), QString());
        QCOMPARE(names->itemText(2), QString("Li"));  // disabled operators are offered too
        // The name saved in the config as the last operator is preselected.
        QCOMPARE(names->currentText(), QString("Li"));
    }

    void adminWithBlanksAndMixedCaseLogsIn() {
        ScriptedMessageService::Scope messages;
        TfrmOperLogin w(dm(), TfrmOperLogin::FirstLogin);
        QSignalSpy loggedIn(&w, &TfrmOperLogin::loggedIn);
        QSignalSpy terminated(&w, &TfrmOperLogin::terminateRequested);
        w.show();
        // Surrounding blanks are trimmed from the name, while its mixed case is kept and still
        // counts as admin.
        typeAndConfirm(w, "  Admin  ", "");
        QCOMPARE(loggedIn.count(), 1);
        QCOMPARE(terminated.count(), 0);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(!w.isVisible());
        QCOMPARE(currentOperator().name, QString("Admin"));
        QVERIFY(currentOperator().isAdmin());
        // A successful login stores the operator name as the next default, and exactly one success
        // event is logged.
        QCOMPARE(dm().config().readString("Config", "CurOperName"), QString("Admin"));
        QCOMPARE(log(), QStringList{"登录成功！"});
        QVERIFY(messages->messages.isEmpty());
    }

    void checksBeforeThePassword_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "   " << "请选择用户！";
        QTest::newRow("unknown") << "nobody" << "此操作员并不存在，请重新选择操作员！";
    }
    void checksBeforeThePassword() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        ScriptedMessageService::Scope messages;
        TfrmOperLogin w(dm(), TfrmOperLogin::FirstLogin);
        w.show();
        // Waiting for activation lets the focus check below see where the window puts focus.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        typeAndConfirm(w, name, "");
        QCOMPARE(messages->texts_of(0), QStringList{message});
        QVERIFY(w.isVisible());
        // After either refusal, focus returns to the name box.
        QCOMPARE(QApplication::focusWidget(), w.findChild<QComboBox*>("cbbName"));
    }

    void aPasswordIsComparedWithItsBlanks() {
        // The stored password ends in a blank, so the check below shows passwords are compared
        // without trimming.
        addOperator("Li", "pw ");
        ScriptedMessageService::Scope messages;
        TfrmOperLogin w(dm(), TfrmOperLogin::FirstLogin);
        w.show();
        typeAndConfirm(w, "Li", "pw");
        QCOMPARE(messages->texts_of(0), QStringList{kRetry});
        QVERIFY(w.isVisible());
        typeAndConfirm(w, "Li", "pw ");
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(currentOperator().name, QString("Li"));
        // An operator added with F_empFlag 1 gets trainee scope 1 after login.
        QCOMPARE(currentOperator().traineeScope, 1);
    }

    void theFourthWrongPasswordEndsTheAttempt_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<int>("terminations");
        QTest::newRow("first login ends the program")
            << int(TfrmOperLogin::FirstLogin) << "非法操作员!" << "登录失败！" << 1;
        QTest::newRow("re-login keeps the operator")
            << int(TfrmOperLogin::ReLogin) << "更换操作员失败!" << "更换操作员失败！" << 0;
    }
    void theFourthWrongPasswordEndsTheAttempt() {
        QFETCH(int, mode);
        QFETCH(QString, message);
        QFETCH(QString, logged);
        QFETCH(int, terminations);
        addOperator("Li", "right");
        // For re-login the test starts with another operator logged in, who must still be current
        // after the failure.
        loginAs(mode == TfrmOperLogin::ReLogin ? "Wang" : "");
        ScriptedMessageService::Scope messages;
        TfrmOperLogin w(dm(), TfrmOperLogin::Mode(mode));
        QSignalSpy terminated(&w, &TfrmOperLogin::terminateRequested);
        w.show();
        for (int i = 0; i < 3; ++i) typeAndConfirm(w, "Li", "wrong");
        // Unknown names are not attempts.
        for (int i = 0; i < 3; ++i) typeAndConfirm(w, "nobody", "wrong");
        QVERIFY(w.isVisible());
        // Only the three wrong passwords for a known name produced the retry message. The
        // unknown-name attempts gave a different message and did not count.
        QCOMPARE(messages->texts_of(0).count(kRetry), 3);
        QCOMPARE(terminated.count(), 0);
        QVERIFY(messages->texts_of(3).isEmpty());

        // The fourth wrong password for the same name ends the attempt with a kind 3 message, and
        // no fourth retry message appears.
        typeAndConfirm(w, "Li", "wrong");
        QCOMPARE(messages->texts_of(3), QStringList{message});
        QCOMPARE(messages->texts_of(0).count(kRetry), 3);
        QCOMPARE(terminated.count(), terminations);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        // Only the final failure is logged, not each retry.
        QCOMPARE(log(), QStringList{logged});
        QCOMPARE(currentOperator().name, QString(mode == TfrmOperLogin::ReLogin ? "Wang" : ""));
    }

    void aReLoginReplacesTheOperatorAsAWhole() {
        addOperator("Li", "");
        OperatorValues before;
        before.name = "admin";
        before.traineeScope = 2;
        // Non-default values in every field let the checks below show that none of them carry
        // over.
        before.salesmanList = "'x'";
        before.canAuditPayments = true;
        setCurrentOperator(before);
        TfrmOperLogin w(dm(), TfrmOperLogin::ReLogin);
        w.show();
        typeAndConfirm(w, "Li", "");
        QCOMPARE(currentOperator().name, QString("Li"));
        QCOMPARE(currentOperator().traineeScope, 1);
        // The new operator starts from its own values, so the previous salesman list and payment
        // audit right are gone.
        QCOMPARE(currentOperator().salesmanList, QString());
        QVERIFY(!currentOperator().canAuditPayments);
    }

    void cancelling_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("terminations");
        QTest::newRow("first login") << int(TfrmOperLogin::FirstLogin) << 1;
        QTest::newRow("re-login") << int(TfrmOperLogin::ReLogin) << 0;
    }
    void cancelling() {
        QFETCH(int, mode);
        QFETCH(int, terminations);
        // An operator is already current, and cancelling must leave it in place.
        loginAs("Wang");
        TfrmOperLogin w(dm(), TfrmOperLogin::Mode(mode));
        QSignalSpy terminated(&w, &TfrmOperLogin::terminateRequested);
        w.show();
        w.findChild<QPushButton*>("btnCancel")->click();
        QVERIFY(!w.isVisible());
        // Cancel asks to end the program only on first login, and neither mode logs anything.
        QCOMPARE(terminated.count(), terminations);
        QCOMPARE(currentOperator().name, QString("Wang"));
        QVERIFY(log().isEmpty());
    }

    void theWindowSystemCannotCloseIt() {
        TfrmOperLogin w(dm(), TfrmOperLogin::FirstLogin);
        QSignalSpy terminated(&w, &TfrmOperLogin::terminateRequested);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Neither Alt+F4 nor a window-system close request hides the window, and neither asks to
        // end the program.
        QTest::keyClick(&w, Qt::Key_F4, Qt::AltModifier);
        w.windowHandle()->close();
        QVERIFY(w.isVisible());
        QCOMPARE(terminated.count(), 0);
    }

    void enterMovesOnAndConfirms() {
        ScriptedMessageService::Scope messages;
        TfrmOperLogin w(dm(), TfrmOperLogin::FirstLogin);
        QSignalSpy loggedIn(&w, &TfrmOperLogin::loggedIn);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* names = w.findChild<QComboBox*>("cbbName");
        names->setFocus();
        names->setEditText("admin");
        // Return in the name box moves focus to the password box instead of confirming.
        QTest::keyClick(names, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.findChild<QLineEdit*>("edtPass"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.findChild<QPushButton*>("btnOK"));
        QCOMPARE(loggedIn.count(), 0);
        // Only Return on the focused OK button confirms and logs in, here as admin with an empty
        // password.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(loggedIn.count(), 1);
    }

    void changingThePassword_data() {
        QTest::addColumn<QString>("oldPass");
        QTest::addColumn<QString>("newPass");
        QTest::addColumn<QString>("again");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("validAfter");
        // The old password is stored with a trailing blank, so "old" without it is wrong and
        // refused with a kind 2 message.
        QTest::newRow("old password wrong") << "old" << "new" << "new" << 2 << "旧口令输入错误，不能更改！" << "old ";
        QTest::newRow("repeat differs") << "old " << "new" << "neu" << 0 << "新口令错误，不能更改！" << "old ";
        QTest::newRow("changed") << "old " << "new" << "new" << 0 << "更改口令成功！" << "new";
        // The repeat is compared after trimming, so "new " matches "new", yet the stored password
        // keeps its blank.
        QTest::newRow("repeat compared trimmed, stored untrimmed")
            << "old " << "new " << "new" << 0 << "更改口令成功！" << "new ";
    }
    void changingThePassword() {
        QFETCH(QString, oldPass);
        QFETCH(QString, newPass);
        QFETCH(QString, again);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, validAfter);
        addOperator("O'Neil", "old ");
        loginAs("O'Neil");
        ScriptedMessageService::Scope messages;
        TfrmModPass w(dm());
        // The label shows the name followed by a blank.
        QCOMPARE(w.findChild<QLabel*>("lblOperName")->text(), QString("当前操作员：O'Neil "));
        w.show();
        w.findChild<QLineEdit*>("edtOldPass")->setText(oldPass);
        auto* newBox = w.findChild<QLineEdit*>("edtNewPass");
        auto* againBox = w.findChild<QLineEdit*>("edtNewPass1");
        newBox->setText(newPass);
        againBox->setText(again);
        w.findChild<QPushButton*>("btnOK")->click();
        QCOMPARE(messages->texts_of(kind), QStringList{message});
        QCOMPARE(messages->messages.size(), 1);
        // The window closes after the one message, whatever the outcome.
        QVERIFY(!w.isVisible());
        // A mismatched repeat clears both new-password boxes.
        if (message == "新口令错误，不能更改！") QVERIFY(newBox->text().isEmpty() && againBox->text().isEmpty());
        const QString stored = dm().QueryText("select F_PassWord from OperList where F_Name = ?", {"O'Neil"});
        QVERIFY(CheckPass(stored, validAfter));
    }

    void aPasswordThatCannotBeHashedIsNotChanged() {
        // The stored hash is made with cheapPasswordHash, so the old password still checks while
        // the new one must be hashed under the memory limit.
        QVERIFY(dm().RunSQL("insert into OperList(F_Name, F_PassWord) values('Li', ?)", {cheapPasswordHash("old")}));
        loginAs("Li");
        ScriptedMessageService::Scope messages;
        TfrmModPass w(dm());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClicks(w.findChild<QLineEdit*>("edtOldPass"), "old");
        QTest::keyClicks(w.findChild<QLineEdit*>("edtNewPass"), "new");
        QTest::keyClicks(w.findChild<QLineEdit*>("edtNewPass1"), "new");
        {
            // The limit holds only for this block, so hashing the new password fails during the
            // click while later checks run normally.
            MemoryLimit limit;
            QTest::mouseClick(w.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        }
        QCOMPARE(messages->texts_of(3), QStringList{passwordHashFailedText()});
        QVERIFY(messages->texts_of(0).isEmpty());
        // After a failed hash the window stays open, and no success message is shown.
        QVERIFY(w.isVisible());  // the operator may try again
        const QString stored = dm().QueryText("select F_PassWord from OperList where F_Name = ?", {"Li"});
        QVERIFY(CheckPass(stored, "old"));
        // Checking against the empty string shows that the failure stored nothing new, not even an
        // empty password.
        QVERIFY(!CheckPass(stored, ""));
    }

    void aDisabledOperatorIsRefusedAndCounted() {
        addOperator("Li", "pw");
        QVERIFY(dm().RunSQL("update OperList set F_flag = 1 where F_Name = 'Li'"));
        ScriptedMessageService::Scope messages;
        TfrmOperLogin w(dm(), TfrmOperLogin::FirstLogin);
        QSignalSpy loggedIn(&w, &TfrmOperLogin::loggedIn);
        w.show();
        for (int i = 0; i < 3; ++i) typeAndConfirm(w, "Li", "pw");
        // A disabled operator with the right password is refused three times with the same kind 0
        // message.
        QCOMPARE(messages->texts_of(0), QStringList(3, "此操作员已被禁用，不能登录！"));
        QVERIFY(w.isVisible());
        typeAndConfirm(w, "Li", "pw");
        // Each refusal counts as an attempt, so the fourth ends the login as an invalid operator
        // with no one logged in.
        QCOMPARE(messages->texts_of(3), QStringList{"非法操作员!"});
        QCOMPARE(loggedIn.count(), 0);
        QVERIFY(currentOperator().name.isEmpty());
    }
};

QTEST_MAIN(TestLoginWindows)
#include "tst_loginwindows.moc"
