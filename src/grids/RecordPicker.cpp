/*
 * A dialog for picking one record, built from a Description. The search boxes run across the top,
 * the value-list panel and the grid share a splitter, and the OK and Close buttons sit below. Each
 * box edit, value-list choice, Find click and F8 press calls search, which runs the subclass's
 * statement() into the grid. choose loads the stored layout, fills the value list and shows the
 * dialog modally. pickerStatement builds the select that subclasses usually return.
 */
#include "RecordPicker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "DataGrid.h"
#include "DialogButtons.h"
#include "DispFormPos.h"
#include "GridLayout.h"
#include "InputLimits.h"

RecordPicker::RecordPicker(TdmData& dm, const Description& d, QWidget* parent)
    : QDialog(parent), dm_(dm), layoutKey_(d.layoutKey) {
    setObjectName(d.objectName);
    setWindowTitle(d.caption);

    auto* panelToggle = new QToolButton(this);
    panelToggle->setObjectName(QStringLiteral("SpeedButton4"));
    panelToggle->setText(QStringLiteral("<<"));
    panelToggle->setFocusPolicy(Qt::NoFocus);
    auto* top = new QHBoxLayout;
    top->addWidget(panelToggle);
    for (int i = 0; i < d.boxes.size(); ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(d.boxes[i].name));
        limitToSearchText(box);
        top->addWidget(new QLabel(d.boxes[i].label, this));
        // The last box takes the room left.
        top->addWidget(box, i == d.boxes.size() - 1 ? 1 : 0);
        boxes_.append(box);
        // Each keystroke in any box runs the search again.
        connect(box, &QLineEdit::textChanged, this, &RecordPicker::search);
    }
    auto* find = plainButton(this, "sbFind", QStringLiteral("查询(F8)"));
    top->addWidget(find);

    auto* splitter = new QSplitter(this);
    auto* left = new QWidget(splitter);
    left->setObjectName(QStringLiteral("Panel1"));
    values_ = new ValueListPanel(dm_, d.valueTypes, {"lvValues", "cbbListType", "btnRefresh"}, left);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(values_, 1);
    grid_ = new DataGrid(splitter);
    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->setColumns(d.columns);
    grid_->setFooterVisible(false);
    // The filter on the grid's view lets Enter confirm the pick; see eventFilter.
    grid_->view()->installEventFilter(this);
    // The layout menu is added once here; the stored layout itself is loaded on each choose.
    addGridLayoutMenu(dm_, grid_, layoutKey_);
    splitter->addWidget(left);
    splitter->addWidget(grid_);
    splitter->setStretchFactor(1, 1);
    // The split starts at 170 and 730 px, and stretch factor 1 gives all extra width to the grid.
    splitter->setSizes({170, 730});

    auto* ok = plainButton(this, "BitBtn1", QStringLiteral("确定"));
    auto* close = plainButton(this, "BitBtn2", QStringLiteral("关闭"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    resize(900, 520);

    connect(find, &QPushButton::clicked, this, &RecordPicker::search);
    // The button's caption names F8; the key searches too.
    connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this, &RecordPicker::search);
    // The toggle's caption shows the direction the panel will move: "<<" while it is shown, ">>"
    // while it is hidden.
    connect(panelToggle, &QToolButton::clicked, this, [left, panelToggle] {
        left->setVisible(!left->isVisible());
        panelToggle->setText(left->isVisible() ? QStringLiteral("<<") : QStringLiteral(">>"));
    });
    connect(values_, &ValueListPanel::choiceChanged, this, &RecordPicker::search);
    connect(grid_, &DataGrid::rowDoubleClicked, this, &QDialog::accept);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

bool RecordPicker::choose() {
    // The layout is loaded again on every choose; its result is not checked, and the picker opens
    // either way.
    LoadGridLayout(dm_, grid_, layoutKey_);
    values_->fill();
    grid_->view()->setFocus();
    DispFormPos(this, 1);
    return exec() == QDialog::Accepted;
}

QString RecordPicker::pickText(const QString& text, const QString& column) {
    if (!choose()) return text;
    // OK with no current row gives "", so an empty list clears the input instead of leaving the
    // old text.
    return grid_->currentRow() < 0 ? QString() : grid_->value(column).toString();
}

void RecordPicker::search() {
    const SqlStatement s = statement();
    grid_->open(dm_, s.sql, s.params);
}

// QList::value gives null for an index out of range, so an unknown box reads as "".
QString RecordPicker::boxText(int box) const { return boxes_.value(box) ? boxes_[box]->text() : QString(); }

int RecordPicker::listType() const { return values_->type(); }

std::optional<QString> RecordPicker::listValue() const { return values_->value(); }

bool RecordPicker::eventFilter(QObject* watched, QEvent* event) {
    // Only Return and Enter on the grid's view are taken; other keys and other watched objects go
    // on to QDialog.
    if (watched == grid_->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

SqlStatement pickerStatement(const QString& columns, const QString& table,
                             const QList<QPair<QString, QString>>& columnTexts, const QString& valueColumn,
                             const std::optional<QString>& value) {
    SqlStatement s;
    // "(1=1)" lets every condition after it start with "and".
    s.add(QStringLiteral("select %1 from %2 where (1=1) ").arg(columns, table));
    for (const auto& [column, text] : columnTexts)
        if (!text.trimmed().isEmpty()) s.andContains(column, text.trimmed());
    // The value condition is added only when there is both a value and a column; the value is a
    // bound parameter.
    if (value && !valueColumn.isEmpty()) s.add(QStringLiteral("and %1 = ? ").arg(valueColumn), {*value});
    // Every picker list is ordered by F_code, so every table given here needs that column.
    s.add(QStringLiteral("order by F_code"));
    return s;
}
