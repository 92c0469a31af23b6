// No command of the main window is silent: every menu entry, tool button and
// pop-up menu entry an operator sees, triggered, opens its window, asks its
// question, offers its file chooser, opens its file or link, or changes the view.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "CommandTable.h"
#include "CurrentOperator.h"
#include "DataDm.h"
#include "OpenMainWindow.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "TestOperator.h"
#include "UrlCatcher.h"

namespace {

// What each command is known to do, as the start of one thing it did
// (see Outcome). A command not named here must still do something.
const QHash<QString, QString>& knownOutcomes() {
    static const QHash<QString, QString> known = {
        {"Action101", "window TFrmUserInfo"},     {"Action102", "window TfrmModPass"},
        {"Action103", "window TfrmOperGl"},       {"Action104", "window TFrmCodeMan"},
        {"Action105", "window TfrmZDYset"},       {"Action106", "window TfrmDeadlineRules"},
        {"Action201", "window TfrmCltEdit"},
        {"Action202", "window TfrmCltEdit"},      {"Action203", "question 删除当前学员档案记录"},
        {"Action204", "window TfrmRowArrangeGl"}, {"Action205", "window TFrmDispFieldXZ"},
        {"Action206", "question 真的要保存当前网格设置吗？"}, {"Action207", "window TfrmCltEdit"},
        {"Action208", "window TfrmBKrecMan"},     {"Action209", "window TfrmEmpListMan"},
        {"Action210", "window TfrmCarListMan"},   {"Action211", "window TfrmSKrecMan"},
        {"Action301", "file chooser 导出到Excel"},   {"Action302", "window TFrmReportGl"},
        {"Action303", "window TfrmReportPreview"}, {"Action304", "window TfrmReportPreview"},
        {"Action305", "window TfrmExportEmail"},  {"Action306", "window TfrmExportEmail"},
        {"Action401", "window TfrmEMPstatCx"},
        {"Action402", "window TfrmAwokeGl"},      {"Action408", "window TfrmDeadlineGl"},
        {"Action403", "window TfrmXueYuanTotalTJ"},
        {"Action404", "window TfrmXueYuanBKdetailTJ"}, {"Action405", "window TfrmXueYuanDetailTJ"},
        {"Action406", "window TfrmXueYuanSKdetailTJ"}, {"Action407", "window TfrmXueYuanSKtotalTJ"},      {"Action501", "window TfrmExcelImport"},
        {"Action502", "window TFrmDataClear"},    {"Action506", "window TfrmExcelImport"},
        {"Action507", "window TfrmExcelImport"},
        {"Action503", "window TFrmDataBack"},      {"Action504", "message 压缩数据库成功！"},
        {"Action505", "file chooser 连接网络数据库"}, {"Action901", "window TfrmBKrecEdit"},
        {"Action902", "window TfrmBKrecEdit"},    {"Action903", "question "},
        {"Action904", "window TfrmRowArrangeGl"}, {"Action905", "window TFrmDispFieldXZ"},
        {"Action906", "question 真的要保存当前网格设置吗？"}, {"Action31", "file chooser 导出到Excel"},
        {"N43", "window TfrmOperLogin"},          {"ToolButton1", "window TfrmOperLogin"},
        {"miExit", "question 真的要退出"},           {"tbClose", "question 真的要退出"},
        {"miToolBar", "view"},                    {"miNavTree", "view"},
        {"miStatusBar", "view"},                  {"miCalculator", "message 没有找到计算器程序"},
        {"miNotepad", "message 没有找到文本编辑程序"}, {"miReadme", "opens file:"},
        {"miAbout", "window TfrmAboutInfo"},
    };
    return known;
}

// Two trainees, the first with a make-up exam, a payment and a reminder, so the
// detail panes' commands have a record to work on.
void fillSchool(TdmData& dm) {
    QVERIFY(dm.RunSQL("insert into T_employee (F_mainID, F_code, F_name, F_useFlag) values "
                      "(1, 'A001', '王小明', 0), (2, 'A002', '李四', 0)"));
    QVERIFY(dm.RunSQL("insert into t_BKrec (F_mainID, F_ItemName, F_BKdate, F_editDate) values "
                      "(1, '科目一', '2012-12-20', '2012-12-20 10:00:00')"));
    QVERIFY(dm.RunSQL("insert into t_SKrec (F_mainID, F_SKprice, F_SKdate, F_editDate) values (1, 1000, '2012-12-01', '2012-12-01')"));
    QVERIFY(dm.RunSQL("insert into t_TXrec (F_mainID, F_caption, F_awokeDate, F_editDate) values "
                      "(1, '体检提醒', '2012-12-10', '2012-12-01')"));
}

}  // namespace

class TestEveryCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<TFrmMain> main;

    // The entries the operator sees on the window's menus, tool bars and pop-up menus.
    QList<QAction*> visibleCommands() {
        QList<QAction*> found;
        const auto take = [&found](const QList<QAction*>& actions) {
            for (QAction* a : actions)
                if (!a->isSeparator() && a->isVisible() && !a->menu() && !a->objectName().isEmpty() &&
                    !found.contains(a))
                    found.append(a);
        };
        for (QMenu* menu : main->findChildren<QMenu*>()) take(menu->actions());
        for (QToolBar* bar : main->findChildren<QToolBar*>()) take(bar->actions());
        return found;
    }

    QStringList viewState() {
        return {main->findChild<QToolBar*>("ToolBar1")->isVisible() ? "tool bar" : "",
                main->statusBar()->isVisible() ? "status bar" : "",
                main->findChild<QWidget*>("NavigationPanel")->isVisible() ? "navigation" : ""};
    }

    // Triggers the command and says what followed: "window <objectName>" for
    // each window that showed (closed again), "message ..."/"question ..." for
    // what was said or asked (every question answered no), "file chooser <title>",
    // "opens <address>" and "view" when a part of the window showed or hid.
    QStringList outcome(QAction* command) {
        ScriptedMessageService::Scope messages;
        for (int i = 0; i < 8; ++i) {
            messages->answers.enqueue(MessageService::No);
            messages->files.enqueue(QString());
            messages->texts.enqueue(std::nullopt);
        }
        UrlCatcher desktop;
        QStringList seen;
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) before.insert(w);
        const auto closeNewWindows = [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || before.contains(w) || qobject_cast<QMenu*>(w) ||
                    qobject_cast<QProgressDialog*>(w) || w->windowType() == Qt::ToolTip)
                    continue;
                const QString shown = QStringLiteral("window ") + w->objectName();
                if (!seen.contains(shown)) seen.append(shown);
                if (auto* dialog = qobject_cast<QDialog*>(w))
                    dialog->reject();
                else
                    w->close();
            }
        };
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, closeNewWindows);
        poll.start(20);
        const QStringList viewBefore = viewState();
        command->trigger();
        poll.stop();
        closeNewWindows();
        for (const ScriptedMessageService::Message& m : messages->messages)
            seen.append((m.kind == MessageService::Question ? "question " : "message ") + m.text);
        if (!messages->lastTitle.isEmpty()) seen.append("file chooser " + messages->lastTitle);
        for (const QUrl& url : desktop.opened) seen.append("opens " + url.toString());
        if (viewState() != viewBefore) {
            seen.append("view");
            command->trigger();  // puts the view back
        }
        return seen;
    }

private Q_SLOTS:
    void init() {
        home = std::make_unique<TestHome>();
        QVERIFY(home->ok());
        fillSchool(home->dm());
        loginAs("admin");
        main = openMainWindow(home->dm());
        // The tools are looked for on PATH: an empty one makes them missing, so no program starts.
        tools_ = std::make_unique<QTemporaryDir>();
        path_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(tools_->path()));
    }
    void cleanup() {
        qputenv("PATH", path_);
        closeMainWindow(main);
        home.reset();
    }

    void everyVisibleCommandDoesItsWork() {
        const QList<QAction*> commands = visibleCommands();
        QStringList walked, silent, unexpected;
        for (QAction* command : commands) {
            const QString name = command->objectName();
            walked.append(name);
            const QStringList seen = outcome(command);
            if (seen.isEmpty()) {
                silent.append(name + " (" + command->text() + ")");
                continue;
            }
            const QString expected = knownOutcomes().value(name);
            const bool matched = std::any_of(seen.begin(), seen.end(), [&](const QString& s) { return s.startsWith(expected); });
            if (!matched) unexpected.append(name + ": " + seen.join(" / "));
        }
        QVERIFY2(silent.isEmpty(), qPrintable("silent: " + silent.join(", ")));
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join("\n")));
        // The walk reached every command of the table and every menu entry: the admin sees them all.
        for (const CommandInfo& c : commandTable()) QVERIFY2(walked.contains(c.name), qPrintable(c.name));
        for (const MenuInfo& m : menuTable())
            for (const QString& entry : m.entries)
                if (entry != "-") QVERIFY2(walked.contains(entry), qPrintable(entry));
        QVERIFY(walked.contains("ToolButton1") && walked.contains("tbClose"));
    }

    // The read-me of the program home is what 自述文件 opens.
    void readmeOpensTheHomesReadme() {
        const QStringList seen = outcome(main->command("miReadme"));
        QCOMPARE(seen, QStringList({"opens " + QUrl::fromLocalFile(home->path("readme.txt")).toString()}));
    }

private:
    std::unique_ptr<QTemporaryDir> tools_;
    QByteArray path_;
};

QTEST_MAIN(TestEveryCommand)
#include "tst_everycommand.moc"
