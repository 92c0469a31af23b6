#pragma once

#include <functional>

#include "CommandRegistry.h"
#include "ModalDriver.h"
#include "NoMainWindow.h"
#include "SubsystemCommands.h"

// Runs a main-window command as its subsystem registered it, for windows that
// never reach the main window: `step` runs on the modal window named `window`
// once it is up, which is closed afterwards. False when no subsystem
// registered the command.
inline bool runCommand(TdmData& dm, const QString& command, const QString& window,
                       std::function<void(QWidget*)> step) {
    NoMainWindow main;
    const CommandRegistry::Handler open = subsystemCommands().handler(command);
    if (!open) return false;
    whenModal(window, std::move(step));
    open(CommandContext{dm, nullptr, main});
    return true;
}
