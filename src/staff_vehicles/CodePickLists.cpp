#include "CodePickLists.h"

#include <QComboBox>
#include <QEvent>

#include "CodeCombo.h"
#include "CodeStore.h"
#include "DLGcodeNewXZ.h"
#include "InputLimits.h"
#include "ListControls.h"
#include "RecordBinding.h"

CodePickLists::CodePickLists(TdmData& dm, const QString& table, QWidget* window)
    : QObject(window), dm_(dm), table_(table), window_(window) {}

CodeCombo* CodePickLists::add(const Input& input, RecordBinding& binding) {
    auto* list = new CodeCombo(QLatin1String(input.combo), QLatin1String(input.button), QString::fromUtf8(input.hint),
                               window_);
    TDLGcodeNewXZ::attach(dm_, list, QString::fromLatin1(input.typeKey), QString::fromUtf8(input.caption));
    QComboBox* box = list->combo();
    limitToColumn(box, table_, QLatin1String(input.column));
    binding.comboText(QLatin1String(input.column), box);
    box->installEventFilter(this);
    types_.insert(box, QString::fromLatin1(input.typeKey));
    return list;
}

void CodePickLists::fill() {
    for (auto it = types_.cbegin(); it != types_.cend(); ++it) fill(it.key());
}

void CodePickLists::fill(QComboBox* box) {
    const QString text = box->currentText();
    setItems(box, CodeStore::pickItems(dm_, types_.value(box)));
    box->setCurrentText(text);
}

bool CodePickLists::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QComboBox*>(watched); types_.contains(box)) fill(box);
    return QObject::eventFilter(watched, event);
}
