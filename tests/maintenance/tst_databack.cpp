// The backup window driven as the office drives it: a backup now (asking before
// it replaces the day's file), the restore behind its password that refuses
// every wrong file and a database in use, the settings, and the folder dialog.
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTest>
#include <QTreeView>

#include "Backup.h"
#include "BadBackups.h"
#include "FrmDataBack.h"
#include "ModalDriver.h"
#include "NoMainWindow.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "TestServer.h"
#include "TypeText.h"

namespace {

// The main window as the backup window reaches it.
class MainWindowRecord : public NoMainWindow {
public:
    // Starts at 2, the mode the settings tests expect to find unchanged unless settings are saved.
    int mode = 2;
    int reloads = 0;
    bool ended = false;
    // The overrides only record calls, so tests can check whether a restore reloaded trainees or
    // ended the program.
    int backupMode() const override { return mode; }
    void setBackupMode(int m) override { mode = m; }
    void reloadTrainees() override { ++reloads; }
    void endProgram() override { ended = true; }
};

template <class W = QWidget>
W* child(QWidget* window, const char* name) {
    // A missing control gives a warning that names it, and the caller gets nullptr.
    W* w = window->findChild<W*>(QLatin1String(name));
    if (!w) qWarning("no control %s", name);
    return w;
}

void click(QWidget* window, const char* name) { QTest::mouseClick(child<QAbstractButton>(window, name), Qt::LeftButton); }

// A radio button is chosen by a click on its round mark, as the office does.
void choose(QWidget* window, const char* name) {
    auto* radio = child<QRadioButton>(window, name);
    // The click falls on the left end of the button, where the round mark sits, not at its centre
    // over the text; the button must then be checked.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(radio->height() / 2, radio->height() / 2));
    QVERIFY(radio->isChecked());
}

// The day's backup file is named dp plus the date as yyyyMMdd with .back.
QString today() { return QDate::currentDate().toString("yyyyMMdd"); }

// Whether the program's connection is open now, asked without opening it.
bool connectionOpen() {
    for (const QString& name : QSqlDatabase::connectionNames())
        if (name.startsWith("velmor-") && QSqlDatabase::database(name, false).isOpen()) return true;
    return false;
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// A home with 20 trainees and the backup window open on it.
struct Fixture {
    // Members are built in declaration order, so home exists before the window, database and
    // dailyBackup use it.
    TestHome home{20};
    MainWindowRecord main;
    TFrmDataBack window{home.dm(), main};
    QString database = home.dm().databasePath();
    QString dailyBackup = home.path("backup/dp" + today() + ".back");

    // The window is shown so that mouse clicks reach its controls.
    Fixture() { window.show(); }
    // A backup of the 20 trainees, then none left in the database.
    void backUpThenEmpty() {
        QVERIFY(QDir().mkpath(home.path("backup")));
        // The backup is made directly, without the window; deleting every trainee afterwards
        // leaves the database with 0 and the backup with 20, so a restore is visible.
        QVERIFY(Backup::copyDatabase(home.dm().database(), dailyBackup, nullptr));
        QVERIFY(home.dm().RunSQL("delete from T_employee"));
    }
    // The trainees in the school's database as it stands on disk or on the server.
    int traineesNow() {
        // On a server the count comes through the connection; with a file it is read from the file
        // on disk.
        return TestServer::enabled() ? home.dm().QueryInt("select count(*) from T_employee") : traineesInFile(database);
    }
    // The password and file are queued before the click, because the prompts are answered from
    // these queues while the click runs.
    void restore(ScriptedMessageService& messages, const QString& file) {
        messages.texts.enqueue(TFrmDataBack::restorePassword());
        messages.files.enqueue(file);
        click(&window, "RecoverData");
    }
};

}  // namespace

class TestDataBack : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithTheStoredSettings() {
        Fixture f;
        QCOMPARE(f.window.windowTitle(), QString("系统备份及恢复"));
        QCOMPARE(child<QLineEdit>(&f.window, "edtBackPath")->text(), QString("backup"));
        QVERIFY(child<QRadioButton>(&f.window, "rbAutoBak2")->isChecked());
        QCOMPARE(child<QRadioButton>(&f.window, "rbAutoBak2")->text(), QString("每周星期一备份"));
    }

    void aSecondBackupOfTheDayAsksBeforeOverwriting() {
        Fixture f;
        ScriptedMessageService::Scope messages;
        // The only answer queued is No to compaction, so the first backup of the day asks nothing
        // else.
        messages->answers.enqueue(MessageService::No);  // no compaction
        click(&f.window, "BackData");
        QCOMPARE(traineesInFile(f.dailyBackup), 20);
        QCOMPARE(messages->texts_of(MessageService::Question), QStringList({"是否需要压缩当前数据库！"}));
        QCOMPARE(messages->texts_of(MessageService::Information), QStringList({"数据备份成功！"}));

        // Deleting the even F_IDs leaves 10 of the 20 trainees, so a later overwrite is visible in
        // the backup.
        QVERIFY(f.home.dm().RunSQL("delete from T_employee where F_ID % 2 = 0"));
        const QByteArray first = fileBytes(f.dailyBackup);
        messages->clear();
        messages->answers.enqueue(MessageService::No);
        click(&f.window, "BackData");
        QCOMPARE(messages->texts_of(MessageService::Question),
                 QStringList({"备份文件 \"" + QDir::cleanPath(f.dailyBackup) + "\" 已经存在，\n真的要复盖当前备份吗？"}));
        // Answering No to the overwrite ends there: one question, no compaction prompt, and the
        // file keeps its bytes.
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(fileBytes(f.dailyBackup), first);

        messages->clear();
        // The first Yes allows the overwrite and the second asks for compaction.
        messages->answers.enqueue(MessageService::Yes);
        messages->answers.enqueue(MessageService::Yes);  // compact too
        click(&f.window, "BackData");
        QCOMPARE(messages->texts_of(MessageService::Information), QStringList({"数据备份成功！"}));
        QCOMPARE(messages->texts_of(MessageService::Error), QStringList());
        QCOMPARE(traineesInFile(f.dailyBackup), 10);
        // After compaction the program's connection is closed, yet the next query still finds the
        // 10 trainees.
        QVERIFY(!connectionOpen());
        QCOMPARE(f.home.dm().QueryInt("select count(*) from T_employee"), 10);
        // Overwriting leaves exactly one file in the backup folder.
        QCOMPARE(filesIn(f.home.path("backup")), QStringList({"dp" + today() + ".back"}));

        // The backup at close leaves the day's manual backup alone, without a word.
        QVERIFY(f.home.dm().RunSQL("delete from T_employee"));
        messages->clear();
        messages->answers.enqueue(MessageService::Yes);
        // Only one question is asked here, and it is answered Yes, yet the backup still holds 10
        // trainees, so the day's file is not replaced.
        Backup::offerBackupAtClose(f.home.dm(), 1, QDate::currentDate());
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(traineesInFile(f.dailyBackup), 10);
    }

    void aMissingFolderIsCreatedOnRequest() {
        Fixture f;
        const QString folder = f.home.path("U盘/驾校备份");
        typeOver(child<QLineEdit>(&f.window, "edtBackPath"), folder);
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(MessageService::No);
        click(&f.window, "BackData");
        QCOMPARE(messages->texts_of(MessageService::Question), QStringList({"当前目录" + folder + " 不存在，是否创建！"}));
        // With No to creating the folder, nothing is made and no backup is written.
        QVERIFY(!QFileInfo::exists(folder));
        messages->answers.enqueue(MessageService::Yes);
        // Yes creates the folder; No skips compaction.
        messages->answers.enqueue(MessageService::No);
        click(&f.window, "BackData");
        QCOMPARE(traineesInFile(folder + "/dp" + today() + ".back"), 20);
    }

    void aWrongPasswordChangesNothing_data() {
        // An empty optional stands for a cancelled prompt, which shows no error.
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("wrong") << std::optional<QString>("123456")
                               << QStringList({"对不起,恢复密码错误，你没有恢复数据的权限！"});
        // A trailing blank counts as wrong; the password is not trimmed.
        QTest::newRow("right but with a blank") << std::optional<QString>("739264 ")
                                                << QStringList({"对不起,恢复密码错误，你没有恢复数据的权限！"});
        QTest::newRow("cancelled") << std::optional<QString>() << QStringList();
    }
    void aWrongPasswordChangesNothing() {
        QFETCH(std::optional<QString>, typed);
        QFETCH(QStringList, errors);
        Fixture f;
        f.backUpThenEmpty();
        const QByteArray before = fileBytes(f.database);
        QVERIFY(connectionOpen());
        ScriptedMessageService::Scope messages;
        messages->texts.enqueue(typed);
        click(&f.window, "RecoverData");
        QCOMPARE(messages->lastPromptTitle, QString("密码提示"));
        QCOMPARE(messages->lastPromptLabel, QString("请输入恢复密码"));
        QVERIFY(messages->lastPromptHidden);
        QCOMPARE(messages->texts_of(MessageService::Error), errors);
        QCOMPARE(messages->messages.size(), errors.size());
        // No file dialog title was recorded, so the file was never asked for.
        QVERIFY(messages->lastTitle.isEmpty());  // no file was asked for
        QVERIFY(connectionOpen());
        QCOMPARE(fileBytes(f.database), before);
    }

    void cancellingTheFileChoiceChangesNothing() {
        Fixture f;
        const QByteArray before = fileBytes(f.database);
        ScriptedMessageService::Scope messages;
        f.restore(*messages, QString());
        QCOMPARE(messages->lastStartDir, f.home.path("backup"));
        QCOMPARE(messages->lastFilter, QString("备份文件 (*.back);;所有文件 (*)"));
        QVERIFY(messages->messages.isEmpty());
        QVERIFY(child<QPushButton>(&f.window, "RecoverData")->isEnabled());
        QCOMPARE(f.window.windowTitle(), QString("数据备份及恢复"));
        QCOMPARE(fileBytes(f.database), before);
        QCOMPARE(f.home.dm().QueryInt("select count(*) from T_employee"), 20);
    }

    void aWrongFileIsRefusedBeforeAnythingIsTouched() {
        Fixture f;
        f.backUpThenEmpty();
        const QByteArray before = fileBytes(f.database);
        const QStringList dataFiles = filesIn(f.home.path("data"));
        // Each bad file gets its own message scope, so the errors counted belong to that file
        // alone.
        for (const BadBackup& bad : writeBadBackups(f.home.path("backup"), f.dailyBackup)) {
            ScriptedMessageService::Scope messages;
            f.restore(*messages, bad.path);
            const QStringList errors = messages->texts_of(MessageService::Error);
            QVERIFY2(errors.size() == 1 && errors[0].startsWith("不能用这个文件恢复数据：\n") &&
                         errors[0].contains(bad.reason) && errors[0].endsWith("当前数据没有任何改动。"),
                     qPrintable(bad.what + ": " + errors.join('|')));
            QCOMPARE(messages->texts_of(MessageService::Question), QStringList());
            QCOMPARE(fileBytes(f.database), before);
            // The data folder listing is compared too, so no copy of the replaced database is left
            // behind.
            QCOMPARE(filesIn(f.home.path("data")), dataFiles);
            QVERIFY(child<QPushButton>(&f.window, "RecoverData")->isEnabled());
        }
        QCOMPARE(f.main.reloads, 0);
        QCOMPARE(f.home.dm().QueryInt("select count(*) from T_employee"), 0);
    }

    void aGoodRestoreKeepsTheReplacedFileAndOpensTheRestoredData() {
        Fixture f;
        f.backUpThenEmpty();
        ScriptedMessageService::Scope messages;
        // Answers are taken in order: the first confirms the loss, the second declines the
        // restart.
        messages->answers.enqueue(MessageService::Yes);  // lose what came since the backup
        messages->answers.enqueue(MessageService::No);   // keep working, no restart
        f.restore(*messages, f.dailyBackup);
        // A file keeps the replaced database beside it; a server writes the records it replaced to the backup folder.
        const QString keptDir = f.home.path(TestServer::enabled() ? "backup" : "data");
        const QStringList kept = QDir(keptDir).entryList({"*-replaced-*.back"});
        QCOMPARE(kept.size(), 1);
        const QString keptPath = QDir::cleanPath(keptDir + "/" + kept[0]);
        QCOMPARE(messages->texts_of(MessageService::Question),
                 QStringList({"此操作将使上次备份以来的所有数据丢失，是否继续？",
                              "数据恢复成功,重新启动当前程序吗？\n\n原来的数据库已保留为：\n" + keptPath}));
        QCOMPARE(messages->messages.size(), 2);
        // The kept copy holds the emptied database, with 0 trainees.
        QCOMPARE(traineesInFile(keptPath), 0);
        QVERIFY(connectionOpen());
        QCOMPARE(f.home.dm().QueryInt("select count(*) from T_employee"), 20);
        // Declining the restart reloads the trainees once and keeps the window open.
        QCOMPARE(f.main.reloads, 1);
        QVERIFY(!f.main.ended);
        QVERIFY(f.window.isVisible());
        QCOMPARE(f.window.windowTitle(), QString("数据备份及恢复"));
    }

    void restartingEndsTheProgram() {
        Fixture f;
        f.backUpThenEmpty();
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(MessageService::Yes);
        messages->answers.enqueue(MessageService::Yes);
        f.restore(*messages, f.dailyBackup);
        // Accepting the restart ends the program and hides the window without a reload; the
        // restored data is still there.
        QVERIFY(f.main.ended);
        QVERIFY(!f.window.isVisible());
        QCOMPARE(f.main.reloads, 0);
        QCOMPARE(f.traineesNow(), 20);
    }

    void answeringNoToTheLossKeepsTheData() {
        Fixture f;
        f.backUpThenEmpty();
        const QByteArray before = fileBytes(f.database);
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(MessageService::No);
        f.restore(*messages, f.dailyBackup);
        // Answering No to the loss leaves 0 trainees and adds no file to the backup folder.
        QCOMPARE(f.traineesNow(), 0);
        QCOMPARE(filesIn(f.home.path("backup")), QStringList({"dp" + today() + ".back"}));
        if (TestServer::enabled()) return;
        QCOMPARE(fileBytes(f.database), before);
        // Only the database and its lock file are in the data folder, so no replaced copy was
        // made.
        QCOMPARE(filesIn(f.home.path("data")), QStringList({"DovOrerData.db", "DovOrerData.db-lock"}));
    }

    void anotherRunningCopyRefusesTheRestore() {
        Fixture f;
        f.backUpThenEmpty();
        // A second TdmData on the same home puts the database in use, so the restore must warn and
        // fail.
        TdmData otherCopy{AppHome(f.home.dir())};
        QVERIFY(otherCopy.open());
        const QByteArray before = fileBytes(f.database);
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(MessageService::Yes);
        f.restore(*messages, f.dailyBackup);
        QCOMPARE(messages->texts_of(MessageService::Warning),
                 QStringList({"数据库正在被使用！请确定已关闭其它使用该数据库程序！"}));
        QCOMPARE(messages->texts_of(MessageService::Error), QStringList({"恢复失败！"}));
        QCOMPARE(fileBytes(f.database), before);
        QCOMPARE(f.home.dm().QueryInt("select count(*) from T_employee"), 0);
        QCOMPARE(f.main.reloads, 0);
    }

    // Answering No to creating the folder saves nothing, leaves main.mode at 2, keeps the window
    // open and puts the focus back on the path field.
    void settingsAreSavedOnlyWithTheirFolder() {
        Fixture f;
        const QString folder = f.home.path("新备份");
        typeOver(child<QLineEdit>(&f.window, "edtBackPath"), folder);
        choose(&f.window, "rbAutoBak3");
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(MessageService::No);
        click(&f.window, "btnOK");
        QCOMPARE(messages->texts_of(MessageService::Question), QStringList({"当前目录" + folder + " 不存在，是否创建！"}));
        QCOMPARE(f.home.dm().QueryText("select F_BakPath from SysInfo"), QString("backup"));
        QCOMPARE(f.home.dm().config().readInt("config", "ibak", 0), 0);
        QCOMPARE(f.main.mode, 2);
        QVERIFY(f.window.isVisible());
        QCOMPARE(f.window.focusWidget(), child<QWidget>(&f.window, "edtBackPath"));

        messages->clear();
        // Answering Yes creates the folder, then saves the path and backup mode 3 and accepts the
        // window.
        messages->answers.enqueue(MessageService::Yes);
        click(&f.window, "btnOK");
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(messages->texts_of(MessageService::Information), QStringList({"当前软件设置更改成功！"}));
        QCOMPARE(f.home.dm().QueryText("select F_BakPath from SysInfo"), folder);
        QCOMPARE(f.home.dm().config().readInt("config", "ibak", 0), 3);
        QCOMPARE(f.main.mode, 3);
        QCOMPARE(f.window.result(), int(QDialog::Accepted));
        QVERIFY(!f.window.isVisible());
    }

    // Closing hides the window with no message, and the typed path and chosen mode are not saved.
    void closeSavesNothing() {
        Fixture f;
        typeOver(child<QLineEdit>(&f.window, "edtBackPath"), f.home.path("elsewhere"));
        choose(&f.window, "rbAutoBak1");
        ScriptedMessageService::Scope messages;
        click(&f.window, "btnClose");
        QVERIFY(!f.window.isVisible());
        QVERIFY(messages->messages.isEmpty());
        QCOMPARE(f.home.dm().QueryText("select F_BakPath from SysInfo"), QString("backup"));
        QCOMPARE(f.main.mode, 2);
    }

    void theFolderDialogChoosesAFolder() {
        Fixture f;
        QVERIFY(QDir().mkpath(f.home.path("backup/月度")));
        QString shownAtStart, drive;
        // The handler does its work inside the dialog; its findings are kept in shownAtStart and
        // drive and checked after the click returns.
        whenModal("TDlgSelectPath", [&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("选择文件路径"));
            shownAtStart = child<QLabel>(dialog, "lblPath")->text();
            drive = child<QComboBox>(dialog, "DriveComboBox1")->currentText();
            auto* tree = child<QTreeView>(dialog, "DirectoryListBox1");
            auto* model = qobject_cast<QFileSystemModel*>(tree->model());
            // The folder it opens at is in view, however many folders stand above it.
            const QModelIndex start = model->index(f.home.path("backup"));
            // QTRY waits because QFileSystemModel fills in the folders asynchronously.
            QTRY_VERIFY(tree->viewport()->rect().contains(tree->visualRect(start)));
            const QModelIndex monthly = model->index(f.home.path("backup/月度"));
            QTRY_VERIFY(tree->viewport()->rect().contains(tree->visualRect(monthly)));
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(monthly).center());
            QCOMPARE(child<QLabel>(dialog, "lblPath")->text(), f.home.path("backup/月度"));
            click(dialog, "btnOK");
        });
        click(&f.window, "btnSelectPath");
        QCOMPARE(shownAtStart, f.home.path("backup"));
        // The drive shown must be a prefix of the starting folder's path.
        QVERIFY2(f.home.path("backup").startsWith(drive), qPrintable(drive));
        QCOMPARE(child<QLineEdit>(&f.window, "edtBackPath")->text(), f.home.path("backup/月度"));

        // 取消 gives the folder back unchanged.
        whenModal("TDlgSelectPath", [](QWidget* dialog) { click(dialog, "btnCancel"); });
        click(&f.window, "btnSelectPath");
        QCOMPARE(child<QLineEdit>(&f.window, "edtBackPath")->text(), f.home.path("backup/月度"));
    }

    void theFolderDialogOpensNearAFolderNotYetMade() {
        Fixture f;
        // This folder does not exist yet, so the dialog opens at backup, the nearest folder that
        // does exist.
        typeOver(child<QLineEdit>(&f.window, "edtBackPath"), f.home.path("backup/将来/更深"));
        QString shown;
        whenModal("TDlgSelectPath", [&](QWidget* dialog) {
            shown = child<QLabel>(dialog, "lblPath")->text();
            click(dialog, "btnCancel");
        });
        click(&f.window, "btnSelectPath");
        QCOMPARE(shown, f.home.path("backup"));
        QCOMPARE(child<QLineEdit>(&f.window, "edtBackPath")->text(), f.home.path("backup/将来/更深"));
    }
};

QTEST_MAIN(TestDataBack)
#include "tst_databack.moc"
