/*
 * Registers the two operator commands. Each one opens a modal dialog on the stack with the command
 * context's data module and parent, and places it with DispFormPos before exec().
 */
#include "OperatorCommands.h"

#include "CommandRegistry.h"
#include "DispFormPos.h"
#include "FrmModPass.h"
#include "FrmOperGl.h"

void registerOperatorCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("Action102"), [](const CommandContext& context) {
        TfrmModPass window(context.dm, context.parent);
        DispFormPos(&window, 1);
        window.exec();
    });
    registry.add(QStringLiteral("Action103"), [](const CommandContext& context) {
        TfrmOperGl window(context.dm, context.parent);
        DispFormPos(&window, 0);
        window.exec();
    });
}
