/*
 * Builds a list window from a ListWindowDescription and turns its filter inputs into the list's
 * SQL. The constructor lays out the search row, a splitter with the value list beside the grid,
 * and the status bar. It then adds the record commands, when the description asks for them, ahead
 * of the standard ones, and connects every filter to refresh. refresh does nothing until opened()
 * runs on the first show. After that, each filter change rebuilds the statement in listStatement,
 * reads it through readRows, shows the count and calls the member's row hook.
 */
#include "TListWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>

#include "CommandBar.h"
#include "CountStatusBar.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "DateRange.h"
#include "EnterNavigation.h"
#include "InputLimits.h"
#include "MessageService.h"
#include "OptionalDateEdit.h"

namespace {

// Keeps only the list types, in the same order, so a type index from the panel also indexes
// d_.listTypes in listStatement.
QList<ValueListType> valueTypes(const QList<ListValueType>& types) {
    QList<ValueListType> out;
    for (const ListValueType& t : types) out.append(t.values);
    return out;
}

}  // namespace

TListWindow::TListWindow(TdmData& dm, ListWindowDescription description, QWidget* parent)
    : GridCommandWindow(dm, description.objectName, description.caption,
                        {description.layoutKey, description.reportTemplate, description.exportTitle}, parent),
      d_(std::move(description)) {
    // The search row goes directly under the bar, above the splitter.
    column()->addWidget(createSearchRow());

    auto* splitter = new QSplitter(this);
    values_ = new ValueListPanel(dm, valueTypes(d_.listTypes), {"vleList", "cbbListType", "Button1"}, splitter);
    // The cursor's reopen reads the list again with the filters as they stand.
    createGrid(splitter, d_.columns, [this] { refresh(); });
    grid()->setFooterVisible(d_.footer);
    grid()->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    splitter->addWidget(values_);
    splitter->addWidget(grid());
    // Only the grid takes extra width; the value list starts at 190.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 800});
    column()->addWidget(splitter, 1);
    addStatusBar();

    // Stays empty without record commands, so only the five standard keys are bound.
    QHash<int, QString> keys;
    if (d_.recordCommands) {
        bar()->add("tbNew", QStringLiteral("新增"), [this] {
            if (d_.openEditor) d_.openEditor(this->dm(), true, cursor(), this);
        });
        bar()->add("tbEdit", QStringLiteral("修改"), [this] { edit(); });
        bar()->add("tbDel", QStringLiteral("删除"), [this] { remove(); });
        keys = {{int(Qt::ControlModifier) | Qt::Key_A, QStringLiteral("tbNew")},
                {int(Qt::ControlModifier) | Qt::Key_E, QStringLiteral("tbEdit")},
                {Qt::Key_Delete, QStringLiteral("tbDel")}};
    }
    addStandardCommands("tbset", "ToolButton1", keys);
    connectFilters();
    enterMovesFocus(this);
}

TListWindow::~TListWindow() = default;

// Without tbDel (no record commands) the command goes before the bar's first action; on an empty
// bar value(0) gives nullptr.
QAction* TListWindow::addCommand(const char* name, const QString& text) {
    QAction* before = command(QStringLiteral("tbDel"));
    return bar()->insert(before ? before : bar()->actions().value(0), name, text);
}

QWidget* TListWindow::createSearchRow() {
    auto* row = new QWidget(this);
    filterRow_ = new QHBoxLayout(row);
    filterRow_->setContentsMargins(6, 2, 6, 2);
    filterRow_->addWidget(new QLabel(QStringLiteral("查询类型："), row));
    field_ = new QComboBox(row);
    field_->setObjectName(QStringLiteral("ComboBox1"));
    for (const ListSearchField& f : d_.searchFields) field_->addItem(f.item);
    // A trailing empty item lets the user choose no field. Its index equals searchFields.size(),
    // so listStatement adds no text condition for it.
    field_->addItem(QString());
    // No field is chosen at the start; index -1 also adds no text condition.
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
        // The date inputs exist only with a date column. Otherwise from_ and to_ stay null and
        // fromDate and toDate give nullopt.
        const DateRange range = addDateRange(filterRow_, row, d_.dateCaption);
        from_ = range.from;
        to_ = range.to;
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
    // In a search-on-request list, typing reads nothing until 查询 is pressed.
    if (!d_.searchOnRequest) connect(text_, &QLineEdit::textChanged, this, &TListWindow::refresh);
    for (OptionalDateEdit* date : {from_, to_}) {
        if (!date) continue;
        connect(date->checkBox(), &QCheckBox::toggled, this, &TListWindow::refresh);
        connect(date->dateEdit(), &QDateEdit::dateChanged, this, &TListWindow::refresh);
    }
    connect(values_, &ValueListPanel::choiceChanged, this, &TListWindow::refresh);
    connect(grid(), &DataGrid::currentRowChanged, this, [this] { currentRowChanged(); });
    // A double-click edits only where record commands exist.
    if (d_.recordCommands) connect(grid(), &DataGrid::rowDoubleClicked, this, &TListWindow::edit);
}

void TListWindow::opened() {
    // The first dates are set while ready_ is still false, so their change signals meet the early
    // return in refresh.
    if (from_) setMonthSoFar({from_, to_}, true);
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

// Conditions are ANDed onto selectSql, which ends with "where (1=1) ", in this order: the member's
// scope, the date range, the search text, the value choice, then order by. For example, field 1
// with text " 王 " adds a contains condition on searchFields[1].column for "王".
SqlStatement TListWindow::listStatement() const {
    SqlStatement s{d_.selectSql, {}};
    s.andCondition(memberCondition());
    if (!d_.dateColumn.isEmpty()) s.andDateRange(d_.dateColumn, fromDate(), toDate());
    const int field = field_->currentIndex();
    if (field >= 0 && field < d_.searchFields.size())
        s.andContains(d_.searchFields[field].column, text_->text().trimmed());
    const int type = values_->type();
    // The chosen value is bound as a parameter. It applies only when a value is chosen and the
    // panel's type lies within d_.listTypes.
    if (const auto value = values_->value(); value && type >= 0 && type < d_.listTypes.size())
        s.andCondition({d_.listTypes[type].column + QStringLiteral(" = ?"), {*value}});
    s.add(QStringLiteral("order by ") + d_.orderBy);
    return s;
}

void TListWindow::refresh() {
    // Before opened(), the many signals raised while the window is built and its first dates are
    // set read nothing.
    if (!ready_) return;
    readRows(listStatement());
    // The count is the grid's row count after the read, for example "记录数：0" for an empty result.
    status()->setCount(QStringLiteral("记录数：%1").arg(grid()->rowCount()));
    currentRowChanged();
}

bool TListWindow::readRows(const SqlStatement& statement) { return grid()->open(dm(), statement.sql, statement.params); }

void TListWindow::edit() {
    // An empty list gets a message instead of an editor on no record.
    if (grid()->rowCount() == 0) {
        ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), 3);
        return;
    }
    // mayChange(false) asks about changing, not deleting; the member tells the user when it
    // refuses.
    if (!mayChange(false) || !d_.openEditor) return;
    d_.openEditor(dm(), false, cursor(), this);
}

void TListWindow::remove() {
    // Does nothing, with no message, when there are no rows or no current row.
    if (grid()->rowCount() == 0 || grid()->currentRow() < 0) return;
    if (!mayChange(true)) return;
    // Goes on only when ShowMess returns 1.
    if (ShowMess(deleteQuestion(), 1) != 1) return;
    // Deletes by the current row's F_ID in the description's table, and reads the list again only
    // when DeleteRecord reports success.
    if (dm().DeleteRecord(d_.table, grid()->value(QStringLiteral("F_ID")).toLongLong())) refresh();
}

void TListWindow::print() {
    ReportCommands::TextObjects texts;
    // A dated list fills the report's MemoDate text object with the range as
    // TdmData::DateRangeText words it, open ends included.
    if (!d_.dateColumn.isEmpty()) texts.append({QStringLiteral("MemoDate"), TdmData::DateRangeText(fromDate(), toDate())});
    previewRows(texts);
}
