/*
 * A dialog that counts the trainees enrolled in a chosen period per grouping and shows the result
 * as a bar chart and as a grid. count() builds a StatisticsFilter from the grouping list, the two
 * date pickers and the 包含已通过 box, runs countChart on the data module's connection and opens the
 * grid on the returned statement. It then rebuilds the bars from the grid's rows and shows the
 * grid's sum in the status bar, so the grid is the one source that the chart, the status text and
 * the report read. The inputs start a count only after the first showEvent has connected them.
 */
#include "FrmEMPstatCx.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include "ChartPrint.h"
#include "CommandRegistry.h"
#include "CountStatusBar.h"
#include "CurrentOperator.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "DateRange.h"
#include "DispFormPos.h"
#include "GridPrint.h"
#include "GridSource.h"
#include "MessageService.h"
#include "OptionalDateEdit.h"
#include "ReportCommands.h"
#include "ReportTemplates.h"
#include "StatisticsCounts.h"

namespace {

const QString kTitle = QStringLiteral("学员档案统计信息分析图表");
const QString kChartTitle = QStringLiteral("学员档案统计分析直方图");

// The groupings in the order the page lists them.
struct ChartGrouping {
    const char* caption;
    Grouping grouping;
};
// The list's rows follow this order, and filter() and groupingCaption() index it by the current
// row, so a reorder here moves both together; the first entry is the one chosen at start.
constexpr ChartGrouping kGroupings[] = {{"报考车型", Grouping::LicenceClass},
                                        {"教 练 员", Grouping::Coach},
                                        {"车牌号码", Grouping::Plate},
                                        {"业 务 员", Grouping::Salesman}};

// The footer sum of F_num, column 1, is what count() shows as 学员总数, so the column order matters.
GridColumns listColumns() {
    GridColumn group = GridColumn::forField(QStringLiteral("F_name"), QStringLiteral("查询分类"), 306);
    group.footerType = GridColumn::StaticText;
    group.footerValue = QStringLiteral("合    计");
    GridColumn number = GridColumn::forField(QStringLiteral("F_num"), QStringLiteral("数量"), 125);
    number.alignment = GridColumn::Right;
    number.footerType = GridColumn::Sum;
    return {group, number};
}

QPushButton* printButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("打印"), parent);
    button->setObjectName(QLatin1String(name));
    // Keeps the button from becoming the dialog's default, so Enter does not start a print.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TfrmEMPstatCx::TfrmEMPstatCx(TdmData& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("TfrmEMPstatCx"));
    setWindowTitle(QStringLiteral("学员统计信息分析图表"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 6, 8, 2);
    auto* heading = new QLabel(kTitle, this);
    heading->setObjectName(QStringLiteral("lblTitle"));
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    heading->setFont(font);
    header->addWidget(heading);
    header->addStretch(1);
    auto* report = printButton("btnReport", this);
    connect(report, &QPushButton::clicked, this, &TfrmEMPstatCx::printReport);
    header->addWidget(report);
    layout->addLayout(header);

    auto* splitter = new QSplitter(this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(createGroupingPage());
    // Sets from_, to_, grid_, pages_ and the chart members; the month preset below needs from_ and
    // to_ to exist already.
    splitter->addWidget(createResultSide());
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({160, 900});
    layout->addWidget(splitter, 1);

    // Built before any count, since showEvent and count() write to it.
    status_ = new CountStatusBar(this, QStringLiteral(" "));
    layout->addWidget(status_);

    // The month so far, both ends ticked; nothing is counted until the office asks.
    setMonthSoFar({from_, to_}, true);
    resize(1100, 620);
}

// Modal on the stack: the window lives until exec returns.
void TfrmEMPstatCx::run(const CommandContext& context) {
    TfrmEMPstatCx window(context.dm, context.parent);
    DispFormPos(&window, 0);
    window.exec();
}

QWidget* TfrmEMPstatCx::createGroupingPage() {
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pcGrouping"));
    tabs->setMinimumWidth(120);
    groupings_ = new QListWidget(tabs);
    groupings_->setObjectName(QStringLiteral("lbGrouping"));
    for (const ChartGrouping& g : kGroupings) groupings_->addItem(QString::fromUtf8(g.caption));
    // Chosen before any signal is connected, so this selection counts nothing.
    groupings_->setCurrentRow(0);
    tabs->addTab(groupings_, QStringLiteral("统计方式"));
    return tabs;
}

QWidget* TfrmEMPstatCx::createResultSide() {
    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    auto* line = new QHBoxLayout;
    const DateRange range = addDateRange(line, side, QStringLiteral("报名日期：自"));
    from_ = range.from;
    to_ = range.to;
    auto* print = printButton("btnPrint", side);
    connect(print, &QPushButton::clicked, this, &TfrmEMPstatCx::printPage);
    line->addWidget(print);
    includePassed_ = new QCheckBox(QStringLiteral("包含已通过"), side);
    includePassed_->setObjectName(QStringLiteral("chkIncludePassed"));
    line->addWidget(includePassed_);
    line->addStretch(1);
    column->addLayout(line);

    pages_ = new QTabWidget(side);
    pages_->setObjectName(QStringLiteral("pcResult"));
    pages_->addTab(createChartPage(), QStringLiteral(" 图表显示 "));
    grid_ = new DataGrid(pages_);
    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    // The F_name title is replaced by the grouping's caption on every count.
    grid_->setColumns(listColumns());
    pages_->addTab(grid_, QStringLiteral(" 列表显示 "));
    column->addWidget(pages_, 1);
    return side;
}

QWidget* TfrmEMPstatCx::createChartPage() {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral(" ") + kChartTitle);
    chart->legend()->hide();
    // The series and both axes are children of the chart, and the chart goes to the view; showBars
    // reuses these members on every count.
    bars_ = new QBarSeries(chart);
    bars_->setLabelsVisible(true);
    bars_->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    bars_->setLabelsFormat(QStringLiteral("@value"));
    chart->addSeries(bars_);
    labels_ = new QBarCategoryAxis(chart);
    chart->addAxis(labels_, Qt::AlignBottom);
    bars_->attachAxis(labels_);
    values_ = new QValueAxis(chart);
    // Whole-number tick labels, since the values are trainee counts.
    values_->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(values_, Qt::AlignLeft);
    bars_->attachAxis(values_);
    chartView_ = new QChartView(chart, this);
    chartView_->setObjectName(QStringLiteral("DBChart1"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumSize(400, 250);
    return chartView_;
}

QChart* TfrmEMPstatCx::chart() const { return chartView_->chart(); }

void TfrmEMPstatCx::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show loads the total and connects the inputs, so the preset dates from the
    // constructor start no count.
    if (ready_) return;
    ready_ = true;
    QString error;
    // Before any count the status shows every trainee of the school, unlimited by period or scope.
    if (const std::optional<qint64> all = countAllTrainees(dm_.database(), &error))
        status_->setCount(QStringLiteral("学员总数：%1").arg(*all));
    else
        ShowMess(QStringLiteral("统计失败，请检查数据连接...\n") + error, MessageService::Error);

    for (OptionalDateEdit* date : {from_, to_}) {
        connect(date->checkBox(), &QCheckBox::toggled, this, &TfrmEMPstatCx::count);
        // A change of date starts a count even while its box is unticked.
        connect(date->dateEdit(), &QDateEdit::dateChanged, this, &TfrmEMPstatCx::count);
    }
    connect(includePassed_, &QCheckBox::toggled, this, &TfrmEMPstatCx::count);
    // A click counts even on the grouping already chosen; the change of row a
    // press brings is counted by the press.
    groupings_->viewport()->installEventFilter(this);
    // A press sets pressing_ in the event filter before the list moves its current row, so the row
    // change is skipped and this handler counts once, also for a press on the row already chosen.
    connect(groupings_, &QListWidget::itemPressed, this, [this] {
        pressing_ = false;
        count();
    });
    connect(groupings_, &QListWidget::currentRowChanged, this, [this] {
        // Changes of row made from the keyboard arrive with pressing_ false and are counted here.
        if (!pressing_) count();
    });
}

bool TfrmEMPstatCx::eventFilter(QObject* watched, QEvent* event) {
    if (watched == groupings_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) pressing_ = true;
        // A press outside any item brings no itemPressed, so the release clears the flag instead.
        if (event->type() == QEvent::MouseButtonRelease) pressing_ = false;
    }
    // No event is consumed; the list still handles every mouse event.
    return QDialog::eventFilter(watched, event);
}

QString TfrmEMPstatCx::groupingCaption() const {
    // currentRow() is -1 when nothing is chosen, and max turns that into the first grouping.
    return QString::fromUtf8(kGroupings[std::max(0, groupings_->currentRow())].caption);
}

StatisticsFilter TfrmEMPstatCx::filter() const {
    StatisticsFilter f;
    // The chart always uses the 历史 kind, so an unticked picker leaves its end open.
    f.period.kind = PeriodKind::History;
    if (from_->isSet()) f.period.from = from_->date();
    if (to_->isSet()) f.period.to = to_->date();
    f.grouping = kGroupings[std::max(0, groupings_->currentRow())].grouping;
    f.includePassed = includePassed_->isChecked();
    // The current operator's trainee scope limits the count.
    f.viewer = currentOperator();
    return f;
}

void TfrmEMPstatCx::count() {
    const StatisticsResult result = countChart(dm_.database(), filter());
    // Set before the check, so the header follows the grouping even when the count fails and the
    // grid keeps its earlier rows.
    grid_->setColumnTitle(QStringLiteral("F_name"), groupingCaption());
    if (!result.ok) {
        ShowMess(QStringLiteral("统计失败，请检查数据连接...\n") + result.error, MessageService::Error);
        return;
    }
    // The bars and the status both read the grid opened here, so it must be opened first.
    grid_->open(dm_, result.rows.sql, result.rows.params);
    showBars();
    // Column 1's footer is the sum of F_num over the rows shown.
    status_->setCount(QStringLiteral("学员总数：") + grid_->footerText(1));
}

// One red bar per group in the list's order, marked with its number. An empty
// count leaves no bars of an earlier one standing.
void TfrmEMPstatCx::showBars() {
    // clear() also deletes the previous bar set, so after each count at most one set exists.
    bars_->clear();
    labels_->clear();
    chart()->setTitle(groupingCaption() + QStringLiteral("/") + kChartTitle);
    // An empty result keeps the cleared axis and only updates the title.
    if (grid_->rowCount() == 0) return;
    auto* set = new QBarSet(groupingCaption());
    set->setColor(Qt::red);
    set->setLabelColor(Qt::black);
    QStringList categories;
    double highest = 0;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const double value = grid_->value(row, QStringLiteral("F_num")).toDouble();
        set->append(value);
        highest = std::max(highest, value);
        // An empty group value is a bar of its own with an empty label.
        const QString label = grid_->value(row, QStringLiteral("F_name")).toString();
        categories.append(label.isNull() ? QStringLiteral("") : label);
    }
    bars_->append(set);
    labels_->append(categories);
    // Room above the highest bar for its number.
    values_->setRange(0, std::max(1.0, highest * 1.15));
    values_->applyNiceNumbers();
}

void TfrmEMPstatCx::printPage() {
    // Tab 0 is the chart page; any other tab prints the grid.
    if (pages_->currentIndex() == 0)
        previewChart(chartView_, kTitle);
    else
        PrintGrid(grid_, kTitle, 1, QStringLiteral("date"), QString());
}

void TfrmEMPstatCx::printReport() {
    // An empty grid opens no report.
    if (grid_->rowCount() == 0) return;
    // Memo1 gets the title showBars set, Memo2 the grouping caption, and the report's rows come
    // from the grid.
    ReportCommands::preview(dm_, report_, ReportTemplates::statisticsChart, gridSource(*grid_, QStringLiteral("frxDM")),
                            {{QStringLiteral("Memo1"), chart()->title()}, {QStringLiteral("Memo2"), groupingCaption()}},
                            this);
}
