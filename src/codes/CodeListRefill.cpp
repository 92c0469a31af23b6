/*
 * Keeps a map from combo boxes to code type keys and refills a box's items from CodeStore whenever
 * it gains focus, keeping the text it showed; fill() refreshes every registered box at once.
 */
#include "CodeListRefill.h"

#include <QComboBox>
#include <QEvent>

#include "CodeStore.h"
#include "ListControls.h"

CodeListRefill::CodeListRefill(TdmData& dm, QObject* parent) : QObject(parent), dm_(dm) {}

void CodeListRefill::add(QComboBox* box, const QString& typeKey) {
    box->installEventFilter(this);
    types_.insert(box, typeKey);
}

void CodeListRefill::fill() {
    for (auto it = types_.cbegin(); it != types_.cend(); ++it) fill(it.key());
}

void CodeListRefill::fill(QComboBox* box) {
    // Remembered before setItems replaces the items, so the shown text survives the refill.
    const QString text = box->currentText();
    setItems(box, CodeStore::pickItems(dm_, types_.value(box)));
    box->setCurrentText(text);
}

bool CodeListRefill::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QComboBox*>(watched); types_.contains(box)) fill(box);
    return QObject::eventFilter(watched, event);
}
