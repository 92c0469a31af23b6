#include "ReminderCommands.h"

#include "CommandRegistry.h"
#include "FrmAwokeGl.h"

void registerReminderCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("Action402"), &TfrmAwokeGl::run);
    registry.addAtStart([](const CommandContext& context) { TfrmAwokeGl::popUpAtStart(context); });
}
