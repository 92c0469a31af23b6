/*
 * Builds and reads the tick-box lists of the operator windows, and holds the fixed trainee scope
 * texts indexed by scope.
 */
#include "OperatorWidgets.h"

#include <QListWidget>
#include <algorithm>

QListWidget* tickList(QWidget* parent, const char* objectName, const QStringList& texts) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(objectName));
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    // Two columns filled top to bottom; a long list grows more columns to the right.
    constexpr int kRowHeight = 22;
    constexpr int kMostRows = 17;
    list->setGridSize(QSize(170, kRowHeight));
    // Width fits two 170-pixel columns, and height shows half the items, between 6 and 17 rows.
    // For example, 30 texts give 15 rows, so 15 × 22 + 28 = 358 pixels, while 5 texts still get 6
    // rows.
    list->setMinimumSize(2 * 170 + 12, std::clamp<int>((texts.size() + 1) / 2, 6, kMostRows) * kRowHeight + 28);
    for (const QString& text : texts) {
        auto* item = new QListWidgetItem(text, list);
        // Items can be ticked but not selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

QStringList tickedTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) texts.append(list->item(i)->text());
    return texts;
}

void setTicked(QListWidget* list, int row, bool ticked) {
    // row must be a valid index; item() returns null otherwise.
    list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

const QStringList& traineeScopeTexts() {
    // Built once on first call and shared by every caller.
    static const QStringList texts{QStringLiteral("全部显示学员的档案"), QStringLiteral("显示本业务员的学员"),
                                   QStringLiteral("显示所列业务员学员")};
    return texts;
}
