// Every window of the program opened the way the office opens it, on a small
// office screen: 1366×768 less a 40 px taskbar. Each must fit that area with
// room for its title bar, and every push button must be whole on screen.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ApplicationSetup.h"
#include "CurrentOperator.h"
#include "DataGrid.h"
#include "DatabaseChoiceDialog.h"
#include "DetailPanes.h"
#include "DispFormPos.h"
#include "FrmMain.h"
#include "FrmSplash.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"

namespace {

// The offscreen screen in main is built from this rectangle, so a window that centres or sizes
// itself from the screen sees exactly this area; checkFits then needs the window's frame to lie
// wholly inside it, starting at (0, 0).
const QRect kFreeArea(0, 0, 1366, 728);
// What a window manager adds above a window's client area.
constexpr int kTitleBar = 30;

// Returns the first visible top-level widget with this object name, or nullptr when there is none.
// A hidden window that has the same name but is not yet deleted is passed over.
QWidget* visibleWindow(const QString& objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == objectName) return w;
    return nullptr;
}

// Runs `step` on the named window once it is shown (modal windows block the
// caller, so the step runs from the event loop), then closes the window.
void whenShown(const QString& objectName, std::function<void(QWidget*)> step, int triesLeft = 500) {
    // Each attempt waits 10 ms and then schedules the next one, so the search gives up silently
    // after 501 tries, roughly five seconds of timer time. The caller's own wait then reports the
    // failure. `step` and the name are captured by value because the lambda outlives this call.
    QTimer::singleShot(10, [=] {
        if (QWidget* w = visibleWindow(objectName)) {
            // The step may close or delete the window itself, for example by clicking a button
            // that accepts a dialog. The QPointer turns null in that case, and the code below then
            // leaves the window alone.
            QPointer<QWidget> window(w);
            step(w);
            if (!window || !window->isVisible()) return;
            // A dialog is rejected, which ends its exec() loop so that the code that opened it can
            // return. Any other window is just closed.
            if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                dialog->reject();
            else
                window->close();
            return;
        }
        // Not shown yet: try again with one fewer retry left.
        if (triesLeft > 0) whenShown(objectName, step, triesLeft - 1);
    });
}

// The button is looked up by object name among all the window's descendants. On failure, QVERIFY2
// returns only from this helper and records the failure; the caller goes on.
void click(QWidget* window, const char* button) {
    auto* b = window->findChild<QAbstractButton*>(QLatin1String(button));
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Works like click, but for a QAction found by object name. The action is triggered directly, with
// no widget in between.
void trigger(QWidget* window, const char* action) {
    auto* a = window->findChild<QAction*>(QLatin1String(action));
    QVERIFY2(a, action);
    a->trigger();
}

// Clicks a grid's row as the user does: on the row's first cell.
void clickRow(DataGrid* grid, int row) {
    // The scroll comes first so that visualRect gives a cell inside the viewport. For a row off
    // screen, the click would otherwise land outside the visible cells. The press goes to the
    // viewport, so the grid's own current-row handling runs.
    QTableView* view = grid->view();
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    const QRect cell = view->visualRect(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

// The frame is the window's position and size with kTitleBar added below. For example, a window
// 700 px high at (0, 0) gives a 730 px frame, which is past the 728 px area, so it fails even
// though its client area alone would fit.
void checkFits(QWidget* window) {
    const QString name = window->objectName();
    const QRect frame(window->pos(), window->size() + QSize(0, kTitleBar));
    QVERIFY2(kFreeArea.contains(frame),
             qPrintable(QStringLiteral("%1 needs %2×%3 at (%4, %5) with its title bar")
                            .arg(name)
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(frame.left())
                            .arg(frame.top())));
    // Only buttons visible to the window are checked, so buttons on hidden tabs or hidden panels
    // are skipped. A button passes only if its visible region equals its whole rect. Any part
    // clipped by a parent or a scroll area makes the two differ.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(window)) continue;
        QVERIFY2(button->visibleRegion() == QRegion(button->rect()),
                 qPrintable(QStringLiteral("%1: button %2 (%3) is cut off")
                                .arg(name, button->objectName(), button->text())));
    }
}

}  // namespace

// Every row of windowFitsTheScreen gets a fresh TestHome and main window from init; cleanup closes
// whatever is left. The other tests reuse the same setup and check the main window, its payment
// pane and the splash.
class TestWindowFit : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Built on home's data module. cleanup resets it before home, and the member order gives the
    // same destruction order.
    std::unique_ptr<TFrmMain> mainWindow;

    using Opener = std::function<void(TFrmMain&)>;
    // One row of the data-driven test. `what` names the row, `window` is the object name checkFits
    // waits for, and `open` performs the user's steps to reach that window.
    struct Opening {
        const char* what;
        QString window;
        Opener open;
    };

    // The list is rebuilt on every call. The data function stores only indices, and the test
    // function looks a row up again by its index, so the order must come out the same on every
    // call.
    static QList<Opening> openings() {
        // Gives an opener that triggers one of the main window's named commands.
        const auto command = [](const char* name) {
            return [name](TFrmMain& m) { m.command(QLatin1String(name))->trigger(); };
        };
        // Opens `outer` by its command, then clicks `button` on it.
        const auto through = [](const char* name, const char* outer, const char* button) {
            // The watcher is set before the command is triggered, because the command may open a
            // modal window and block. The click then runs from inside that modal loop. The click
            // can open a second modal, and step blocks until the test closes it. Only after that
            // is the outer window rejected, so nested windows close from the innermost outward.
            return [=](TFrmMain& m) {
                whenShown(QLatin1String(outer), [button](QWidget* w) { click(w, button); });
                m.command(QLatin1String(name))->trigger();
            };
        };
        // Opens the list window by its command, then its tool bar's 新增.
        const auto listNew = [](const char* name, const char* list) {
            // Same chain as `through`, but the list window's "tbNew" action is triggered instead
            // of a button being clicked.
            return [=](TFrmMain& m) {
                whenShown(QLatin1String(list), [](QWidget* w) { trigger(w, "tbNew"); });
                m.command(QLatin1String(name))->trigger();
            };
        };
        // The detail pane's 新增 on one of its tabs.
        const auto paneAdd = [](int tab) {
            // The tab is set before Action901 fires. The three rows that use this opener differ
            // only in the tab, and each one waits for a different editor window.
            return [tab](TFrmMain& m) {
                m.detailPanes()->setCurrentTab(tab);
                m.command(QStringLiteral("Action901"))->trigger();
            };
        };
        // The list is searched for the operator inserted in init. That row is clicked as a user
        // would click it, and btnEdit is pressed, so the editor opens on an operator whose
        // F_empFlag is 2.
        const auto operatorEditor = [](TFrmMain& m) {
            whenShown(QStringLiteral("TfrmOperGl"), [](QWidget* list) {
                auto* grid = list->findChild<DataGrid*>(QStringLiteral("dbgOper"));
                QVERIFY(grid->locate(QStringLiteral("F_Name"), QStringLiteral("王会计")));
                clickRow(grid, grid->currentRow());
                click(list, "btnEdit");
            });
            m.command(QStringLiteral("Action103"))->trigger();
        };
        return {
            {"login", QStringLiteral("TfrmOperLogin"), command("N43")},
            {"password change", QStringLiteral("TfrmModPass"), command("Action102")},
            {"operator list", QStringLiteral("TfrmOperGl"), command("Action103")},
            {"operator editor", QStringLiteral("TFrmLimitGl"), through("Action103", "TfrmOperGl", "btnNew")},
            {"rights of an operator with listed salesmen", QStringLiteral("TFrmLimitGl"), operatorEditor},
            {"salesman picker", QStringLiteral("TDLGselectEmpSTR"),
             [operatorEditor](TFrmMain& m) {
                 // Two watchers poll at the same time, each for its own window name, so the order
                 // in which they are set does not matter. This one fires once operatorEditor's
                 // chain has opened the editor.
                 whenShown(QStringLiteral("TFrmLimitGl"), [](QWidget* w) { click(w, "btnEmpName"); });
                 operatorEditor(m);
             }},
            {"code dictionary", QStringLiteral("TFrmCodeMan"), command("Action104")},
            {"grid print preview", QStringLiteral("gridPrintPreview"),
             [](TFrmMain& m) {
                 whenShown(QStringLiteral("TFrmCodeMan"), [](QWidget* w) { trigger(w, "tbPrint"); });
                 m.command(QStringLiteral("Action104"))->trigger();
             }},
            {"trainee editor", QStringLiteral("TfrmCltEdit"), command("Action201")},
            {"code picker", QStringLiteral("TDLGcodeNewXZ"),
             through("Action201", "TfrmCltEdit", "sbBKcarType")},
            {"name input", QStringLiteral("TDLGaddText"),
             [](TFrmMain& m) {
                 // A chain of three windows: the trainee editor's sbBKcarType opens the code
                 // picker, and the picker's Button1 opens the name input that the test is waiting
                 // for.
                 whenShown(QStringLiteral("TDLGcodeNewXZ"), [](QWidget* w) { click(w, "Button1"); });
                 whenShown(QStringLiteral("TfrmCltEdit"), [](QWidget* w) { click(w, "sbBKcarType"); });
                 m.command(QStringLiteral("Action201"))->trigger();
             }},
            {"picture window", QStringLiteral("TfrmImageDisp"),
             [](TFrmMain& m) {
                 // Same start as the code picker row, but here a QAction on the trainee editor is
                 // triggered.
                 whenShown(QStringLiteral("TfrmCltEdit"), [](QWidget* w) { trigger(w, "Action1"); });
                 m.command(QStringLiteral("Action201"))->trigger();
             }},
            {"staff picker", QStringLiteral("TDLGempListXz"),
             [](TFrmMain& m) {
                 // The trainee editor's cbeJLempButton is triggered as an action, not clicked as a
                 // button.
                 whenShown(QStringLiteral("TfrmCltEdit"), [](QWidget* w) { trigger(w, "cbeJLempButton"); });
                 m.command(QStringLiteral("Action201"))->trigger();
             }},
            {"vehicle picker", QStringLiteral("TDLGcarListXz"),
             [](TFrmMain& m) {
                 // Opened the same way as the staff picker, through cbeCPcodeButton.
                 whenShown(QStringLiteral("TfrmCltEdit"), [](QWidget* w) { trigger(w, "cbeCPcodeButton"); });
                 m.command(QStringLiteral("Action201"))->trigger();
             }},
            {"trainee query dialog", QStringLiteral("TDlgCltCx"),
             [](TFrmMain& m) { click(&m, "btnAdvancedSearch"); }},
            {"make-up exam editor", QStringLiteral("TfrmBKrecEdit"), paneAdd(DetailPanes::MakeUp)},
            {"payment editor", QStringLiteral("TfrmSKrecEdit"), paneAdd(DetailPanes::Payments)},
            {"reminder editor", QStringLiteral("TfrmTXrecEdit"), paneAdd(DetailPanes::Reminders)},
            {"staff list", QStringLiteral("TfrmEmpListMan"), command("Action209")},
            {"staff editor", QStringLiteral("TfrmEmpListEdit"), listNew("Action209", "TfrmEmpListMan")},
            {"vehicle list", QStringLiteral("TfrmCarListMan"), command("Action210")},
            {"vehicle editor", QStringLiteral("TfrmCarListEdit"), listNew("Action210", "TfrmCarListMan")},
            {"field chooser", QStringLiteral("TFrmDispFieldXZ"), command("Action205")},
            {"sort dialog", QStringLiteral("TfrmRowArrangeGl"), command("Action204")},
            {"due reminders", QStringLiteral("TfrmAwokeGl"), command("Action402")},
            {"exam deadline warnings", QStringLiteral("TfrmDeadlineGl"), command("Action408")},
            {"exam deadline rules", QStringLiteral("TfrmDeadlineRules"), command("Action106")},
            {"statistics chart", QStringLiteral("TfrmEMPstatCx"), command("Action401")},
            {"combined statistics", QStringLiteral("TfrmXueYuanTotalTJ"), command("Action403")},
            {"make-up exam statistics", QStringLiteral("TfrmXueYuanBKdetailTJ"), command("Action404")},
            {"statistics by subject", QStringLiteral("TfrmXueYuanDetailTJ"), command("Action405")},
            {"payment detail statistics", QStringLiteral("TfrmXueYuanSKdetailTJ"), command("Action406")},
            {"payment summary statistics", QStringLiteral("TfrmXueYuanSKtotalTJ"), command("Action407")},
            {"report preview", QStringLiteral("TfrmReportPreview"), command("Action303")},
            {"report manager", QStringLiteral("TFrmReportGl"), command("Action302")},
            {"school profile", QStringLiteral("TFrmUserInfo"), command("Action101")},
            {"custom settings", QStringLiteral("TfrmZDYset"), command("Action105")},
            {"contact export", QStringLiteral("TfrmExportEmail"), command("Action305")},
            {"identity number export", QStringLiteral("TfrmExportEmail"), command("Action306")},
            {"about box", QStringLiteral("TfrmAboutInfo"), command("miAbout")},
            {"data clearing", QStringLiteral("TFrmDataClear"), command("Action502")},
            {"backup and restore", QStringLiteral("TFrmDataBack"), command("Action503")},
            {"folder dialog", QStringLiteral("TDlgSelectPath"),
             through("Action503", "TFrmDataBack", "btnSelectPath")},
            {"Excel import", QStringLiteral("TfrmExcelImport"), command("Action501")},
            {"bulk change of the import preview", QStringLiteral("TDLGeditCurList"),
             [](TFrmMain& m) {
                 // The sample path shown in edtSample is typed into the file name field, and three
                 // clicks on btnNext bring up the preview grid.
                 whenShown(QStringLiteral("TfrmExcelImport"), [](QWidget* w) {
                     auto* file = w->findChild<QLineEdit*>(QStringLiteral("edtFileName"));
                     QTest::keyClicks(file, w->findChild<QLineEdit*>(QStringLiteral("edtSample"))->text());
                     for (int step = 0; step < 3; ++step) click(w, "btnNext");
                     auto* preview = w->findChild<QTableView*>(QStringLiteral("gridPreview"));
                     QHeaderView* rows = preview->verticalHeader();
                     // Clicking the middle of the first vertical header section selects the
                     // preview's first row.
                     QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                                       QPoint(rows->width() / 2, rows->sectionSize(0) / 2));
                     // The right press and release on column 3 of that row come before
                     // actBulkChange is triggered, matching the user's steps.
                     const QPoint cell = preview->visualRect(preview->model()->index(0, 3)).center();
                     QTest::mousePress(preview->viewport(), Qt::RightButton, {}, cell);
                     QTest::mouseRelease(preview->viewport(), Qt::RightButton, {}, cell);
                     trigger(w, "actBulkChange");
                 });
                 m.command(QStringLiteral("Action501"))->trigger();
             }},
            {"database choice with a long failure", QStringLiteral("DatabaseChoiceDialog"),
             [](TFrmMain& m) {
                 // Built directly rather than through a command. The failure text is repeated four
                 // times to test that a long message does not widen or heighten the dialog past
                 // the area.
                 DatabaseChoiceDialog choice(
                     QStringLiteral("连接网络数据库"), QDir::tempPath(),
                     QStringLiteral("SQLite数据库 (*.db)"),
                     QStringLiteral("postgresql://office@school-server:5432/school"),
                     QStringLiteral("connection to server at \"school-server\" (10.0.0.5), "
                                    "port 5432 failed: timeout expired. ")
                         .repeated(4),
                     &m);
                 // Blocks until the test's watcher has checked the dialog and rejected it.
                 choice.exec();
             }},
            {"report designer", QStringLiteral("TfrmReportDesign"),
             [](TFrmMain& m) {
                 // The report manager must already be visible when trigger returns, or
                 // visibleWindow finds nothing and QVERIFY ends the opener. btnDesign then opens
                 // the designer for the test's watcher.
                 m.command(QStringLiteral("Action302"))->trigger();
                 QWidget* manager = visibleWindow(QStringLiteral("TFrmReportGl"));
                 QVERIFY(manager);
                 click(manager, "btnDesign");
             }},
        };
    }

private Q_SLOTS:
    // Runs once, before any QApplication-wide setup is needed by the rows.
    void initTestCase() { setUpApplication(*qApp); }

    void init() {
        // If the home fails to build, ok() is false and the test stops before any window is made.
        home = std::make_unique<TestHome>(40);
        QVERIFY(home->ok());
        // An operator who sees the trainees of listed salesmen: the editor then shows its salesman row.
        QVERIFY(
            home->dm().RunSQL("insert into OperList (F_Name, F_PassWord, F_empFlag, F_empName) values "
                              "('王会计', '', 2, '''宋娟''')"));
        // The current operator is set before the main window is constructed and SetLimits runs.
        OperatorValues op;
        op.name = QStringLiteral("admin");
        op.customSettings = QStringList(15);
        setCurrentOperator(op);
        mainWindow = std::make_unique<TFrmMain>(home->dm());
        mainWindow->SetLimits();
        DispFormPos(mainWindow.get(), 2);
        mainWindow->show();
        // Waiting for exposure settles the main window's geometry before any check reads its
        // position.
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
    }

    // Any window a row left open is closed first.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != mainWindow.get() && w->isVisible()) w->close();
        // A Yes answer is queued so that a question shown while the main window closes is answered
        // instead of blocking. The main window is then destroyed before the home it reads from.
        ScriptedMessageService::Scope messages;
        messages->answers.enqueue(MessageService::Yes);
        mainWindow->close();
        mainWindow.reset();
        home.reset();
    }

    void windowFitsTheScreen_data() {
        QTest::addColumn<int>("row");
        const QList<Opening> all = openings();
        // Row names come from `what`; each row carries only its index into openings().
        for (int i = 0; i < all.size(); ++i) QTest::newRow(all[i].what) << i;
    }
    void windowFitsTheScreen() {
        QFETCH(int, row);
        // The scope records every message box shown while the window opens. Any message at all
        // fails the row, and the last message is printed.
        ScriptedMessageService::Scope messages;
        const Opening opening = openings()[row];
        bool checked = false;
        // The watcher is set before open runs, since open may block inside a modal window.
        // `checked` is set before checkFits, so a window that does not fit still ends the wait
        // below; the failure checkFits records fails the row.
        whenShown(opening.window, [&checked](QWidget* w) {
            checked = true;
            checkFits(w);
        });
        opening.open(*mainWindow);
        // Spins the event loop for up to 10 s, which is longer than whenShown's own roughly
        // five-second search.
        QTRY_VERIFY_WITH_TIMEOUT(checked, 10000);
        QVERIFY2(messages->messages.isEmpty(), qPrintable(messages->last()));
    }

    // Checks the main window at the position init gave it through DispFormPos.
    void mainWindowFitsTheScreen() { checkFits(mainWindow.get()); }

    // The payments pane at the main window's first layout: a payment row and its sum under it.
    void paymentSumsShowUnderTheirPane() {
        DataGrid* trainees = mainWindow->traineeGrid();
        // Walks the trainee rows until one has at least one t_SKrec row, counted per row by
        // F_mainID. If none has any, the QVERIFY after the loop fails.
        int row = 0;
        while (row < trainees->rowCount() &&
               home->dm().QueryInt(QStringLiteral("select count(*) from t_SKrec where F_mainID = ?"),
                                   {trainees->value(row, QStringLiteral("F_mainID"))}) == 0)
            ++row;
        QVERIFY(row < trainees->rowCount());
        clickRow(trainees, row);
        DetailPanes* panes = mainWindow->detailPanes();
        QTabBar* tabs = panes->findChild<QTabWidget*>(QStringLiteral("pcDetail"))->tabBar();
        // The tab is clicked at its rect's centre, as a user would, and the pane is then asked
        // which tab is current.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(DetailPanes::Payments).center());
        QCOMPARE(panes->currentTab(), int(DetailPanes::Payments));
        DataGrid* grid = panes->grid(DetailPanes::Payments);
        QVERIFY(grid->rowCount() > 0);
        QTableView* view = grid->view();
        // The pane's viewport must hold at least one whole row. The footer must be visible, at
        // least one text line high, wholly unclipped, and show a non-empty text in column 2.
        QVERIFY(view->viewport()->height() >= view->rowHeight(0));
        auto* footer = grid->findChild<QWidget*>(QStringLiteral("gridFooter"));
        QVERIFY(footer->isVisible());
        QVERIFY(footer->height() >= footer->fontMetrics().height());
        QCOMPARE(footer->visibleRegion(), QRegion(footer->rect()));
        QVERIFY(!grid->footerText(2).isEmpty());
    }

    void splashFitsTheScreen() {
        // Shown on its own, without the main window, and checked the same way.
        TfrmSplash splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        checkFits(&splash);
    }
};

int main(int argc, char* argv[]) {
    // The offscreen screen stands for the desktop's free area, so windows that
    // size themselves from the screen do so as they would on the office's PC.
    QTemporaryDir dir;
    // Writes a config for the offscreen platform with one screen the size of kFreeArea, at 96 DPI
    // and a device pixel ratio of 1. If the file cannot be opened or written, main returns 1.
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(
            QStringLiteral(R"({"screens": [{"name": "office", "x": 0, "y": 0, "width": %1, "height": %2,
                                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                .arg(kFreeArea.width())
                .arg(kFreeArea.height())
                .toUtf8()) < 0)
        return 1;
    // Closing flushes the file before the platform plugin reads it. The temporary directory lives
    // until main returns, so the file still exists while the application runs.
    file.close();
    // Must be set before QApplication is constructed, because that is when the platform plugin is
    // loaded. encodeName gives the path in the local file name encoding.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestWindowFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowfit.moc"
