#include "DLGempRecXZ.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "DataDm.h"
#include "DataGrid.h"
#include "DispFormPos.h"
#include "GridLayout.h"
#include "InputLimits.h"
#include "MessageService.h"
#include "TableColumns.h"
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
    cbbListType_ = new QComboBox(left);
    cbbListType_->setObjectName(QStringLiteral("cbbListType"));
    for (const ListType& t : listTypes) cbbListType_->addItem(QString::fromUtf8(t.title));
    auto* refresh = button(QStringLiteral("btnRefresh"), QStringLiteral("刷新列表"), left);
    values_ = new QTreeWidget(left);
    values_->setObjectName(QStringLiteral("lvValues"));
    values_->setRootIsDecorated(false);
    values_->setColumnCount(2);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(cbbListType_, 1);
    typeRow->addWidget(refresh);
    leftLayout->addLayout(typeRow);
    leftLayout->addWidget(values_, 1);
    grid_ = new DataGrid(splitter);
    grid_->setObjectName(QStringLiteral("DBGridEh1"));
    grid_->setColumns(designColumns());
    grid_->setFooterVisible(false);
    grid_->view()->installEventFilter(this);
    grid_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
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
    connect(cbbListType_, &QComboBox::currentIndexChanged, this, &TDLGempRecXZ::reloadValues);
    connect(refresh, &QPushButton::clicked, this, &TDLGempRecXZ::reloadValues);
    connect(values_, &QTreeWidget::itemClicked, this, &TDLGempRecXZ::search);
    connect(grid_, &DataGrid::rowDoubleClicked, this, &QDialog::accept);
    connect(grid_->view(), &QWidget::customContextMenuRequested, this, &TDLGempRecXZ::gridMenu);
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

SqlStatement TDLGempRecXZ::query(const QString& name, const QString& code, const QString& address, int listType,
                                 const QString& value) {
    SqlStatement s;
    s.add(QStringLiteral("select * from T_employee where (1=1) "));
    if (!name.trimmed().isEmpty()) s.andContains(QStringLiteral("F_name"), name.trimmed());
    if (!code.trimmed().isEmpty()) s.andContains(QStringLiteral("F_code"), code.trimmed());
    if (!address.trimmed().isEmpty()) s.andContains(QStringLiteral("F_JTaddress"), address.trimmed());
    if (!value.isNull() && listType >= 0 && listType < int(std::size(listTypes)))
        s.add(QStringLiteral("and %1 = ? ").arg(QLatin1String(listTypes[listType].column)), {value});
    s.add(QStringLiteral("order by F_code"));
    return s;
}

void TDLGempRecXZ::search() {
    SqlStatement s = query(edtName_->text(), edtCode_->text(), edtJTaddress_->text(), cbbListType_->currentIndex(),
                           chosenValue());
    // The photos stay out of a list.
    s.sql.replace(QStringLiteral("select * "),
                  QStringLiteral("select %1 ").arg(TableColumns::selectList(dm_.database(), QStringLiteral("T_employee"))));
    grid_->open(dm_, s.sql, s.params);
}

QString TDLGempRecXZ::chosenValue() const {
    QTreeWidgetItem* item = values_->currentItem();
    if (!item || values_->indexOfTopLevelItem(item) <= 0) return QString();
    return item->text(1);
}

void TDLGempRecXZ::reloadValues() {
    const int type = cbbListType_->currentIndex();
    values_->clear();
    const QStringList values =
        dm_.FillItems(QStringLiteral("select distinct F_name from t_code where (F_name <> '') and F_type = ?"),
                      {QLatin1String(listTypes[type].codeType)});
    auto* all = new QTreeWidgetItem(values_, {QString(), QStringLiteral("全部")});
    values_->setCurrentItem(all);
    search();
    values_->setHeaderLabels({QString(), QString::fromUtf8(listTypes[type].title)});
    int number = 0;
    for (const QString& v : values)
        if (!v.isEmpty()) new QTreeWidgetItem(values_, {QString::number(++number), v});
    values_->resizeColumnToContents(0);
}

void TDLGempRecXZ::gridMenu(const QPoint& at) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("显示字段列表"), this, [this] { ChooseGridFields(grid_); });
    menu.addAction(QStringLiteral("保存当前设置"), this, [this] {
        if (ShowMess(QStringLiteral("真的要保存当前网格设置吗？"), MessageService::Question) == MessageService::Yes)
            SaveGridLayout(dm_, grid_, layoutKey);
    });
    menu.exec(grid_->view()->viewport()->mapToGlobal(at));
}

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
