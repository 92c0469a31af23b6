#pragma once

#include <QStringList>

class QAction;
class QWidget;
class RecordCursor;
class TdmData;

// What the detail panes need of the window they sit in: the data module, the
// trainee list whose current trainee they show, and the window's commands.
class PaneHost {
public:
    virtual ~PaneHost() = default;

    virtual TdmData& dm() = 0;
    virtual RecordCursor& traineeCursor() = 0;
    virtual void focusTraineeGrid() = 0;
    // The command by objectName, nullptr when there is none.
    virtual QAction* command(const QString& name) const = 0;
    // Puts the named commands on a menu or bar in order; "-" is a separator.
    virtual void addCommands(QWidget* target, const QStringList& entries) const = 0;
};
