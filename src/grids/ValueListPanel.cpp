/*
 * Builds the value list panel: a grid of the chosen type's values under a "全部" row, with a type
 * box and a refresh button below it. Changing the type or pressing refresh runs fill(), which
 * reopens the grid with the type's statement wrapped by valueListSql(), stands on row 0 and emits
 * choiceChanged once. Moving between rows also emits it, except while fill() runs. value() reads
 * F_name of the current row.
 */
#include "ValueListPanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "DataGrid.h"

// The values get keys 1, 2, … from row_number(), so for values A and B the rows are (0, 全部), (1,
// A), (2, B), and ordering by F_key puts 全部 first.
QString valueListSql(const QString& valuesSql) {
    return QStringLiteral("select 0 as F_key, '全部' as F_name union all "
                          "select row_number() over () as F_key, F_name from (%1) names order by F_key")
        .arg(valuesSql);
}

ValueListPanel::ValueListPanel(TdmData& dm, const QList<ValueListType>& types, const Names& names, QWidget* parent)
    : QWidget(parent), dm_(dm), types_(types) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);

    list_ = new DataGrid(this);
    list_->setObjectName(QLatin1String(names.list));
    list_->setFooterVisible(false);
    list_->setColumns({GridColumn::forField(QStringLiteral("F_key"), QString(), 36),
                       GridColumn::forField(QStringLiteral("F_name"), types_.value(0).title, 120)});
    column->addWidget(list_, 1);

    auto* typeRow = new QHBoxLayout;
    type_ = new QComboBox(this);
    type_->setObjectName(QLatin1String(names.type));
    for (const ValueListType& t : types_) type_->addItem(t.item);
    auto* refresh = new QPushButton(QStringLiteral("刷新列表"), this);
    refresh->setObjectName(QLatin1String(names.refresh));
    typeRow->addWidget(type_, 1);
    typeRow->addWidget(refresh);
    column->addLayout(typeRow);

    connect(type_, &QComboBox::currentIndexChanged, this, &ValueListPanel::fill);
    connect(refresh, &QPushButton::clicked, this, &ValueListPanel::fill);
    // filling_ keeps the row moves made by open() and setCurrentRow() from emitting, so fill()
    // emits only once.
    connect(list_, &DataGrid::currentRowChanged, this, [this] {
        if (!filling_) Q_EMIT choiceChanged();
    });
}

int ValueListPanel::type() const { return type_->currentIndex(); }

// QList::value() yields an empty type for an index out of range, so an empty type box also lists
// nothing.
bool ValueListPanel::listsNothing() const { return types_.value(type()).valuesSql.isEmpty(); }

std::optional<QString> ValueListPanel::value() const {
    // Row 0 is the 全部 row; a row below 0 gives nothing too.
    if (list_->currentRow() <= 0 || listsNothing()) return std::nullopt;
    return list_->value(QStringLiteral("F_name")).toString();
}

void ValueListPanel::fill() {
    if (type() < 0 || type() >= types_.size()) return;
    // A type without values keeps the list as it stands and chooses nothing.
    if (listsNothing()) {
        Q_EMIT choiceChanged();
        return;
    }
    filling_ = true;
    list_->open(dm_, valueListSql(types_[type()].valuesSql), types_[type()].valuesParams);
    list_->setCurrentRow(0);
    GridColumns columns = list_->columns();
    if (columns.size() > 1) {
        columns[1].caption = types_[type()].title;
        list_->setColumns(columns);
    }
    filling_ = false;
    Q_EMIT choiceChanged();
}
