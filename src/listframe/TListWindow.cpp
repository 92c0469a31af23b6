#include "TListWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "DataDm.h"
#include "DataGrid.h"
#include "EnterNavigation.h"
#include "GridCursor.h"
#include "GridExport.h"
#include "GridLayout.h"
#include "GridSource.h"
#include "InputLimits.h"
#include "MakerLabel.h"
#include "MessageService.h"
#include "OptionalDateEdit.h"
#include "ReportCommands.h"

namespace {

QList<ValueListType> valueTypes(const QList<ListValueType>& types) {
    QList<ValueListType> out;
    for (const ListValueType& t : types) out.append(t.values);
    return out;
}

}  // namespace

TListWindow::TListWindow(TdmData& dm, ListWindowDescription description, QWidget* parent)
    : QDialog(parent), dm_(dm), d_(std::move(description)) {
    setObjectName(d_.objectName);
    setWindowTitle(d_.caption);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(createToolBar());
    layout->addWidget(createSearchRow());

    auto* splitter = new QSplitter(this);
    values_ = new ValueListPanel(dm_, valueTypes(d_.listTypes), {"vleList", "cbbListType", "Button1"}, splitter);
    grid_ = new DataGrid(splitter);
    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->setColumns(d_.columns);
    grid_->setTitleSortEnabled(true);
    grid_->setFooterVisible(d_.footer);
    grid_->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    addGridLayoutMenu(dm_, grid_, d_.layoutKey);
    splitter->addWidget(values_);
    splitter->addWidget(grid_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 800});
    layout->addWidget(splitter, 1);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("lblRecordCount"));
    status->addWidget(count_, 1);
    status->addPermanentWidget(new QLabel(makerLabel() + QStringLiteral("  "), this));
    layout->addWidget(status);

    cursor_ = std::make_unique<GridCursor>(grid_, [this] { refresh(); });
    connectFilters();
    bindKeys();
    enterMovesFocus(this);
    resize(1100, 620);
}

TListWindow::~TListWindow() { qApp->removeEventFilter(this); }

RecordCursor& TListWindow::cursor() { return *cursor_; }

QToolBar* TListWindow::createToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const auto add = [this](const char* name, const QString& text, const std::function<void()>& slot) {
        QAction* action = toolBar_->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        commands_.insert(QLatin1String(name), action);
    };
    const auto moveTo = [this, add](const char* name, const QString& text) {
        add(name, text, [this, name] { move(QLatin1String(name)); });
    };
    add("tbNew", QStringLiteral("新增"), [this] {
        if (d_.openEditor) d_.openEditor(dm_, true, *cursor_, this);
    });
    add("tbEdit", QStringLiteral("修改"), [this] { edit(); });
    add("tbDel", QStringLiteral("删除"), [this] { remove(); });
    toolBar_->addSeparator();
    moveTo("tbFirst", QStringLiteral("首项"));
    moveTo("tbPrior", QStringLiteral("前项"));
    moveTo("tbNext", QStringLiteral("后项"));
    moveTo("tbLast", QStringLiteral("末项"));
    toolBar_->addSeparator();
    add("tbPrint", QStringLiteral("打印"), [this] { print(); });
    add("tbset", QStringLiteral("设置"), [this] {
        ReportCommands::design(dm_, report_, d_.reportTemplate, gridSource(*grid_, QStringLiteral("frxDM")), this);
    });
    add("ToolButton1", QStringLiteral("导出"), [this] { ExportGridToExcel(grid_, d_.exportTitle); });
    toolBar_->addSeparator();
    add("tbExit", QStringLiteral("退出"), [this] { close(); });
    return toolBar_;
}

QAction* TListWindow::addCommand(const char* name, const QString& text) {
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    toolBar_->insertAction(command(QStringLiteral("tbDel")), action);
    commands_.insert(QLatin1String(name), action);
    return action;
}

QWidget* TListWindow::createSearchRow() {
    auto* row = new QWidget(this);
    filterRow_ = new QHBoxLayout(row);
    filterRow_->setContentsMargins(6, 2, 6, 2);
    filterRow_->addWidget(new QLabel(QStringLiteral("查询类型："), row));
    field_ = new QComboBox(row);
    field_->setObjectName(QStringLiteral("ComboBox1"));
    for (const ListSearchField& f : d_.searchFields) field_->addItem(f.item);
    field_->addItem(QString());
    field_->setCurrentIndex(-1);
    field_->setMinimumContentsLength(6);
    filterRow_->addWidget(field_);
    filterRow_->addWidget(new QLabel(QStringLiteral("查询内容："), row));
    text_ = new QLineEdit(row);
    text_->setObjectName(QStringLiteral("Edit1"));
    text_->setMinimumWidth(140);
    limitToSearchText(text_);
    filterRow_->addWidget(text_);
    if (!d_.dateColumn.isEmpty()) {
        filterRow_->addWidget(new QLabel(d_.dateCaption, row));
        from_ = new OptionalDateEdit(row);
        from_->setObjectName(QStringLiteral("dtpFromDate"));
        filterRow_->addWidget(from_);
        filterRow_->addWidget(new QLabel(QStringLiteral("至"), row));
        to_ = new OptionalDateEdit(row);
        to_->setObjectName(QStringLiteral("dtpToDate"));
        filterRow_->addWidget(to_);
    }
    if (d_.valuePanelHideable) {
        auto* panelToggle = new QToolButton(row);
        panelToggle->setObjectName(QStringLiteral("SpeedButton2"));
        panelToggle->setArrowType(Qt::LeftArrow);
        panelToggle->setToolTip(QStringLiteral("显示或隐藏左边的列表"));
        connect(panelToggle, &QToolButton::clicked, this, [this] { values_->setVisible(!values_->isVisible()); });
        filterRow_->addWidget(panelToggle);
    }
    auto* search = new QToolButton(row);
    search->setObjectName(QStringLiteral("SpeedButton1"));
    search->setText(QStringLiteral("查询"));
    connect(search, &QToolButton::clicked, this, &TListWindow::refresh);
    filterRow_->addWidget(search);
    filterRow_->addStretch(1);
    return row;
}

void TListWindow::connectFilters() {
    connect(field_, &QComboBox::currentIndexChanged, this, [this] {
        // A new field starts with an empty text; in a list that searches as the
        // user types, choosing it already narrows the list.
        const QSignalBlocker quiet(text_);
        text_->clear();
        if (!d_.searchOnRequest) refresh();
    });
    if (!d_.searchOnRequest) connect(text_, &QLineEdit::textChanged, this, &TListWindow::refresh);
    for (OptionalDateEdit* date : {from_, to_}) {
        if (!date) continue;
        connect(date->checkBox(), &QCheckBox::toggled, this, &TListWindow::refresh);
        connect(date->dateEdit(), &QDateEdit::dateChanged, this, &TListWindow::refresh);
    }
    connect(values_, &ValueListPanel::choiceChanged, this, &TListWindow::refresh);
    connect(grid_, &DataGrid::currentRowChanged, this, [this] { currentRowChanged(); });
    connect(grid_, &DataGrid::rowDoubleClicked, this, &TListWindow::edit);
}

void TListWindow::bindKeys() {
    keys_ = {{int(Qt::ControlModifier) | Qt::Key_A, QStringLiteral("tbNew")},
             {int(Qt::ControlModifier) | Qt::Key_E, QStringLiteral("tbEdit")},
             {Qt::Key_Escape, QStringLiteral("tbExit")},
             {Qt::Key_PageUp, QStringLiteral("tbPrior")},
             {Qt::Key_PageDown, QStringLiteral("tbNext")},
             {Qt::Key_Home, QStringLiteral("tbFirst")},
             {Qt::Key_End, QStringLiteral("tbLast")},
             {Qt::Key_Delete, QStringLiteral("tbDel")}};
}

// The window sees its keys before its controls do, so they act in the search
// text too; the filter is installed while the window is up.
bool TListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isVisible()) return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int combination =
        (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)).toInt() | key->key();
    const QString name = keys_.value(combination);
    if (name.isEmpty()) return QDialog::eventFilter(watched, event);
    if (QAction* action = command(name); action->isEnabled() && action->isVisible()) action->trigger();
    return true;
}

void TListWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (ready_) return;
    qApp->installEventFilter(this);
    open();
}

void TListWindow::open() {
    const QDate today = QDate::currentDate();
    if (from_) {
        from_->setDate(QDate(today.year(), today.month(), 1));
        to_->setDate(today);
    }
    LoadGridLayout(dm_, grid_, d_.layoutKey);
    ready_ = true;
    values_->fill();
}

std::optional<QDate> TListWindow::fromDate() const {
    if (!from_ || !from_->isSet()) return std::nullopt;
    return from_->date();
}

std::optional<QDate> TListWindow::toDate() const {
    if (!to_ || !to_->isSet()) return std::nullopt;
    return to_->date();
}

SqlStatement TListWindow::listStatement() const {
    SqlStatement s{d_.selectSql, {}};
    s.andCondition(memberCondition());
    if (!d_.dateColumn.isEmpty()) s.andDateRange(d_.dateColumn, fromDate(), toDate());
    const int field = field_->currentIndex();
    if (field >= 0 && field < d_.searchFields.size())
        s.andContains(d_.searchFields[field].column, text_->text().trimmed());
    const int type = values_->type();
    if (const auto value = values_->value(); value && type >= 0 && type < d_.listTypes.size())
        s.andCondition({d_.listTypes[type].column + QStringLiteral(" = ?"), {*value}});
    s.add(QStringLiteral("order by ") + d_.orderBy);
    return s;
}

void TListWindow::refresh() {
    if (!ready_) return;
    const SqlStatement s = listStatement();
    grid_->open(dm_, s.sql, s.params);
    count_->setText(QStringLiteral("记录数：%1").arg(grid_->rowCount()));
    currentRowChanged();
}

void TListWindow::edit() {
    if (grid_->rowCount() == 0) {
        ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), 3);
        return;
    }
    if (!mayChange(false) || !d_.openEditor) return;
    d_.openEditor(dm_, false, *cursor_, this);
}

void TListWindow::remove() {
    if (grid_->rowCount() == 0 || grid_->currentRow() < 0) return;
    if (!mayChange(true)) return;
    if (ShowMess(deleteQuestion(), 1) != 1) return;
    if (dm_.DeleteRecord(d_.table, grid_->value(QStringLiteral("F_ID")).toLongLong())) refresh();
}

// The navigation buttons tell where the list stands: a move to one end greys
// the two buttons toward it; a step that finds the list already at its end
// greys them too. A step always brightens the buttons the other way.
void TListWindow::move(const QString& to) {
    const auto enable = [this](const char* a, const char* b, bool on) {
        command(QLatin1String(a))->setEnabled(on);
        command(QLatin1String(b))->setEnabled(on);
    };
    const int row = grid_->currentRow();
    if (to == QLatin1String("tbFirst") || to == QLatin1String("tbLast")) {
        const bool first = to == QLatin1String("tbFirst");
        cursor_->move(first ? RecordCursor::Move::First : RecordCursor::Move::Last);
        enable("tbFirst", "tbPrior", !first);
        enable("tbNext", "tbLast", first);
    } else if (to == QLatin1String("tbPrior")) {
        if (row <= 0) enable("tbFirst", "tbPrior", false);
        else cursor_->move(RecordCursor::Move::Prior);
        enable("tbNext", "tbLast", true);
    } else {
        if (row >= grid_->rowCount() - 1) enable("tbNext", "tbLast", false);
        else cursor_->move(RecordCursor::Move::Next);
        enable("tbFirst", "tbPrior", true);
    }
}

void TListWindow::print() {
    if (grid_->rowCount() == 0) return;
    ReportCommands::TextObjects texts;
    if (!d_.dateColumn.isEmpty()) texts.append({QStringLiteral("MemoDate"), TdmData::DateRangeText(fromDate(), toDate())});
    ReportCommands::preview(dm_, report_, d_.reportTemplate, gridSource(*grid_, QStringLiteral("frxDM")), texts, this);
}
