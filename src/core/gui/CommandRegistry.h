#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "ReportSource.h"
#include "SqlStatement.h"

class QWidget;
class RecordCursor;
class TdmData;

// What the windows a main-window command opens reach of the main window: its
// trainee list and its permission-gated commands.
class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    // F_ID of the trainee list's current trainee; 0 when the list is empty.
    virtual qint64 currentTraineeId() = 0;
    // The trainee list as the trainee editor walks and reopens it.
    virtual RecordCursor& traineeCursor() = 0;
    // The listed trainees in the list's order as the report source "frxMain".
    virtual ReportSource listedTrainees() = 0;
    // Makes the first listed trainee whose column holds the value current; false
    // when the list (as its filter stands) has none.
    virtual bool locateTrainee(const QString& column, const QVariant& value) = 0;
    // Triggers the named command when the operator may see it; false otherwise.
    virtual bool runIfVisible(const QString& command) = 0;
    // The automatic backup mode (config / ibak) the main window keeps from start-up.
    virtual int backupMode() const = 0;
    virtual void setBackupMode(int mode) = 0;
    // Lists the trainees again: the database under the list was replaced.
    virtual void reloadTrainees() = 0;
    // Ends the program once the open window has closed, without the exit
    // question and without the backup at close.
    virtual void endProgram() = 0;
};

// Everything a command's window is opened with.
struct CommandContext {
    TdmData& dm;
    QWidget* parent;
    MainWindowLink& main;
};

// Each subsystem says what its commands open; the main window only looks the
// handlers up by the command's objectName, so it needs none of their windows.
class CommandRegistry {
public:
    using Handler = std::function<void(const CommandContext&)>;
    // The trainee query dialog behind "高级查找...": a statement without order
    // (ending in a blank), or nothing when the user closed it.
    using AdvancedSearch = std::function<std::optional<SqlStatement>(const CommandContext&)>;

    void add(const QString& command, Handler handler) { handlers_.insert(command, std::move(handler)); }
    Handler handler(const QString& command) const { return handlers_.value(command); }
    QStringList commands() const { return handlers_.keys(); }
    // What runs once, in the order added, when the main window is first shown.
    void addAtStart(Handler step) { atStart_.append(std::move(step)); }
    const QList<Handler>& atStart() const { return atStart_; }
    void setAdvancedSearch(AdvancedSearch dialog) { advancedSearch_ = std::move(dialog); }
    const AdvancedSearch& advancedSearch() const { return advancedSearch_; }

private:
    QHash<QString, Handler> handlers_;
    QList<Handler> atStart_;
    AdvancedSearch advancedSearch_;
};
