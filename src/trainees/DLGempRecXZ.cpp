#include "DLGempRecXZ.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "DataDm.h"
#include "DataGrid.h"
#include "DispFormPos.h"
#include "GridLayout.h"
#include "InputLimits.h"
#include "MessageService.h"
#include "TableColumns.h"
#include "ValueListPanel.h"
#include "TraineeChoice.h"

namespace {

const QString layoutKey = QStringLiteral("dlgemprecxz");

// The left list's types: the codes offering the values and the trainee column they select.
struct ListType {
    const char* title;
    const char* codeType;
    const char* column;
};
const ListType listTypes[] = {{"报考车型", "bkcartype", "F_BKcarType"},
                              {"教 练 员", "jlemp", "F_JLemp"},
                              {"车牌号码", "cpcode", "F_CPcode"},
                              {"业 务 员", "empname", "F_empName"}};

QList<ValueListType> valueTypes() {
    QList<ValueListType> types;
    for (const ListType& t : listTypes)
        types.append({QString::fromUtf8(t.title), QString::fromUtf8(t.title),
                      QStringLiteral("select distinct F_name from t_code where (F_name <> '') and F_type = ?"),
                      {QString::fromLatin1(t.codeType)}});
    return types;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* searchBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    limitToSearchText(box);
    return box;
}

GridColumns designColumns() {
    const std::pair<const char*, const char*> columns[] = {
        {"F_code", "档案编号"},   {"F_name", "姓名"},         {"F_SFZcode", "身份证号"}, {"F_BMdate", "报名时间"},
        {"F_JTaddress", "家庭住址"}, {"F_BKcarType", "报考车型"}, {"F_Sex", "性别"},        {"F_ZKZdate", "准考证时间"},
        {"F_LXphone", "联系方式"}, {"F_JLemp", "教练员"},       {"F_CPcode", "车牌号码"},  {"F_memo1", "备注"},
        {"F_kemu1", "科目一"},     {"F_zk1", "桩考"},           {"F_7x3", "七选三"},       {"F_kemu3", "科目三"}};
    GridColumns result;
    for (const auto& [field, title] : columns)
        result.append(GridColumn::forField(QLatin1String(field), QString::fromUtf8(title), 80));
    return result;
}

}  // namespace

TDLGempRecXZ::TDLGempRecXZ(TdmData& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("TDLGempRecXZ"));
    setWindowTitle(QStringLiteral("学员档案记录选择"));

    edtName_ = searchBox(QStringLiteral("edtName"), this);
    edtCode_ = searchBox(QStringLiteral("edtCode"), this);
    edtJTaddress_ = searchBox(QStringLiteral("edtJTaddress"), this);
    auto* find = button(QStringLiteral("sbFind"), QStringLiteral("查询(F8)"), this);
    auto* panelToggle = new QToolButton(this);
    panelToggle->setObjectName(QStringLiteral("SpeedButton4"));
    panelToggle->setText(QStringLiteral("<<"));
    panelToggle->setFocusPolicy(Qt::NoFocus);
    auto* top = new QHBoxLayout;
    top->addWidget(panelToggle);
    top->addWidget(new QLabel(QStringLiteral("姓    名："), this));
    top->addWidget(edtName_);
    top->addWidget(new QLabel(QStringLiteral("档案编号："), this));
    top->addWidget(edtCode_);
    top->addWidget(new QLabel(QStringLiteral("家庭住址："), this));
    top->addWidget(edtJTaddress_, 1);
    top->addWidget(find);

    auto* splitter = new QSplitter(this);
    auto* left = new QWidget(splitter);
    left->setObjectName(QStringLiteral("Panel1"));
    values_ = new ValueListPanel(dm_, valueTypes(), {"lvValues", "cbbListType", "btnRefresh"}, left);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(values_, 1);
    grid_ = new DataGrid(splitter);
    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->setColumns(designColumns());
    grid_->setFooterVisible(false);
    grid_->view()->installEventFilter(this);
    addGridLayoutMenu(dm_, grid_, layoutKey);
    splitter->addWidget(left);
    splitter->addWidget(grid_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({170, 730});

    auto* ok = button(QStringLiteral("BitBtn1"), QStringLiteral("确定"), this);
    auto* close = button(QStringLiteral("BitBtn2"), QStringLiteral("关闭"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    resize(900, 520);

    for (QLineEdit* box : {edtName_, edtCode_, edtJTaddress_})
        connect(box, &QLineEdit::textChanged, this, &TDLGempRecXZ::search);
    connect(find, &QPushButton::clicked, this, &TDLGempRecXZ::search);
    // The button's caption names F8; the key searches too.
    connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this, &TDLGempRecXZ::search);
    connect(panelToggle, &QToolButton::clicked, this, [left, panelToggle] {
        left->setVisible(!left->isVisible());
        panelToggle->setText(left->isVisible() ? QStringLiteral("<<") : QStringLiteral(">>"));
    });
    connect(values_, &ValueListPanel::choiceChanged, this, &TDLGempRecXZ::search);
    connect(grid_, &DataGrid::rowDoubleClicked, this, &QDialog::accept);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

qint64 TDLGempRecXZ::pick(TdmData& dm, QWidget* caller, TraineeChoice& target, qint64 link) {
    TDLGempRecXZ picker(dm, caller);
    LoadGridLayout(dm, picker.grid_, layoutKey);
    picker.reloadValues();
    picker.grid_->view()->setFocus();
    DispFormPos(&picker, 1);
    if (picker.exec() != QDialog::Accepted) return link;
    if (picker.grid_->currentRow() < 0) return 0;
    target.chooseLink(picker.grid_->value(QStringLiteral("F_mainID")));
    return picker.grid_->value(QStringLiteral("F_ID")).toLongLong();
}

SqlStatement TDLGempRecXZ::query(const QString& columns, const QString& name, const QString& code,
                                 const QString& address, int listType, const QString& value) {
    SqlStatement s;
    s.add(QStringLiteral("select %1 from T_employee where (1=1) ").arg(columns));
    if (!name.trimmed().isEmpty()) s.andContains(QStringLiteral("F_name"), name.trimmed());
    if (!code.trimmed().isEmpty()) s.andContains(QStringLiteral("F_code"), code.trimmed());
    if (!address.trimmed().isEmpty()) s.andContains(QStringLiteral("F_JTaddress"), address.trimmed());
    if (!value.isNull() && listType >= 0 && listType < int(std::size(listTypes)))
        s.add(QStringLiteral("and %1 = ? ").arg(QLatin1String(listTypes[listType].column)), {value});
    s.add(QStringLiteral("order by F_code"));
    return s;
}

void TDLGempRecXZ::search() {
    // The photos stay out of a list.
    const SqlStatement s = query(TableColumns::selectList(dm_.database(), QStringLiteral("T_employee")),
                                 edtName_->text(), edtCode_->text(), edtJTaddress_->text(), values_->type(),
                                 values_->value().value_or(QString()));
    grid_->open(dm_, s.sql, s.params);
}

void TDLGempRecXZ::reloadValues() { values_->fill(); }

bool TDLGempRecXZ::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
