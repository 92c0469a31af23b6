/*
 * Installs one key filter on a window's focusable controls that turns a plain Enter into a Tab key
 * press, or into a click on a push button. Each Enter is checked in order: other keys, or Enter
 * with a modifier beyond the keypad, pass on untouched; multi-line text boxes and a combo box with
 * its list open keep the key; a non-checkable button is clicked; anything else gets a Tab.
 */
#include "EnterNavigation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

class EnterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)) return false;
        // While the list is open, Enter stays with the combo box and picks the highlighted entry.
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->view()->isVisible()) return false;
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->isCheckable()) {
            button->click();
            return true;
        }
        // A date input takes Tab to walk its year, month and day; the Tab goes to
        // its parent instead, which moves the focus on from the whole input.
        QWidget* from = widget;
        if (qobject_cast<QDateTimeEdit*>(widget) && widget->parentWidget()) from = widget->parentWidget();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(from, &tab);
        return true;
    }
};

}  // namespace

void enterMovesFocus(QWidget* window) {
    auto* filter = new EnterFilter(window);
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // Only inputs that Tab can reach get the filter. The one filter belongs to the window and
        // is deleted with it.
        if (child->focusPolicy() & Qt::TabFocus) child->installEventFilter(filter);
    }
}
