/*
 * Edits the exam rules: spin boxes for the permit years and warning months, and two
 * name-and-number tables for attempt limits per subject and waiting days per car class. The
 * constructor loads the stored rules once and fills the widgets. save commits any open cell edit,
 * checks the names of both tables, builds an ExamRules through rules() and stores it, and accepts
 * only when the store succeeds.
 */
#include "FrmDeadlineRules.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DataDm.h"
#include "DialogButtons.h"
#include "DispFormPos.h"
#include "MessageService.h"

namespace {

// The numbers of a rules table: a spin box within the range the rule allows.
class CountDelegate : public QStyledItemDelegate {
public:
    CountDelegate(int minimum, int maximum, QObject* parent)
        : QStyledItemDelegate(parent), minimum_(minimum), maximum_(maximum) {}

    // Only the editor is replaced; QStyledItemDelegate's default data transfer moves the value in
    // and out. The bounds apply only to typing: values put in by appendRow are shown as given.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QSpinBox(parent);
        box->setRange(minimum_, maximum_);
        box->setFrame(false);
        return box;
    }

private:
    int minimum_, maximum_;
};

QSpinBox* spinBox(QWidget* parent, const char* name, int minimum, int maximum) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    return box;
}

QTableWidget* namedTable(QWidget* parent, const char* name, const QString& nameTitle, const QString& valueTitle,
                         int minimum, int maximum) {
    // Column 0 stretches and only column 1 gets the bounded spin box; rows are one text line plus
    // 8 pixels high. Single row selection leaves the delete button one row to remove.
    auto* table = new QTableWidget(0, 2, parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels({nameTitle, valueTitle});
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setItemDelegateForColumn(1, new CountDelegate(minimum, maximum, table));
    return table;
}

// The name goes in as text and the value as an int under EditRole, which is what the delegate
// edits and rows() reads back.
void appendRow(QTableWidget* table, const ExamRules::Named& named) {
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem(named.name));
    auto* value = new QTableWidgetItem;
    value->setData(Qt::EditRole, named.value);
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, 1, value);
}

// Both cells of every row must exist, and appendRow creates both for each row it adds. Names are
// trimmed, so a name of only blanks reads as empty.
QList<ExamRules::Named> rows(const QTableWidget* table) {
    QList<ExamRules::Named> out;
    for (int r = 0; r < table->rowCount(); ++r)
        out.append({table->item(r, 0)->text().trimmed(), table->item(r, 1)->data(Qt::EditRole).toInt()});
    return out;
}

// An empty or repeated name (letter case aside): its row, or -1 when every name is fine.
int badRow(const QTableWidget* table, QString* why, const QString& what) {
    // Each row is checked for emptiness before it is compared with every earlier row, so the later
    // of two equal names is the one reported. With names 科目一, 科目三, 科目一, row 2 is returned.
    const QList<ExamRules::Named> named = rows(table);
    for (int r = 0; r < named.size(); ++r) {
        if (named[r].name.isEmpty()) {
            *why = what + QStringLiteral("不能为空！");
            return r;
        }
        for (int before = 0; before < r; ++before)
            if (named[before].name.compare(named[r].name, Qt::CaseInsensitive) == 0) {
                *why = what + QStringLiteral("“") + named[r].name + QStringLiteral("”重复，请检查输入！");
                return r;
            }
    }
    return -1;
}

}  // namespace

TfrmDeadlineRules::TfrmDeadlineRules(TdmData& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("TfrmDeadlineRules"));
    setWindowTitle(QStringLiteral("考试期限规则"));
    attempts_ = namedTable(this, "gridAttempts", QStringLiteral("考试科目"), QStringLiteral("预约次数"), 1, 99);
    waiting_ = namedTable(this, "gridWaiting", QStringLiteral("报考车型"), QStringLiteral("等待天数"), 0, 365);

    auto* tables = new QHBoxLayout;
    // A new subject row starts at 5 attempts, and a new car class at 30 days.
    tables->addWidget(namedBox(QStringLiteral("每科预约考试次数上限"), attempts_, "btnAddSubject", "btnDeleteSubject", 5));
    tables->addWidget(namedBox(QStringLiteral("科目三等待天数（自学习驾驶证明日期起）"), waiting_, "btnAddClass",
                               "btnDeleteClass", 30));
    auto* hint = new QLabel(QStringLiteral("学员补考未通过的次数达到上限减一时提醒；没有列出的报考车型不检查等待天数。"), this);
    hint->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(permitBox());
    layout->addLayout(tables, 1);
    layout->addWidget(hint);
    auto* ok = plainButton(this, "btnOK", QStringLiteral("确定"));
    auto* cancel = plainButton(this, "btnCancel", QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, &TfrmDeadlineRules::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttonRow({ok, cancel}));
    resize(640, 440);

    // When loading fails, the message is shown and the dialog still opens with empty tables.
    if (const std::optional<ExamRules> stored = ExamRuleStore::load(dm_.database()))
        fill(*stored);
    else
        ShowMess(TdmData::openFailedText(), MessageService::Error);
}

void TfrmDeadlineRules::run(TdmData& dm, QWidget* parent) {
    TfrmDeadlineRules window(dm, parent);
    DispFormPos(&window, 1);
    window.exec();
}

QWidget* TfrmDeadlineRules::permitBox() {
    auto* box = new QGroupBox(QStringLiteral("学习驾驶证明"), this);
    // The permit runs 1 to 10 years, and the warning lead time 0 to 36 months.
    permitYears_ = spinBox(box, "spnPermitYears", 1, 10);
    warnMonths_ = spinBox(box, "spnWarnMonths", 0, 36);
    auto* row = new QHBoxLayout(box);
    row->addWidget(new QLabel(QStringLiteral("有效期："), box));
    row->addWidget(permitYears_);
    row->addWidget(new QLabel(QStringLiteral("年"), box));
    row->addSpacing(24);
    row->addWidget(new QLabel(QStringLiteral("剩余不足"), box));
    row->addWidget(warnMonths_);
    row->addWidget(new QLabel(QStringLiteral("个月时提醒（可优先预约考试）"), box));
    row->addStretch(1);
    return box;
}

QWidget* TfrmDeadlineRules::namedBox(const QString& title, QTableWidget* table, const char* addName,
                                     const char* deleteName, int newValue) {
    auto* box = new QGroupBox(title, this);
    auto* add = plainButton(box, addName, QStringLiteral("新增"));
    auto* remove = plainButton(box, deleteName, QStringLiteral("删除"));
    // Adds a row with no name and the table's starting value, then opens its name cell for typing.
    // A row left unnamed is stopped by check at save.
    connect(add, &QPushButton::clicked, this, [table, newValue] {
        appendRow(table, {QString(), newValue});
        table->setCurrentCell(table->rowCount() - 1, 0);
        table->editItem(table->item(table->rowCount() - 1, 0));
    });
    connect(remove, &QPushButton::clicked, this, [table] {
        // Removes the current row without asking; nothing happens when no row is current.
        if (table->currentRow() >= 0) table->removeRow(table->currentRow());
    });
    auto* column = new QVBoxLayout(box);
    column->addWidget(table, 1);
    column->addLayout(buttonRow({add, remove}));
    return box;
}

void TfrmDeadlineRules::fill(const ExamRules& rules) {
    permitYears_->setValue(rules.permitYears);
    warnMonths_->setValue(rules.warnMonths);
    for (const ExamRules::Named& a : rules.attemptLimits) appendRow(attempts_, a);
    for (const ExamRules::Named& w : rules.waitingDays) appendRow(waiting_, w);
}

// Names come out trimmed and in the order shown on screen.
ExamRules TfrmDeadlineRules::rules() const {
    ExamRules r;
    r.permitYears = permitYears_->value();
    r.warnMonths = warnMonths_->value();
    r.attemptLimits = rows(attempts_);
    r.waitingDays = rows(waiting_);
    return r;
}

// The attempts table is checked first. Only the first bad row found is reported, and focus and the
// current cell move to it.
bool TfrmDeadlineRules::check() {
    const std::pair<QTableWidget*, QString> tables[] = {{attempts_, QStringLiteral("考试科目")},
                                                        {waiting_, QStringLiteral("报考车型")}};
    for (const auto& [table, what] : tables) {
        QString why;
        const int row = badRow(table, &why, what);
        if (row < 0) continue;
        ShowMess(why, MessageService::Information);
        table->setFocus();
        table->setCurrentCell(row, 0);
        return false;
    }
    return true;
}

void TfrmDeadlineRules::save() {
    // A cell still being typed into counts: leaving it keeps what it holds.
    for (QTableWidget* table : {attempts_, waiting_}) table->setCurrentIndex(QModelIndex());
    // A name that fails the checks keeps the dialog open, with nothing stored.
    if (!check()) return;
    QString error;
    if (!ExamRuleStore::save(dm_.database(), rules(), &error)) {
        // A failed store also leaves the dialog open, so the edits are not lost.
        ShowMess(QStringLiteral("保存失败，请检测数据库连接！"), MessageService::Error);
        return;
    }
    ShowMess(QStringLiteral("考试期限规则保存成功！"), MessageService::Information);
    accept();
}
