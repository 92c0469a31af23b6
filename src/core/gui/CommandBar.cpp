/*
 * Keeps a window's tool bar actions in a name-to-action hash, so navigation and bound keys reach
 * them by name. addNavigation stores the cursor that navigate then moves. navigate greys or
 * brightens the button pairs by where the move ends. bindKeys installs an application-wide event
 * filter on first use; the filter maps key presses in this window to command names and triggers
 * the matching action. The destructor removes the filter if keys were bound.
 */
#include "CommandBar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

CommandBar::CommandBar(QWidget* window) : QToolBar(window), window_(window) {
    setObjectName(QStringLiteral("ToolBar1"));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

CommandBar::~CommandBar() {
    // The filter is only installed once keys are bound, so it is removed only in that case.
    if (!keys_.isEmpty()) qApp->removeEventFilter(this);
}

QAction* CommandBar::add(const char* name, const QString& text, const std::function<void()>& run) {
    QAction* action = addAction(text);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, run);
    // A second command of the same name replaces the first in the lookup, while the earlier action
    // stays on the bar.
    commands_.insert(QLatin1String(name), action);
    return action;
}

QAction* CommandBar::insert(QAction* before, const char* name, const QString& text) {
    // Unlike add, nothing is connected here; the caller connects the action's triggered signal.
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    insertAction(before, action);
    commands_.insert(QLatin1String(name), action);
    return action;
}

void CommandBar::addNavigation(RecordCursor& cursor) {
    cursor_ = &cursor;
    add("tbFirst", QStringLiteral("首项"), [this] { navigate(RecordCursor::Move::First); });
    add("tbPrior", QStringLiteral("前项"), [this] { navigate(RecordCursor::Move::Prior); });
    add("tbNext", QStringLiteral("后项"), [this] { navigate(RecordCursor::Move::Next); });
    add("tbLast", QStringLiteral("末项"), [this] { navigate(RecordCursor::Move::Last); });
}

void CommandBar::enablePair(const char* a, const char* b, bool on) {
    // Both names must already be commands of the bar, since command() gives null for an unknown
    // name.
    command(QLatin1String(a))->setEnabled(on);
    command(QLatin1String(b))->setEnabled(on);
}

void CommandBar::navigate(RecordCursor::Move to) {
    switch (to) {
        case RecordCursor::Move::First:
        case RecordCursor::Move::Last: {
            const bool first = to == RecordCursor::Move::First;
            // The ends are set from the move asked for, not from its result: after First, 首项 and
            // 前项 grey while 后项 and 末项 brighten.
            cursor_->move(to);
            enablePair("tbFirst", "tbPrior", !first);
            enablePair("tbNext", "tbLast", first);
            break;
        }
        case RecordCursor::Move::Prior:
            if (!cursor_->move(to)) enablePair("tbFirst", "tbPrior", false);
            enablePair("tbNext", "tbLast", true);
            break;
        case RecordCursor::Move::Next:
            if (!cursor_->move(to)) enablePair("tbNext", "tbLast", false);
            enablePair("tbFirst", "tbPrior", true);
            break;
    }
}

void CommandBar::bindKeys(const QHash<int, QString>& keys) {
    // The filter is installed only on the first call; later calls just replace the key table.
    if (keys_.isEmpty()) qApp->installEventFilter(this);
    keys_ = keys;
}

// Installed on the application, so the keys act in the window's inputs too.
bool CommandBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !window_->isVisible()) return QToolBar::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_) return QToolBar::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only Ctrl, Shift and Alt count toward the combination; e.g. Ctrl+S looks up
    // Qt::ControlModifier | Qt::Key_S.
    const int combination =
        (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)).toInt() | key->key();
    const QString name = keys_.value(combination);
    if (name.isEmpty()) return QToolBar::eventFilter(watched, event);
    if (QAction* action = command(name); action && action->isEnabled() && action->isVisible()) action->trigger();
    // A bound key is consumed even when its command is disabled or hidden, so it never reaches the
    // focused input.
    return true;
}
