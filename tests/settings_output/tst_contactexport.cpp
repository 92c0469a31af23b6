// 导出学员联系方式 and 导出学员身份证号: the text files the office hands to other
// programs, opened from the main window as the office opens them.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTest>

#include "CurrentOperator.h"
#include "DataDm.h"
#include "ModalDriver.h"
#include "OpenMainWindow.h"
#include "ScriptedMessageService.h"
#include "SettingsDriver.h"
#include "TestHome.h"
#include "TestOperator.h"
#include "UrlCatcher.h"

using namespace SettingsDriver;

namespace {

// Stored in this order; the main list shows the unfinished ones by file number:
// 李四, the trainee without name or telephone, 王小明. 赵六 has finished.
void fillSchool(TdmData& dm) {
    // Each entry matches the insert's six columns. The third has a null name, telephone and ID
    // number, which the exports write as " - ". The last has F_useFlag 1 and appears only when
    // every trainee is exported.
    const QVariantList trainees[] = {
        {"C003", "王小明", "13800000001", "440101199001011234", "业务甲", 0},
        {"A001", "李四", "13900000002", "440101199202022345", "业务乙", 0},
        {"B002", QVariant(), QVariant(), QVariant(), "业务甲", 0},
        {"D004", "赵六", "13700000004", "440101198803033456", "业务甲", 1},
    };
    for (const QVariantList& t : trainees)
        QVERIFY(dm.RunSQL("insert into T_employee (F_code, F_name, F_LXphone, F_SFZcode, F_empName, F_useFlag) "
                          "values (?, ?, ?, ?, ?, ?)",
                          t));
}

// The expected text is encoded to GBK bytes so it can be compared with the bytes the export wrote.
QByteArray gbk(const QString& text) { return QStringEncoder("GBK").encode(text); }

// fileName is tested with isNull, so a default-constructed string keeps the proposal, while an
// empty but non-null one is retyped as nothing.
struct Export {
    QString fileName;   // typed over the proposal; empty keeps it
    bool everyTrainee = false;
};

}  // namespace

class TestContactExport : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<TFrmMain> main;

    TdmData& dm() { return home->dm(); }
    // An unreadable file returns a marker instead of empty bytes, so a comparison with expected
    // content fails visibly.
    QByteArray file(const QString& name) {
        QFile f(home->path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The rows are stored before login and before the main window opens, so its list reads them on
    // its first load.
    void openMain(const QString& operatorName = "admin", int scope = 0) {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        fillSchool(dm());
        loginAs(operatorName, scope);
        main = openMainWindow(dm());
    }
    // Runs the command's window, fills it and presses 导出; the window's title and
    // bar as the export left them come back in *title and *bar.
    void runExport(const char* command, const Export& e, QString* title = nullptr, int* bar = nullptr) {
        // The handler is registered before the command runs because the export window is modal and
        // trigger() returns only after it closes. It captures by value, so e and the pointers
        // outlive this call. Title and bar are read after 导出 but before 关闭.
        whenModal("TfrmExportEmail", [=](QWidget* w) {
            if (e.everyTrainee) tick(input<QRadioButton>(w, "rbEvery"));
            if (!e.fileName.isNull()) retype(w, "edtFileName", e.fileName);
            click(w, "btnExport");
            if (title) *title = w->windowTitle();
            if (bar) *bar = input<QProgressBar>(w, "ProgressBar1")->value();
            click(w, "btnClose");
        });
        main->command(QLatin1String(command))->trigger();
    }

private Q_SLOTS:
    // The main window is closed before the home is dropped, since it works on the home's database.
    void cleanup() {
        closeMainWindow(main);
        home.reset();
    }

    void linesForBothModesAndRanges_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("everyTrainee");
        QTest::addColumn<QString>("lines");
        // Listed exports follow the main list's file-number order, and every-trainee exports
        // follow stored order. In each row the nameless trainee becomes " - ".
        QTest::newRow("telephones of the listed trainees")
            << "Action305" << false << "李四 - 13900000002\r\n - \r\n王小明 - 13800000001\r\n";
        QTest::newRow("telephones of every trainee, in stored order")
            << "Action305" << true << "王小明 - 13800000001\r\n李四 - 13900000002\r\n - \r\n赵六 - 13700000004\r\n";
        QTest::newRow("ID numbers of the listed trainees")
            << "Action306" << false << "李四 - 440101199202022345\r\n - \r\n王小明 - 440101199001011234\r\n";
        QTest::newRow("ID numbers of every trainee")
            << "Action306" << true
            << "王小明 - 440101199001011234\r\n李四 - 440101199202022345\r\n - \r\n赵六 - 440101198803033456\r\n";
    }
    void linesForBothModesAndRanges() {
        QFETCH(QString, command);
        QFETCH(bool, everyTrainee);
        QFETCH(QString, lines);
        ScriptedMessageService::Scope messages;
        UrlCatcher desktop;
        openMain();
        QString title;
        int bar = -1;
        runExport(qPrintable(command), {"名单", everyTrainee}, &title, &bar);
        const QByteArray written = file("名单.txt");
        QCOMPARE(written, gbk(lines));
        QVERIFY(written.startsWith(everyTrainee ? QByteArray("\xCD\xF5") : QByteArray("\xC0\xEE\xCB\xC4")));
        // Rows are counted by line endings. In the listed case that gives 3 lines, so the bar must
        // stand at 3 and the title end in " ( 3 )".
        const int rows = lines.count("\r\n");
        QCOMPARE(bar, rows);
        const QString caption = command == "Action305" ? "导出学员联系方式" : "导出学员身份证号";
        QCOMPARE(title, caption + QStringLiteral(" ( %1 )").arg(rows));
        // The written file must be handed to the desktop exactly once, by its full path in the
        // home.
        QCOMPARE(desktop.opened, QList<QUrl>({QUrl::fromLocalFile(home->path("名单.txt"))}));
        QVERIFY(messages->messages.isEmpty());
    }

    // 当前学员记录 follows the main window's search; 所有学员记录 stays within what the operator may see.
    void theListedTraineesFollowTheSearch() {
        ScriptedMessageService::Scope messages;
        UrlCatcher desktop;
        openMain();
        // Search by name: the field picked from its list, then the text typed.
        auto* field = main->findChild<QComboBox*>("cbbSearchField");
        QTest::mouseClick(field, Qt::LeftButton);
        // The drop-down opens asynchronously, so this waits until its list is visible before
        // pressing Return.
        QTRY_VERIFY(field->view()->isVisible());
        // The list opens on its first entry, 姓名.
        QTest::keyClick(field->view(), Qt::Key_Return);
        QCOMPARE(field->currentText(), QString("姓    名"));
        auto* search = main->findChild<QLineEdit*>("edtSearchText");
        QTest::mouseClick(search, Qt::LeftButton);
        typeText(search, "王");
        // After the search for 王, one trainee is listed, so the file holds one line.
        runExport("Action305", {"王", false});
        QCOMPARE(file("王.txt"), gbk("王小明 - 13800000001\r\n"));
    }

    void everyTraineeStaysWithinTheOperatorsScope() {
        ScriptedMessageService::Scope messages;
        UrlCatcher desktop;
        // Scope 1 for operator 业务甲 limits both ranges to that operator's trainees. Every trainee
        // gives three rows in stored order, including the finished one. Listed gives only the two
        // unfinished ones by file number.
        openMain("业务甲", 1);
        runExport("Action305", {"mine", true});
        QCOMPARE(file("mine.txt"), gbk("王小明 - 13800000001\r\n - \r\n赵六 - 13700000004\r\n"));
        runExport("Action305", {"listed", false});
        QCOMPARE(file("listed.txt"), gbk(" - \r\n王小明 - 13800000001\r\n"));
    }

    void theProposedNameIsTheHourAndIsReplacedWithinIt() {
        ScriptedMessageService::Scope messages;
        UrlCatcher desktop;
        openMain();
        // The hour is taken before and after the export, so the proposal passes even if the hour
        // changes between them.
        const QString before = QDateTime::currentDateTime().toString("yyyyMMddhh");
        QString proposed;
        // Exporting twice under the same proposed name, first listed and then every trainee,
        // checks that the second export replaces the first file. Its four lines show this.
        whenModal("TfrmExportEmail", [&](QWidget* w) {
            proposed = input<QLineEdit>(w, "edtFileName")->text();
            QCOMPARE(w->focusWidget(), input(w, "edtFileName"));
            click(w, "btnExport");
            tick(input<QRadioButton>(w, "rbEvery"));
            click(w, "btnExport");
        });
        main->command("Action305")->trigger();
        const QString after = QDateTime::currentDateTime().toString("yyyyMMddhh");
        QVERIFY2(proposed == before || proposed == after, qPrintable(proposed));
        QCOMPARE(file(proposed + ".txt").count("\r\n"), 4);
        // No temporary ".part" file may remain after a successful write.
        QVERIFY(!QFileInfo::exists(home->path(proposed + ".txt.part")));
    }

    void aTypedEndingGetsAnotherOne() {
        ScriptedMessageService::Scope messages;
        UrlCatcher desktop;
        openMain();
        // The blanks around the typed name are trimmed, and ".txt" is added even though the name
        // already ends in it.
        runExport("Action306", {" 学员.txt ", false});
        QVERIFY(QFileInfo::exists(home->path("学员.txt.txt")));
        QVERIFY(!QFileInfo::exists(home->path("学员.txt")));
    }

    void anEmptyNameIsRefused() {
        ScriptedMessageService::Scope messages;
        UrlCatcher desktop;
        openMain();
        QWidget* focused = nullptr;
        whenModal("TfrmExportEmail", [&](QWidget* w) {
            retype(w, "edtFileName", "   ");
            click(w, "btnExport");
            // The focus is recorded inside the handler, while the window is still open, to check
            // it returned to the name input.
            focused = w->focusWidget() == input(w, "edtFileName") ? input(w, "edtFileName") : nullptr;
        });
        main->command("Action305")->trigger();
        QCOMPARE(messages->texts_of(MessageService::Information), QStringList({"生成的文件名字不能为空！"}));
        QVERIFY(focused);
        QVERIFY(desktop.opened.isEmpty());
        // Only the file the test home already holds is present, so no export file or temporary
        // file was made.
        QCOMPARE(QDir(home->dir()).entryList({"*.txt*"}, QDir::Files), QStringList({"readme.txt"}));
    }

    // A file that cannot be written is reported; the file of an earlier export stays whole and nothing opens.
    void aFailedExportKeepsTheEarlierFile() {
        ScriptedMessageService::Scope messages;
        UrlCatcher desktop;
        openMain();
        runExport("Action305", {"名单", false});
        const QByteArray earlier = file("名单.txt");
        desktop.opened.clear();
        // Something else holds the name the new file is written under until it is complete.
        QVERIFY(QDir(home->dir()).mkdir("名单.txt.part"));
        runExport("Action305", {"名单", true});
        QCOMPARE(messages->texts_of(MessageService::Error).size(), 1);
        QVERIFY(messages->texts_of(MessageService::Error).first().contains("名单.txt"));
        QCOMPARE(file("名单.txt"), earlier);
        QVERIFY(desktop.opened.isEmpty());
    }

    // A rare character GBK lacks (䶮 of 刘䶮) is kept as GB18030 writes it instead of becoming "?".
    void aCharacterBeyondGbkIsKept() {
        ScriptedMessageService::Scope messages;
        UrlCatcher desktop;
        openMain();
        // The table is emptied so the only line is the one with the character GBK lacks.
        QVERIFY(dm().RunSQL("delete from T_employee"));
        QVERIFY(dm().RunSQL("insert into T_employee (F_code, F_name, F_LXphone, F_useFlag) values ('A', '刘䶮', '1', 0)"));
        runExport("Action305", {"rare", true});
        QCOMPARE(file("rare.txt"), QByteArray("\xC1\xF5\xFE\x9F - 1\r\n"));
    }

    void aNameWithAFolderIsRefused() {
        ScriptedMessageService::Scope messages;
        UrlCatcher desktop;
        openMain();
        // A relative folder in the name gets one error, and nothing is written above the home
        // directory.
        runExport("Action305", {"../名单", false});
        QCOMPARE(messages->texts_of(MessageService::Error).size(), 1);
        QVERIFY(!QFileInfo::exists(QDir(home->dir()).filePath("../名单.txt")));
        QVERIFY(desktop.opened.isEmpty());
    }
};

QTEST_MAIN(TestContactExport)
#include "tst_contactexport.moc"
