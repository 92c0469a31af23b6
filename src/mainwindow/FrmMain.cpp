/*
 * Builds the program's main window and routes every user action through named commands. The
 * constructor creates each command as a QAction from the command table, plus a few fixed ones, and
 * keeps them in commands_ by objectName. Menus, the tool bar and the trainee grid's pop-up menu
 * then reuse those same actions. Trainee queries start at the search bar or the navigation panel,
 * go through runTraineeQuery and openTrainees, and are remembered in statement_; a change of
 * current row feeds the detail panes. After each login, SetLimits shows only the permitted
 * commands, and showEvent loads layouts and runs the registered start-up steps once.
 */
#include "FrmMain.h"

#include <QAction>
#include <QDesktopServices>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSplitter>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Backup.h"
#include "BusyWork.h"
#include "CommandTable.h"
#include "CurrentOperator.h"
#include "Connection.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "DetailPanes.h"
#include "FrmRowArrangeGl.h"
#include "GridExport.h"
#include "GridLayout.h"
#include "GridSource.h"
#include "Helpers.h"
#include "MessageService.h"
#include "MakerLabel.h"
#include "NavigationPanel.h"
#include "SearchBar.h"
#include "SubsystemCommands.h"
#include "TableColumns.h"
#include "TraineeScope.h"

namespace {

// The trainee grid's design columns, used until a stored layout replaces them.
GridColumns traineeDesignColumns() {
    // Each row pairs a database field with its design caption. The eleven custom fields at the end
    // have empty captions here; applyCustomTitles gives them theirs.
    static const char* const columns[][2] = {
        {"F_code", "档案编号"},     {"F_name", "姓名"},         {"F_SFZcode", "身份证号"}, {"F_BMdate", "报名时间"},
        {"F_JTaddress", "家庭住址"}, {"F_BKcarType", "报考车型"}, {"F_Sex", "性别"},         {"F_ZKZdate", "准考证时间"},
        {"F_LXphone", "联系方式"},   {"F_JLemp", "教练员"},       {"F_CPcode", "车牌号码"},  {"F_SKdate", "收款日期"},
        {"F_SKprice", "收款金额"},   {"F_TKdate", "退款日期"},    {"F_TKprice", "退款金额"}, {"F_memo1", "备注"},
        {"F_kemu1", "科目一"},       {"F_km1date", "科目一日期"}, {"F_zk1", "桩考"},         {"F_zkdate", "桩考日期"},
        {"F_7x3", "七选三"},         {"F_7x3date", "日期"},       {"F_kemu3", "科目三"},     {"F_km3date", "科目三日期"},
        {"F_ZF1", ""}, {"F_ZF2", ""}, {"F_ZF3", ""}, {"F_ZF4", ""}, {"F_ZF5", ""}, {"F_SZ1", ""}, {"F_SZ2", ""},
        {"F_SZ3", ""}, {"F_RQ1", ""}, {"F_RQ2", ""}, {"F_RQ3", ""}};
    GridColumns out;
    // The columns come out in table order, one GridColumn per row.
    for (const auto& c : columns) out.append(GridColumn::forField(QLatin1String(c[0]), QString::fromUtf8(c[1]), 80));
    return out;
}

// Custom item columns take the school's own captions: zf1..zf5 settings 1-5,
// sz1..sz3 settings 6-8, rq1..rq3 settings 9-11.
void applyCustomTitles(DataGrid* grid) {
    // A key's position in this array is the index into customSettings: "zf1" is index 0 and "rq3"
    // is index 10.
    static const char* const keys[] = {"zf1", "zf2", "zf3", "zf4", "zf5", "sz1", "sz2", "sz3", "rq1", "rq2", "rq3"};
    GridColumns columns = grid->columns();
    // Matching is a case-insensitive substring test. For example, F_ZF1 lowers to "f_zf1", which
    // contains "zf1", so it takes customSettings.value(0).
    for (GridColumn& c : columns)
        for (int i = 0; i < 11; ++i)
            if (c.fieldName.toLower().contains(QLatin1String(keys[i])))
                c.caption = currentOperator().customSettings.value(i);
    // The loop edits a copy of the columns, so the whole list must be written back for the
    // captions to take effect.
    grid->setColumns(columns);
}

}  // namespace

// The order of these calls matters. createCommands must fill commands_ before menus, tool bar and
// centre look actions up through command(). connectCommands comes last because it uses toolBar_,
// navigation_ and trainees_.
TFrmMain::TFrmMain(TdmData& dm, QWidget* parent) : QMainWindow(parent), dm_(dm), registered_(subsystemCommands()) {
    setObjectName(QStringLiteral("TFrmMain"));
    setWindowTitle(programTitle() + versionText());
    createCommands();
    createMenus();
    createToolBar();
    createCentre();
    createStatusBar();
    connectCommands();
    // The window sees keys before its controls, as the office is used to.
    qApp->installEventFilter(this);
}

// The filter was installed on the application, so it is removed here; otherwise later key events
// would reach a destroyed window.
TFrmMain::~TFrmMain() { qApp->removeEventFilter(this); }

void TFrmMain::createCommands() {
    for (const CommandInfo& c : commandTable()) {
        // When the table gives no menu text, the caption is used instead. The caption always
        // becomes the tooltip.
        auto* action = new QAction(c.menuText.isEmpty() ? c.caption : c.menuText, this);
        action->setObjectName(c.name);
        action->setToolTip(c.caption);
        action->setProperty("category", c.category);
        if (!c.buttonText.isEmpty()) action->setIconText(c.buttonText);
        // QHash::insert replaces an entry with the same key, so a later action of the same name
        // takes over the lookup.
        commands_.insert(c.name, action);
    }
    // Registers a command that is not in the command table. The window owns it, and it is found by
    // name like all the others.
    const auto plain = [this](const char* name, const char* caption) {
        auto* action = new QAction(QString::fromUtf8(caption), this);
        action->setObjectName(QLatin1String(name));
        commands_.insert(action->objectName(), action);
        return action;
    };
    plain("N43", "重新登录");
    plain("miExit", "退出系统");
    // The view toggles start ticked.
    for (QAction* toggle : {plain("miToolBar", "工具栏"), plain("miNavTree", "导航树"), plain("miStatusBar", "状态栏")}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
    plain("miCalculator", "计算器");
    plain("miNotepad", "笔记本");
    plain("miReadme", "自述文件");
    plain("miAbout", "关于我们");
    plain("ToolButton1", "重新登录");
    plain("tbClose", "关闭");

    const struct {
        const char* name;
        QStyle::StandardPixmap icon;
    } icons[] = {{"ToolButton1", QStyle::SP_BrowserReload},     {"Action402", QStyle::SP_MessageBoxInformation},
                 {"Action209", QStyle::SP_DirHomeIcon},         {"Action210", QStyle::SP_DriveHDIcon},
                 {"Action208", QStyle::SP_FileDialogListView},  {"Action211", QStyle::SP_DialogSaveButton},
                 {"Action201", QStyle::SP_FileIcon},            {"Action207", QStyle::SP_FileLinkIcon},
                 {"Action202", QStyle::SP_FileDialogDetailedView}, {"Action203", QStyle::SP_TrashIcon},
                 {"Action204", QStyle::SP_ArrowDown},           {"tbClose", QStyle::SP_DialogCloseButton}};
    // command() returns nullptr for an unknown name, so every name in this icon table must already
    // have been created above.
    for (const auto& i : icons) command(QLatin1String(i.name))->setIcon(style()->standardIcon(i.icon));
}

// Menus drop separators that would stand side by side; a tool bar does not, so
// a separator shows only between two groups that each keep a visible command.
void TFrmMain::showSeparatorsBetweenGroups(QWidget* target) {
    // pending holds the last separator seen after a visible command; it waits for the next visible
    // command before it is shown. Trace: A visible, sep1, B hidden, sep2, C visible. Here sep1
    // becomes pending, then sep2 replaces it, and C shows sep2 only. Separators before the first
    // visible command or after the last one stay hidden.
    QAction* pending = nullptr;
    bool commandBefore = false;
    for (QAction* action : target->actions()) {
        if (action->isSeparator()) {
            action->setVisible(false);
            if (commandBefore) pending = action;
            continue;
        }
        if (!action->isVisible()) continue;
        if (pending) pending->setVisible(true);
        pending = nullptr;
        commandBefore = true;
    }
}

// Every entry other than "-" must name a command that already exists in commands_.
void TFrmMain::addCommands(QWidget* target, const QStringList& entries) const {
    for (const QString& entry : entries) {
        if (entry == QLatin1String("-")) {
            // The separator is parented to the target, so it is deleted together with that menu or
            // bar.
            auto* separator = new QAction(target);
            separator->setSeparator(true);
            target->addAction(separator);
        } else {
            target->addAction(command(entry));
        }
    }
}

void TFrmMain::createMenus() {
    for (const MenuInfo& m : menuTable()) {
        QMenu* menu = menuBar()->addMenu(m.title);
        menu->setObjectName(m.name);
        // The menu's action carries the name too; SetLimits hides the whole menu through
        // menuAction.
        menu->menuAction()->setObjectName(m.name);
        addCommands(menu, m.entries);
        menus_.insert(m.name, menu);
    }
}

void TFrmMain::createToolBar() {
    toolBar_ = addToolBar(QStringLiteral("工具栏"));
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar_->setIconSize(QSize(32, 32));
    toolBar_->setMovable(false);
    // The groups are split by "-". Which of these separators actually show is decided later by
    // SetLimits through showSeparatorsBetweenGroups.
    addCommands(toolBar_, {"ToolButton1", "Action402", "-", "Action209", "Action210", "Action208", "Action211", "-",
                           "Action201", "Action207", "Action202", "Action203", "Action204", "-", "tbClose"});
}

void TFrmMain::createCentre() {
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(2, 2, 2, 2);
    search_ = new SearchBar(centre);
    column->addWidget(search_);

    // The upper pane of the vertical splitter holds the navigation panel beside the trainee list.
    // The detail panes go below it.
    auto* upDown = new QSplitter(Qt::Vertical, centre);
    upDown->setObjectName(QStringLiteral("splitDetail"));
    auto* leftRight = new QSplitter(Qt::Horizontal, upDown);
    leftRight->setObjectName(QStringLiteral("splitNav"));
    navigation_ = new NavigationPanel(dm_, leftRight);
    auto* listArea = new QWidget(leftRight);
    auto* listColumn = new QVBoxLayout(listArea);
    listColumn->setContentsMargins(0, 0, 0, 0);
    trainees_ = new DataGrid(listArea);
    trainees_->setObjectName(QStringLiteral("DBGridEh1"));
    trainees_->setColumns(traineeDesignColumns());
    trainees_->setTitleSortEnabled(true);
    // Deleting a search text brings back a list shown a moment ago: keep the last few.
    trainees_->setResultCache(3);
    // A school's whole history runs to a million trainees: the first screen shows at once.
    trainees_->setProgressiveLoading(true);
    // The rule returns true for rows whose F_useFlag is non-zero.
    trainees_->setRowRule([](const ResultModel::RowValues& row) { return row.value(QStringLiteral("F_useFlag")).toInt() != 0; });
    trainees_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The first callback reads the whole list again with the statement last shown. The second
    // re-reads one saved row and reports false when it cannot, leaving the total untouched.
    traineeCursor_ = std::make_unique<GridCursor>(
        trainees_,
        [this] {
            openTrainees(statement_);
            showCustomerTotal();
        },
        [this](const QString& column, const QVariant& value) {
            if (!refreshTrainee(column, value)) return false;
            showCustomerTotal();
            return true;
        });
    listColumn->addWidget(trainees_, 1);
    count_ = new QLabel(QStringLiteral("学员总数：0 条"), listArea);
    count_->setObjectName(QStringLiteral("lblCount"));
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    listColumn->addWidget(count_);
    // Stretch factor 1 on index 1 sends extra width to the list rather than to the navigation
    // panel.
    leftRight->setStretchFactor(1, 1);
    leftRight->setSizes({200, 900});
    panes_ = new DetailPanes(*this, upDown);
    upDown->setStretchFactor(0, 3);
    // With stretch 3 above and 1 below, the list area takes three quarters of any extra height.
    upDown->setStretchFactor(1, 1);
    column->addWidget(upDown, 1);
    setCentralWidget(centre);

    // The pop-up menu shares the window's actions, so whatever SetLimits hides disappears here as
    // well.
    auto* gridMenu = new QMenu(this);
    addCommands(gridMenu, {"Action201", "Action207", "Action202", "Action203", "-", "Action208", "Action209",
                           "Action210", "-", "Action204", "Action205", "Action206"});
    connect(trainees_, &QWidget::customContextMenuRequested, this,
            [this, gridMenu](const QPoint& at) { gridMenu->popup(trainees_->mapToGlobal(at)); });
    connect(trainees_, &DataGrid::loadFinished, this, &TFrmMain::updateCount);
    connect(trainees_, &DataGrid::rowDoubleClicked, this, [this] { runIfVisible(QStringLiteral("Action202")); });
    connect(trainees_, &DataGrid::currentRowChanged, this, [this](int row) {
        // A row of -1 means no current row, so 0 is passed, which empties the panes. While an
        // advanced search is active, make-up exams are ordered by exam date.
        panes_->showTrainee(row < 0 ? 0 : trainees_->value(QStringLiteral("F_mainID")).toLongLong(), advancedActive_);
    });
    connect(search_, &SearchBar::queryRequested, this, &TFrmMain::runTraineeQuery);
    connect(search_, &SearchBar::advancedClicked, this, &TFrmMain::advancedClicked);
    // The small button beside the search bar flips the navigation list as 视图 / 导航树 does, tick and all.
    connect(search_->navigationButton(), &QToolButton::clicked, command(QStringLiteral("miNavTree")), &QAction::trigger);
    connect(navigation_, &NavigationPanel::queryRequested, this, &TFrmMain::runTraineeQuery);
}

void TFrmMain::createStatusBar() {
    const QStringList texts = {QStringLiteral(" 当前用户"), QStringLiteral(" "), QStringLiteral(" 当前日期时间"),
                               QStringLiteral(" "), makerLabel()};
    // Panels 0 to 3 sit on the left and panel 4 is permanent on the right. Panel 1 later shows the
    // operator, panel 2 the customer total and panel 3 the clock.
    for (int i = 0; i < 5; ++i) {
        statusPanels_[i] = new QLabel(texts[i], this);
        statusPanels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusPanels_[i]->setFrameShape(QFrame::Panel);
        statusPanels_[i]->setFrameShadow(QFrame::Sunken);
        if (i < 4)
            statusBar()->addWidget(statusPanels_[i]);
        else
            statusBar()->addPermanentWidget(statusPanels_[i]);
    }
    statusPanels_[4]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* clock = new QTimer(this);
    clock->setObjectName(QStringLiteral("Timer1"));
    connect(clock, &QTimer::timeout, this, [this] {
        statusPanels_[3]->setText(u' ' + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    });
    // The first tick comes a second after start, so showEvent fills the clock panel at once.
    clock->start(1000);
}

void TFrmMain::connectCommands() {
    // Each connection uses this window as its context, so it ends when the window is destroyed.
    const auto on = [this](const char* name, auto slot) { connect(command(QLatin1String(name)), &QAction::triggered, this, slot); };
    on("N43", &TFrmMain::relogin);
    on("ToolButton1", &TFrmMain::relogin);
    on("miExit", &QWidget::close);
    on("tbClose", &QWidget::close);
    for (const QString& name : registered_.commands())
        connect(command(name), &QAction::triggered, this, [this, name] { registered_.handler(name)(commandContext()); });
    on("Action203", &TFrmMain::deleteTrainee);
    on("Action204", [this] { TfrmRowArrangeGl::sortGrid(trainees_); });
    on("Action205", [this] { ChooseGridFields(trainees_); });
    on("Action206", &TFrmMain::saveTraineeLayout);
    on("Action301", [this] { ExportGridToExcel(trainees_, QStringLiteral("学员档案记录列表")); });
    on("Action504", &TFrmMain::compactDatabase);
    on("Action505", &TFrmMain::chooseDatabaseFolder);
    // The view toggles receive the checked state as their bool argument.
    on("miToolBar", [this](bool on) { toolBar_->setVisible(on); });
    // The tool bar's own pop-up menu hides it too; the 视图 tick follows.
    connect(toolBar_, &QToolBar::visibilityChanged, command(QStringLiteral("miToolBar")), &QAction::setChecked);
    on("miStatusBar", [this](bool on) { statusBar()->setVisible(on); });
    on("miNavTree", [this](bool on) { navigation_->setVisible(on); });
    on("miCalculator", [this] {
        // startTool tries each program in turn and reports the message only when none of them
        // starts.
        startTool({QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                   QStringLiteral("mate-calc"), QStringLiteral("xcalc")},
                  QStringLiteral("没有找到计算器程序，请先安装一个计算器。"));
    });
    on("miNotepad", [this] {
        startTool({QStringLiteral("gedit"), QStringLiteral("gnome-text-editor"), QStringLiteral("kate"),
                   QStringLiteral("mousepad"), QStringLiteral("pluma"), QStringLiteral("xed"),
                   QStringLiteral("featherpad"), QStringLiteral("leafpad")},
                  QStringLiteral("没有找到文本编辑程序，请先安装一个文本编辑器。"));
    });
    on("miReadme", &TFrmMain::openReadme);
}

bool TFrmMain::login(TfrmOperLogin::Mode mode) {
    // exec blocks until the dialog closes. The dialog is destroyed at the end of this method, so
    // the reference to terminated is written only during this call.
    TfrmOperLogin window(dm_, mode, this);
    bool terminated = false;
    // SetLimits runs on every successful login, so the commands follow whichever operator is now
    // logged in.
    connect(&window, &TfrmOperLogin::loggedIn, this, &TFrmMain::SetLimits);
    connect(&window, &TfrmOperLogin::terminateRequested, this, [&terminated] { terminated = true; });
    const bool loggedIn = window.exec() == QDialog::Accepted;
    // Returns true only when the dialog was accepted and no terminate request arrived.
    return loggedIn && !terminated;
}

void TFrmMain::relogin() {
    login(TfrmOperLogin::ReLogin);
    // The query runs again whatever login returned, because the list's scope depends on the
    // current operator.
    runTraineeQuery();
}

void TFrmMain::SetLimits() {
    // commandVisibility receives the admin flag and a test of each permission code; every command
    // it lists is then shown or hidden.
    const QHash<QString, bool> visible =
        commandVisibility(currentOperator().isAdmin(), [this](const QString& code) { return dm_.HasLimit(code); });
    for (auto it = visible.begin(); it != visible.end(); ++it) command(it.key())->setVisible(it.value());
    for (const MenuInfo& m : menuTable()) menus_.value(m.name)->menuAction()->setVisible(menuVisible(m, visible));
    // Hiding commands changes which tool bar groups still have visible commands, so the separators
    // are computed again.
    showSeparatorsBetweenGroups(toolBar_);
}

void TFrmMain::runTraineeQuery() {
    // A plain query ends advanced mode first and releases the held advanced button.
    if (advancedActive_) {
        advancedActive_ = false;
        search_->releaseAdvanced();
    }
    TraineeFilter filter;
    filter.searchField = search_->searchField();
    filter.searchText = search_->searchText();
    filter.includeFinished = search_->includeFinished();
    filter.paymentState = navigation_->paymentState();
    filter.navigationType = navigation_->type();
    filter.navigationValue = navigation_->value();
    const SqlStatement scope = traineeScopeCondition(currentOperator());
    // Narrowing applies only when the previous plain query had the same scope SQL and parameters,
    // and TraineeQuery::narrows judges the new filter to cover a subset of the last one. In that
    // case the rows already listed are filtered by the search column instead of being read again.
    const bool narrows = lastQuery_ && lastQuery_->second.sql == scope.sql &&
                         lastQuery_->second.params == scope.params && TraineeQuery::narrows(lastQuery_->first, filter);
    // Each plain query is remembered, whether or not it narrowed, so it becomes the base for the
    // next comparison.
    lastQuery_.emplace(filter, scope);
    openTrainees(TraineeQuery::build(TableColumns::selectList(dm_.database(), QStringLiteral("T_employee")), filter,
                                     scope),
                 narrows ? TraineeQuery::searchFieldColumn(filter.searchField) : QString(),
                 filter.searchText.trimmed());
}

void TFrmMain::openTrainees(const SqlStatement& statement, const QString& narrowColumn, const QString& narrowText) {
    statement_ = statement;
    const bool opened = narrowColumn.isEmpty()
                            ? trainees_->open(dm_, statement.sql, statement.params)
                            : trainees_->openNarrowed(dm_, statement.sql, statement.params, narrowColumn, narrowText);
    // When the list fails to open, the panes are emptied so they do not keep showing records of a
    // trainee who is no longer listed.
    if (!opened) panes_->showTrainee(0);
    updateCount();
}

bool TFrmMain::refreshTrainee(const QString& column, const QVariant& value) {
    // A file number must match exactly one trainee. Zero matches or duplicates return false, as
    // does any column other than F_code or F_ID.
    if (value.isNull()) return false;
    // The editors name the saved trainee by its key or by its file number, which the editor keeps unique.
    QVariant id = value;
    if (column.compare(QStringLiteral("F_code"), Qt::CaseInsensitive) == 0) {
        QSqlQuery q(dm_.database());
        if (!execQuiet(q, {QStringLiteral("select min(F_ID), count(*) from T_employee where F_code = ?"), {value}}) ||
            !q.next() || q.value(1).toInt() != 1)
            return false;
        id = q.value(0);
    } else if (column.compare(QStringLiteral("F_ID"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    // The list statement is wrapped as a subquery, so the row comes back only if it still matches
    // the list's filter. Its parameters come first and the id is appended last, matching the order
    // of the placeholders. For example, params {"%a%"} become {"%a%", 42}.
    const QString one = QStringLiteral("select * from (%1) as listed where F_ID = ?").arg(statement_.sql);
    if (!trainees_->refreshRecord(dm_, one, statement_.params + QVariantList{id.toLongLong()}, QStringLiteral("F_ID"),
                                  id.toLongLong(), QStringLiteral("F_code")))
        return false;
    updateCount();
    return true;
}

// After an editor's save the status bar tells the number of listed trainees, once they are all in.
void TFrmMain::showCustomerTotal() {
    // rowCount counts only the rows loaded so far. While loading, the total waits for
    // loadFinished, and the single-shot connection removes itself after it fires once.
    const auto show = [this] { statusPanels_[2]->setText(QStringLiteral("客户总数：%1").arg(trainees_->rowCount())); };
    if (trainees_->isLoading())
        connect(trainees_, &DataGrid::loadFinished, this, show, Qt::SingleShotConnection);
    else
        show();
}

void TFrmMain::updateCount() {
    // Rows still arriving are not yet the whole list; the count follows when they are in.
    count_->setText(trainees_->isLoading() ? QStringLiteral("学员总数：正在统计…")
                                           : QStringLiteral("学员总数：%1个").arg(trainees_->rowCount()));
}

void TFrmMain::advancedClicked(bool pressed) {
    const CommandRegistry::AdvancedSearch& dialog = registered_.advancedSearch();
    // Releasing the button, or having no advanced search registered, ends here. Releasing while
    // advanced mode is active brings back the plain list.
    if (!pressed || !dialog) {
        search_->releaseAdvanced();
        if (!pressed && advancedActive_) runTraineeQuery();
        return;
    }
    const std::optional<SqlStatement> chosen = dialog(commandContext());
    if (!chosen) {
        search_->releaseAdvanced();
        return;
    }
    search_->holdAdvanced();
    advancedActive_ = true;
    // Clearing lastQuery_ keeps the next plain query from narrowing the rows of the advanced
    // search.
    lastQuery_.reset();
    // "order by" is appended with no space before it, so the chosen SQL must end with whitespace.
    openTrainees({chosen->sql + QStringLiteral("order by F_code"), chosen->params});
}


void TFrmMain::focusTraineeGrid() { trainees_->view()->setFocus(); }

// toLongLong yields 0 when there is no current value.
qint64 TFrmMain::currentTraineeId() { return traineeCursor_->value(QStringLiteral("F_ID")).toLongLong(); }

ReportSource TFrmMain::listedTrainees() {
    // Loading is forced to finish so a report gets every listed row, not just the first screen.
    trainees_->finishLoading();
    return gridSource(*trainees_, QStringLiteral("frxMain"));
}

bool TFrmMain::locateTrainee(const QString& column, const QVariant& value) { return trainees_->locate(column, value); }

// Hidden commands are the ones the operator may not use. Refusing them here makes double-clicks
// and shortcuts obey the same permissions.
bool TFrmMain::runIfVisible(const QString& name) {
    QAction* action = command(name);
    if (!action || !action->isVisible()) return false;
    action->trigger();
    return true;
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled, and only while this window is active and the target widget
    // belongs to it; everything else goes to the base filter.
    if (event->type() != QEvent::KeyPress || !isActiveWindow()) return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must equal Control alone, so Ctrl+Shift+A passes through. A matched key is
    // consumed even when its command is hidden.
    if (key->modifiers() == Qt::ControlModifier) {
        static const QHash<int, QString> keys = {{Qt::Key_A, QStringLiteral("Action201")},
                                                 {Qt::Key_E, QStringLiteral("Action202")},
                                                 {Qt::Key_S, QStringLiteral("Action203")}};
        if (keys.contains(key->key())) {
            runIfVisible(keys.value(key->key()));
            return true;
        }
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        // Escape goes through close(), so closeEvent still asks before the window closes.
        close();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}


void TFrmMain::deleteTrainee() {
    if (trainees_->currentRow() < 0) return;
    const QString question = QStringLiteral("删除当前学员档案记录，将删除当前记录所有相关内容，\n真的要删除当前学员为 ") +
                             trainees_->value(QStringLiteral("F_name")).toString() + QStringLiteral(" 的档案记录吗？");
    // A reply of 2 from ShowMess leaves the record untouched.
    if (ShowMess(question, 1) == 2) return;
    // Deletion goes by F_mainID. On success the query runs again to drop the deleted row.
    if (TraineeQuery::deleteTrainee(dm_, trainees_->value(QStringLiteral("F_mainID")).toLongLong()))
        runTraineeQuery();
    else
        ShowMess(QStringLiteral("操作失败，请检查连接..."), 3);
}

void TFrmMain::saveTraineeLayout() {
    if (ShowMess(QStringLiteral("真的要保存当前网格设置吗？"), 1) == 1)
        SaveGridLayout(dm_, trainees_, QStringLiteral("DovOrerMain"));
}

void TFrmMain::chooseDatabaseFolder() {
    // The new place takes effect at the next start.
    if (const std::optional<DatabaseLocation> chosen = chooseDatabaseLocation(dm_))
        storeDatabaseLocation(dm_.config(), *chosen);
}

void TFrmMain::compactDatabase() {
    // The address is taken before the connection closes, because the worker needs it to reach the
    // file. The list and panes are closed first since they read through that connection.
    const DatabaseAddress address = dm_.address();
    trainees_->close();
    panes_->showTrainee(0);
    dm_.close();
    // The shared connection stays closed while the worker has the file to itself.
    if (runBusy(this, QStringLiteral("正在压缩数据库，请稍候..."), [address] { return CompactDatabase(address); }))
        ShowMess(QStringLiteral("压缩数据库成功！"), 0);
    else
        ShowMess(QStringLiteral("压缩数据库失败！"), 3);
    // The connection and the list are restored whether or not compacting succeeded.
    dm_.open();
    openTrainees(statement_);
}

void TFrmMain::startTool(const QStringList& programs, const QString& missing) {
    for (const QString& program : programs) {
        // findExecutable searches PATH. A program that is found but fails to start lets the next
        // one be tried.
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty() && QProcess::startDetached(path, {})) return;
    }
    ShowMess(missing, 0);
}

void TFrmMain::openReadme() {
    const QString path = dm_.home().filePath(QStringLiteral("readme.txt"));
    if (!QFileInfo::exists(path)) {
        ShowMess(QStringLiteral("找不到自述文件：") + path, 2);
        return;
    }
    // The readme opens with the desktop's default handler for the file.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TFrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // shownOnce_ makes a hide and show of the window skip the reloading and the start-up steps.
    if (shownOnce_) return;
    shownOnce_ = true;
    statusPanels_[1]->setText(u' ' + currentOperator().name);
    statusPanels_[3]->setText(u' ' + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // The backup mode defaults to 0 when the config has no entry for it.
    backupMode_ = dm_.config().readInt(QStringLiteral("config"), QStringLiteral("ibak"), 0);
    // The stored layout loads before applyCustomTitles, so the school's custom captions override
    // any captions saved in the layout.
    LoadGridLayout(dm_, trainees_, QStringLiteral("DovOrerMain"));
    panes_->loadLayouts();
    applyCustomTitles(trainees_);
    panes_->setCurrentTab(0);
    navigation_->fill();
    // Start-up steps run last, after layouts, titles and the navigation list are ready.
    for (const CommandRegistry::Handler& step : registered_.atStart()) step(commandContext());
}

void TFrmMain::endProgram() {
    // ending_ lets closeEvent skip both the confirmation and the backup offer.
    ending_ = true;
    // After the window that asked has closed, so its own event loop ends first.
    QTimer::singleShot(0, this, &QWidget::close);
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    const QString question = QStringLiteral("真的要退出“") + programTitle() + QStringLiteral("”软件吗？");
    // Any reply other than Yes cancels closing.
    if (ShowMess(question, MessageService::Question) != MessageService::Yes) {
        event->ignore();
        return;
    }
    // The backup is offered with the stored mode and today's date, before the window accepts
    // closing.
    Backup::offerBackupAtClose(dm_, backupMode_, QDate::currentDate());
    event->accept();
}
