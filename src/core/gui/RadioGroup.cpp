/*
 * Builds a group box holding a row of radio buttons registered in a QButtonGroup, and finds that
 * box again through the group's parent.
 */
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

QButtonGroup* radioGroup(QWidget* parent, const char* name, const QString& title, const QStringList& items,
                         int checked) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(box);
    // Without a title, the vertical margins drop to zero and the box is drawn flat.
    row->setContentsMargins(4, title.isEmpty() ? 0 : 4, 4, title.isEmpty() ? 0 : 4);
    if (title.isEmpty()) box->setFlat(true);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        group->addButton(radio, i);
        row->addWidget(radio);
    }
    // checked must be an id from 0 to items.size() - 1, since button() gives null for any other
    // id.
    group->button(checked)->setChecked(true);
    return group;
}

// Null when the group's parent is not a group box.
QGroupBox* radioBox(const QButtonGroup* group) { return qobject_cast<QGroupBox*>(group->parent()); }
