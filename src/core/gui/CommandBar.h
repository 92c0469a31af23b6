#pragma once

#include <QHash>
#include <QToolBar>
#include <functional>

#include "RecordCursor.h"

class QAction;

// A window's tool bar of named commands: each command's objectName is its
// name, so keys, members of a frame and tests find it. It also carries the
// navigation over the window's records and the keys the window sees before
// its controls do.
class CommandBar : public QToolBar {
    Q_OBJECT
public:
    explicit CommandBar(QWidget* window);
    ~CommandBar() override;

    QAction* add(const char* name, const QString& text, const std::function<void()>& run);
    // A command placed before another one of the bar.
    QAction* insert(QAction* before, const char* name, const QString& text);
    QAction* command(const QString& name) const { return commands_.value(name); }

    // 首项, 前项, 后项 and 末项 over the cursor. The buttons tell where the
    // records stand: a move to one end greys the two buttons toward it; a step
    // that finds the records already at their end greys them too. A step always
    // brightens the buttons the other way.
    void addNavigation(RecordCursor& cursor);
    void navigate(RecordCursor::Move to);

    // Key combinations (modifiers | key) that trigger the named commands
    // wherever the focus is in the window, each only while its command is
    // enabled and shown; the key is taken either way.
    void bindKeys(const QHash<int, QString>& keys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enablePair(const char* a, const char* b, bool on);

    QWidget* window_;
    QHash<QString, QAction*> commands_;
    RecordCursor* cursor_ = nullptr;
    QHash<int, QString> keys_;
};
