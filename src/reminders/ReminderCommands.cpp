#include "ReminderCommands.h"

#include "CommandRegistry.h"
#include "FrmAwokeGl.h"
#include "FrmDeadlineGl.h"
#include "FrmDeadlineRules.h"

void registerReminderCommands(CommandRegistry& registry) {
    // Each action name maps to a window's run, which the registry calls when that main-window
    // action fires.
    registry.add(QStringLiteral("Action402"), &TfrmAwokeGl::run);
    registry.add(QStringLiteral("Action408"), &TfrmDeadlineGl::run);
    // The rules window takes only the data module and parent, so a lambda adapts it to the command
    // signature.
    registry.add(QStringLiteral("Action106"), [](const CommandContext& c) { TfrmDeadlineRules::run(c.dm, c.parent); });
    // Both start hooks run when the main window starts; each list decides for itself whether to
    // appear.
    registry.addAtStart([](const CommandContext& context) { TfrmAwokeGl::popUpAtStart(context); });
    registry.addAtStart([](const CommandContext& context) { TfrmDeadlineGl::popUpAtStart(context); });
}
