/*
 * Binds the command name Action104 to opening the code dictionary window modally over the
 * context's parent.
 */
#include "CodeCommands.h"

#include "CommandRegistry.h"
#include "FrmCodeMan.h"

void registerCodeCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("Action104"),
                 [](const CommandContext& context) { TFrmCodeMan::run(context.dm, context.parent); });
}
