/*
 * The frame shared by the statistics windows: it builds the inputs panel, the grid from the design
 * columns, the status bar and 查询 with Ctrl+Q. query reads the filter, runs the description's
 * counting function and opens the returned SQL in the grid. Members hook in through fillFilter,
 * reportTexts, resultChanged and showChoiceTitles. A change of grouping empties the grid and
 * retitles the columns.
 */
#include "TStatisticsWindow.h"

#include <QApplication>
#include <QTableView>
#include <QVBoxLayout>

#include "CommandBar.h"
#include "CountStatusBar.h"
#include "CurrentOperator.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "EnterNavigation.h"
#include "MessageService.h"
#include "StatisticsFilterPanel.h"

namespace {
const QString kGroupField = QStringLiteral("F_name");
}

// The base is built before d_, so the description's fields are read there before they are moved
// into d_.
TStatisticsWindow::TStatisticsWindow(TdmData& dm, StatisticsWindowDescription description, QWidget* parent)
    : GridCommandWindow(dm, description.objectName, description.caption,
                        {description.layoutKey, description.reportTemplate, description.exportTitle}, parent),
      d_(std::move(description)) {
    inputs_ = new StatisticsFilterPanel(dm, d_.dateCaption, !d_.groupTitles.isEmpty(), this);
    column()->addWidget(inputs_);
    connect(inputs_, &StatisticsFilterPanel::groupingChanged, this, [this] {
        closeResult();
        showChoiceTitles();
    });
    column()->addWidget(createGrid(this, d_.columns, [this] { query(); }), 1);
    addStatusBar();

    bar()->add("tbQuery", QStringLiteral("查询"), [this] { query(); });
    addStandardCommands("tbSet", "tbExpert", {{int(Qt::ControlModifier) | Qt::Key_Q, QStringLiteral("tbQuery")}});
}

TStatisticsWindow::~TStatisticsWindow() = default;

void TStatisticsWindow::opened() {
    // A member's own inputs came after the grid; Tab and Enter reach them
    // before the grid all the same.
    QWidget* lastInput = nullptr;
    // Walks the focus chain once round, back to the window itself. lastInput ends as the last
    // tabbable widget inside the panel, or stays null if there is none.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (inputs_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) lastInput = w;
    if (lastInput) setTabOrder(lastInput, grid()->view());
    enterMovesFocus(this);
    // A stored title may name another choice than the one made.
    showChoiceTitles();
    resultChanged();
}

void TStatisticsWindow::showChoiceTitles() {
    if (!d_.groupTitles.isEmpty()) grid()->setColumnTitle(kGroupField, d_.groupTitles.value(int(inputs_->grouping())));
}

StatisticsFilter TStatisticsWindow::filter() const {
    StatisticsFilter f;
    inputs_->fill(f);
    f.viewer = currentOperator();
    // The member fills last, so it may overwrite what the panel set.
    fillFilter(f);
    return f;
}

void TStatisticsWindow::query() {
    const StatisticsFilter f = filter();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const StatisticsResult result = d_.count(dm().database(), f);
    if (result.ok) grid()->open(dm(), result.rows.sql, result.rows.params);
    // The cursor is restored before the message, so the message shows with the normal cursor.
    QApplication::restoreOverrideCursor();
    if (!result.ok) {
        ShowMess(QStringLiteral("统计失败，请检查数据连接...\n") + result.error, MessageService::Error);
        // On failure the grid, its count and shownPeriod_ keep what they had.
        return;
    }
    shownPeriod_ = f.period;
    status()->setCount(QStringLiteral("记录条数/%1").arg(grid()->rowCount()));
    resultChanged();
}

void TStatisticsWindow::closeResult() {
    grid()->close();
    status()->setCount(QStringLiteral("记录条数/0"));
    resultChanged();
}

void TStatisticsWindow::print() {
    previewRows(ReportCommands::TextObjects{
                    {QStringLiteral("MemoDate"), periodReportText(shownPeriod_, d_.reportDateFormat)}} +
                reportTexts());
}
