/*
 * The list frame comes from deadlineList, but its rows come from warnings_, a table of computed
 * warnings. readRows first brings those warnings up to date, then runs the frame's statement on
 * the warning table's own connection and loads the grid. Warnings are worked out again only when
 * the day or the data's change stamp has moved since the last success.
 */
#include "FrmDeadlineGl.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QSqlQuery>

#include "CommandRegistry.h"
#include "CurrentOperator.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "DispFormPos.h"
#include "ExamWarnings.h"
#include "MessageService.h"
#include "ReportTemplates.h"
#include "StartUpLists.h"
#include "TraineeRecordColumns.h"
#include "TraineeScope.h"

namespace {

// The value list's reasons, bound rather than written into the statement.
ValueListType reasonValues() {
    // Each reason gets one select with a bound placeholder, joined by union all, and the values
    // follow in the same order. Two reasons give "select cast(? as text) as F_name union all
    // select cast(? as text) as F_name" with two values.
    const QStringList reasons = ExamWarnings::reasons();
    QStringList selects;
    QVariantList values;
    for (const QString& reason : reasons) {
        selects.append(QStringLiteral("select cast(? as text) as F_name"));
        values.append(reason);
    }
    return {QStringLiteral("提醒原因"), QStringLiteral("提醒原因"), selects.join(QStringLiteral(" union all ")), values};
}

ListWindowDescription deadlineList() {
    ListWindowDescription d;
    d.objectName = QStringLiteral("TfrmDeadlineGl");
    d.caption = QStringLiteral("学员考试期限提醒");
    // With F_days 10, -5, null, 3 and -1, the order below gives 3, 10, -1, -5, null. The two tests
    // sort false first, which moves passed deadlines and then missing ones down, and abs orders
    // each group.
    d.selectSql = QStringLiteral("select * from ExamWarning as w where (1=1) ");
    // What the office can still act on first, the nearest deadline on top; then
    // the deadlines already passed, the latest first; reasons without one last.
    d.orderBy = QStringLiteral("w.F_days is null, w.F_days < 0, abs(w.F_days), w.F_code, w.F_reason");
    d.columns = recordGridColumns({{"F_code", "档案编号"},      {"F_name", "姓名"},
                                   {"F_BKcarType", "报考车型"},  {"F_ZKZdate", "准考证时间"},
                                   {"F_reason", "提醒原因"},     {"F_detail", "提醒内容"},
                                   {"F_dueDate", "期限日期"},    {"F_days", "剩余天数"},
                                   {"F_LXphone", "联系方式"},    {"F_JLemp", "教练员"},
                                   {"F_empName", "业务员"},      {"F_ZK1", "桩考"},
                                   {"F_kemu3", "科目三"},        {"F_km3date", "科目三日期"},
                                   {"F_SKprice", "收款金额"},    {"F_auditedPaid", "已审核收款"},
                                   {"F_SFZcode", "身份证号"},    {"F_CPcode", "车牌号码"}});
    d.searchFields = listSearchFields({{"姓    名", "w.F_name"},
                                       {"档案编号", "w.F_code"},
                                       {"身份证号", "w.F_SFZcode"},
                                       {"联系方式", "w.F_LXphone"},
                                       {"提醒内容", "w.F_detail"}});
    d.listTypes = {
        {reasonValues(), QStringLiteral("w.F_reason")},
        {codeValues(QStringLiteral("报考类型"), QStringLiteral("报考车型"), "bkcartype"), QStringLiteral("w.F_BKcarType")},
        {codeValues(QStringLiteral("教 练 员"), QStringLiteral("教 练 员"), "jlemp"), QStringLiteral("w.F_JLemp")},
        {codeValues(QStringLiteral("业 务 员"), QStringLiteral("业 务 员"), "empname"), QStringLiteral("w.F_empName")}};
    d.layoutKey = QStringLiteral("deadlinegl");
    d.reportTemplate = ReportTemplates::deadlineList;
    d.exportTitle = QStringLiteral("学员考试期限提醒");
    d.recordCommands = false;
    return d;
}

}  // namespace

TfrmDeadlineGl::TfrmDeadlineGl(TdmData& dm, MainWindowLink& main, QWidget* parent)
    : TListWindow(dm, deadlineList(), parent), main_(main) {
    popUp_ = new QCheckBox(QStringLiteral("每次启动弹出期限提醒"), this);
    popUp_->setObjectName(QStringLiteral("CheckBox1"));
    popUp_->setChecked(StartUpLists::asked(dm, StartUpLists::examDeadlinesKey));
    filterRow()->addWidget(popUp_);

    // Only a deadline already passed, F_days -1 or lower, turns the row red. A null F_days is
    // tested first, and a 0, due today, stays plain.
    grid()->setRowRule([](const ResultModel::RowValues& row) {
        const QVariant days = row.value(QStringLiteral("F_days"));
        return !days.isNull() && days.toInt() < 0;
    });
    // The toolbar command, the grid's context action and a double click all lead to locateTrainee.
    QAction* locate = addCommand("tbLocate", QStringLiteral("定位到此记录"));
    connect(locate, &QAction::triggered, this, &TfrmDeadlineGl::locateTrainee);
    auto* menuLocate = new QAction(QStringLiteral("定位到此记录"), grid());
    menuLocate->setObjectName(QStringLiteral("miLocate"));
    connect(menuLocate, &QAction::triggered, this, &TfrmDeadlineGl::locateTrainee);
    grid()->addAction(menuLocate);
    connect(grid(), &DataGrid::rowDoubleClicked, this, &TfrmDeadlineGl::locateTrainee);
}

void TfrmDeadlineGl::run(const CommandContext& context) {
    TfrmDeadlineGl window(context.dm, context.main, context.parent);
    DispFormPos(&window, 0);
    window.exec();
}

TfrmDeadlineGl* TfrmDeadlineGl::popUpAtStart(const CommandContext& context) {
    // Both the start-up tick and HasLimit for "408" must hold; otherwise no window is built.
    if (!StartUpLists::asked(context.dm, StartUpLists::examDeadlinesKey) || !context.dm.HasLimit(QStringLiteral("408")))
        return nullptr;
    auto* window = new TfrmDeadlineGl(context.dm, context.main, context.parent);
    return StartUpLists::show(window, [window] { return window->grid()->rowCount(); }) ? window : nullptr;
}

bool TfrmDeadlineGl::warningsCurrent() {
    const QString stamp = dm().changeStamp();
    const QDate today = QDate::currentDate();
    // An empty stamp never counts as unchanged, so it forces a recompute. When the list opens
    // twice on one day with the same stamp, the second call reuses the table; the first call after
    // midnight rebuilds it.
    if (computedOn_ == today && !stamp.isEmpty() && stamp == computedStamp_) return true;
    const std::optional<ExamRules> rules = ExamRuleStore::load(dm().database());
    // Missing stored rules and a failed fill share one error path.
    if (!rules || !warnings_.fill(dm().database(), *rules, today,
                                  traineeScopeCondition(currentOperator(), QStringLiteral("t.F_empName")))) {
        ShowMess(TdmData::openFailedText(), MessageService::Error);
        // A null day makes the next call recompute even when the stamp is unchanged.
        computedOn_ = QDate();
        return false;
    }
    computedStamp_ = stamp;
    computedOn_ = today;
    return true;
}

bool TfrmDeadlineGl::readRows(const SqlStatement& statement) {
    QSqlQuery rows(warnings_.database());
    // The steps short-circuit in order (warnings, query, load), and any failure closes the grid
    // and returns false.
    if (!warningsCurrent() || !execQuiet(rows, statement) || !grid()->load(rows)) {
        grid()->close();
        return false;
    }
    return true;
}

void TfrmDeadlineGl::done(int result) {
    // The tick is saved before the base class finishes closing.
    StartUpLists::remember(dm(), StartUpLists::examDeadlinesKey, popUp_->isChecked());
    TListWindow::done(result);
}

void TfrmDeadlineGl::locateTrainee() {
    if (grid()->currentRow() < 0) return;
    // Warning rows are located by F_ID, while the reminder list uses F_code.
    const QVariant trainee = grid()->value(QStringLiteral("F_ID"));
    // Opened modally it gives way to the trainee editor; the start-up list stays open.
    if (isModal()) close();
    if (main_.locateTrainee(QStringLiteral("F_ID"), trainee)) main_.runIfVisible(QStringLiteral("Action202"));
}
