/*
 * A checkable list of the grid's column captions, one item per column in the order given, ticked
 * where the column is visible; ticked() reads the ticks back in that same order, so entry i
 * answers for column i.
 */
#include "FrmDispFieldXZ.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "DispFormPos.h"

TFrmDispFieldXZ::TFrmDispFieldXZ(const GridColumns& columns, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("TFrmDispFieldXZ"));
    setWindowTitle(QStringLiteral("字段列表"));
    list_->setObjectName(QStringLiteral("lbFields"));
    for (const GridColumn& c : columns) {
        auto* item = new QListWidgetItem(c.caption, list_);
        // There is no ItemIsEditable flag, so a caption can be ticked or unticked but never
        // renamed.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(c.visible ? Qt::Checked : Qt::Unchecked);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(okCancelButtons(this));
    resize(260, 400);
    DispFormPos(this, 1);
}

QList<bool> TFrmDispFieldXZ::ticked() const {
    QList<bool> result;
    for (int i = 0; i < list_->count(); ++i) result.append(list_->item(i)->checkState() == Qt::Checked);
    return result;
}
