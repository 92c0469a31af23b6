// 驾校档案 and 关于我们 as the office uses them.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "DataDm.h"
#include "FrmAboutInfo.h"
#include "FrmUserInfo.h"
#include "MakerLabel.h"
#include "RefusedWrites.h"
#include "ScriptedMessageService.h"
#include "SettingsDriver.h"
#include "TestHome.h"
#include "UrlCatcher.h"

using namespace SettingsDriver;

namespace {

// The inputs in the order of the window's pages, with their columns.
const char* const kInputs[][2] = {{"edtCode", "F_Code"},         {"edtAddress", "F_Name"},
                                  {"edtManager", "F_Manager"},   {"edtPhone", "F_Phone"},
                                  {"edtHandPhone", "F_HandPhone"}, {"edtHomePage", "F_HomePage"},
                                  {"edtEmail", "F_Email"},       {"edtBakPath", "F_BakPath"},
                                  {"edtEnroler", "F_Enroler"},   {"memMem", "F_Mem"}};

}  // namespace

// Opens the school profile window over a seeded SysInfo row and checks what it shows, saves,
// refuses and opens.
class TestSchoolProfile : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // The window is reset before the home in cleanup, so it never outlives the database it reads.
    std::unique_ptr<TFrmUserInfo> window;

    TdmData& dm() { return home->dm(); }
    // Returns the first SysInfo row by F_ID, or an empty record when the table is empty.
    QSqlRecord stored() {
        QSqlQuery q(dm().database());
        q.exec("select * from SysInfo order by F_ID");
        return q.next() ? q.record() : QSqlRecord();
    }
    void open() {
        window = std::make_unique<TFrmUserInfo>(dm());
        window->show();
        // Waiting until the window is exposed lets the focus and mouse checks work.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    QString text(const char* name) {
        // The description is a plain-text memo; every other input is a line edit.
        if (auto* memo = window->findChild<QPlainTextEdit*>(QLatin1String(name))) return memo->toPlainText();
        return input<QLineEdit>(window.get(), name)->text();
    }
    // edtEnroler and memMem sit on the second page and the rest on the first, so the right page is
    // shown before retyping.
    void type(const char* name, const QString& value) {
        showPage(window.get(), QString::fromUtf8(name == QByteArray("edtEnroler") || name == QByteArray("memMem")
                                                     ? "其他资料"
                                                     : "主要资料"));
        retype(window.get(), name, value);
    }
    void doubleClick(const char* name, const QString& typed) {
        type(name, typed);
        QTest::mouseDClick(input(window.get(), name), Qt::LeftButton);
    }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        // Seeds known values that the tests compare against.
        QVERIFY(dm().RunSQL("update SysInfo set F_Code = '示范驾校', F_Name = '东风路3号', F_Phone = '020-1234567', "
                            "F_Mem = '老牌驾校'"));
    }
    void cleanup() {
        window.reset();
        home.reset();
    }

    void showsTheStoredProfile() {
        open();
        QCOMPARE(text("edtCode"), QString("示范驾校"));
        QCOMPARE(text("edtAddress"), QString("东风路3号"));
        QCOMPARE(text("edtPhone"), QString("020-1234567"));
        // The backup path is not set by init, so it comes from the home's seeded profile.
        QCOMPARE(text("edtBakPath"), QString("backup"));
        QCOMPARE(text("memMem"), QString("老牌驾校"));
    }

    // Every input, quotes and surrounding blanks included, lands in its column trimmed.
    void saveStoresEveryInputTrimmed() {
        ScriptedMessageService::Scope messages;
        open();
        QStringList expected;
        for (const auto& i : kInputs) {
            // Each value names its column and carries a quote, and it is typed with blanks on both
            // sides.
            const QString value = QStringLiteral("%1's 值").arg(QLatin1String(i[1]));
            expected.append(value);
            type(i[0], u' ' + value + u' ');
        }
        // The backup folder is typed as a folder of the program home that is there.
        expected[7] = QStringLiteral("backup");
        type("edtBakPath", QStringLiteral(" backup "));
        click(window.get(), "btnSave");
        const QSqlRecord row = stored();
        // Checks the ten columns in kInputs order; index 7 is the backup path.
        for (int i = 0; i < 10; ++i) QCOMPARE(row.value(QLatin1String(kInputs[i][1])).toString(), expected[i]);
        QVERIFY(messages->messages.isEmpty());
        // Saving leaves the window open.
        QVERIFY(window->isVisible());
    }

    void refillThenCloseStoresNothing() {
        const QSqlRecord before = stored();
        open();
        click(window.get(), "btnRefill");
        // Refill empties every input on both pages.
        for (const auto& i : kInputs) QCOMPARE(text(i[0]), QString());
        click(window.get(), "btnClose");
        QVERIFY(!window->isVisible());
        // Closing after a refill leaves the whole stored row unchanged.
        QCOMPARE(stored(), before);
    }

    void modifyBringsBackWhatIsStored() {
        open();
        type("edtCode", "别的驾校");
        type("memMem", "新的简介");
        // Reload replaces the typed values with the stored ones.
        click(window.get(), "btnReload");
        QCOMPARE(text("edtCode"), QString("示范驾校"));
        QCOMPARE(text("memMem"), QString("老牌驾校"));
    }

    // A missing backup folder is created, parents and all, when the office agrees;
    // a relative folder lies in the program home.
    void missingBackupFolderIsCreatedOnYes() {
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(MessageService::Yes);
        open();
        type("edtBakPath", "备份/每日");
        click(window.get(), "btnSave");
        // The relative folder is resolved against the home directory.
        const QString folder = QDir(home->dir()).filePath("备份/每日");
        // The one question names the full folder path.
        QCOMPARE(messages->texts_of(MessageService::Question),
                 QStringList({"当前目录" + folder + " 不存在，是否创建！"}));
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(stored().value("F_BakPath").toString(), QString("备份/每日"));
    }

    void missingBackupFolderOnNoSavesNothing() {
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(MessageService::No);
        open();
        type("edtCode", "别的驾校");
        const QString folder = QDir(home->dir()).filePath("nowhere");
        type("edtBakPath", folder);
        click(window.get(), "btnSave");
        QCOMPARE(messages->texts_of(MessageService::Question).size(), 1);
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(stored().value("F_Code").toString(), QString("示范驾校"));
        // After No, nothing is created or saved, and focus returns to the backup path input.
        QCOMPARE(QApplication::focusWidget(), input(window.get(), "edtBakPath"));
    }

    // An empty folder cannot be created: the office is told, and nothing is saved.
    void emptyBackupFolderSavesNothing() {
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(MessageService::Yes);
        open();
        // Refill leaves the backup path empty, so saving fails with one error and keeps the stored
        // code.
        click(window.get(), "btnRefill");
        type("edtCode", "别的驾校");
        click(window.get(), "btnSave");
        QCOMPARE(messages->texts_of(MessageService::Error).size(), 1);
        QVERIFY(messages->texts_of(MessageService::Error).first().contains("创建失败"));
        QCOMPARE(stored().value("F_Code").toString(), QString("示范驾校"));
    }

    void aFailedSaveKeepsTheStoredProfile() {
        ScriptedMessageService::Scope messages;
        // Updates on SysInfo are refused, so the save reports one error and the row keeps its old
        // code.
        QVERIFY(refuseWrites(dm().database(), {.table = "SysInfo", .event = "update"}));
        open();
        type("edtCode", "别的驾校");
        click(window.get(), "btnSave");
        QCOMPARE(messages->texts_of(MessageService::Error).size(), 1);
        QCOMPARE(stored().value("F_Code").toString(), QString("示范驾校"));
    }

    void aSchoolWithoutProfileRowGetsOne() {
        QVERIFY(dm().RunSQL("delete from SysInfo"));
        open();
        QCOMPARE(text("edtCode"), QString());
        type("edtCode", "新驾校");
        type("edtBakPath", "backup");
        click(window.get(), "btnSave");
        // With no profile row, saving inserts exactly one.
        QCOMPARE(dm().QueryInt("select count(*) from SysInfo"), 1);
        QCOMPARE(stored().value("F_Code").toString(), QString("新驾校"));
    }

    void enterMovesToTheNextInputButNotInTheDescription() {
        open();
        QTest::mouseClick(input(window.get(), "edtCode"), Qt::LeftButton);
        // Return in a line edit moves focus to the next input.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), input(window.get(), "edtAddress"));
        showPage(window.get(), "其他资料");
        retype(window.get(), "memMem", "第一行");
        QTest::keyClick(input(window.get(), "memMem"), Qt::Key_Return);
        typeText(input(window.get(), "memMem"), "第二行");
        // In the description, Return inserts a newline instead.
        QCOMPARE(text("memMem"), QString("第一行\n第二行"));
    }

    void homePageOpensInTheBrowser_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened");
        QTest::newRow("no scheme") << " www.school.cn " << "http://www.school.cn";
        QTest::newRow("http") << "http://www.school.cn/jx" << "http://www.school.cn/jx";
        // The expected URL has scheme and host in lower case.
        QTest::newRow("https, capitals") << "HTTPS://School.cn" << "https://school.cn";
        // A later "http:" in the query is not taken as a scheme.
        QTest::newRow("an address mentioning http later") << "school.cn/?from=http:x" << "http://school.cn/?from=http:x";
        // An empty input opens nothing.
        QTest::newRow("empty") << "" << "";
    }
    void homePageOpensInTheBrowser() {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        UrlCatcher desktop;
        open();
        doubleClick("edtHomePage", typed);
        QCOMPARE(desktop.opened.size(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty()) QCOMPARE(desktop.opened.first(), QUrl(opened));
    }

    void emailStartsAMailOnlyForAnAddressThatPassesTheCheck_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        // The rows accept an address only when the text after the first dot past the @ is at least
        // three characters, as in this row against the two-character one below.
        QTest::newRow("three after the first dot") << "zhang@163.com" << true;
        QTest::newRow("two after the first dot") << "zhang@school.cn" << false;
        QTest::newRow("more dots after three") << "zhang@mail.school.cn" << true;
        QTest::newRow("blanks around") << "  li_4@qq.com " << true;
        QTest::newRow("short domain") << "a@b.co" << false;
        QTest::newRow("no dot after @") << "zhang@localhost" << false;
        QTest::newRow("nothing before @") << "@163.com" << false;
        QTest::newRow("no @") << "zhang.163.com" << false;
        QTest::newRow("two dots") << "zhang..li@163.com" << false;
        QTest::newRow("Chinese") << "张@163.com" << false;
        QTest::newRow("blank inside") << "zh ang@163.com" << false;
        QTest::newRow("empty") << "" << false;
    }
    void emailStartsAMailOnlyForAnAddressThatPassesTheCheck() {
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        UrlCatcher desktop;
        open();
        doubleClick("edtEmail", typed);
        if (opens)
            QCOMPARE(desktop.opened, QList<QUrl>({QUrl("mailto:" + typed.trimmed() + "?subject")}));
        else
            QVERIFY(desktop.opened.isEmpty());
    }

    // The office finds its data folder in the about box, however deep it lies: the
    // box keeps to the screen, the tip holds the whole folder and a click opens it.
    void aboutBoxShowsTheProgramItsMakerAndTheHome_data() {
        QTest::addColumn<QString>("homeDir");
        QTest::newRow("per-user home") << QString("/home/office/.local/share/Velmor/velmor");
        // Thirty repeated folder levels make a very long path; the box must still fit within 1366
        // pixels.
        QTest::newRow("deep folder") << QString("/srv/驾校/") + QString("分校资料/").repeated(30) + "velmor";
    }
    void aboutBoxShowsTheProgramItsMakerAndTheHome() {
        QFETCH(QString, homeDir);
        UrlCatcher desktop;
        TfrmAboutInfo about(homeDir);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.windowTitle(), QString("关于我们"));
        QCOMPARE(input<QLabel>(&about, "lblTitle")->text(), programTitle() + versionText());
        QVERIFY(input<QLabel>(&about, "lblPhone")->text().contains(makerPhone()));
        QVERIFY(!input<QLabel>(&about, "Image1")->pixmap().isNull());

        QVERIFY(input<QLabel>(&about, "lblHome")->text().contains("数据目录："));
        QCOMPARE(input<QLabel>(&about, "lblHome")->toolTip(), homeDir);
        QVERIFY(about.frameGeometry().width() <= 1366);

        // Over a link the pointer turns into a hand, and a click there opens it.
        for (const char* name : {"lblSite", "lblMail", "lblHome"}) {
            auto* label = input<QLabel>(&about, name);
            bool onLink = false;
            // Steps 4 pixels at a time across the label's middle until the pointer turns into a
            // hand, then clicks there.
            for (int x = 2; x < label->width() && !onLink; x += 4) {
                const QPoint at(x, label->height() / 2);
                // The pointer moving over the label (QTest::mouseMove moves no pointer offscreen).
                QMouseEvent move(QEvent::MouseMove, at, label->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(label, &move);
                if (label->cursor().shape() == Qt::PointingHandCursor) {
                    onLink = true;
                    QTest::mouseClick(label, Qt::LeftButton, {}, at);
                }
            }
            QVERIFY2(onLink, name);
        }
        // Three URLs are opened, in label order.
        QCOMPARE(desktop.opened.size(), 3);
        QCOMPARE(desktop.opened[0], QUrl(makerSite()));
        QCOMPARE(desktop.opened[1].scheme(), QString("mailto"));
        QCOMPARE(desktop.opened[1].path(), makerMail());
        QVERIFY(desktop.opened[1].query(QUrl::FullyDecoded).startsWith("subject=" + programTitle().trimmed()));
        // The home label opens the folder as a local file URL.
        QCOMPARE(desktop.opened[2], QUrl::fromLocalFile(homeDir));

        click(&about, "btnOK");
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestSchoolProfile)
#include "tst_schoolprofile.moc"
