/*
 * Ties command Action208 to opening the make-up exam list modally.
 */
#include "MakeUpCommands.h"

#include "CommandRegistry.h"
#include "FrmBKrecMan.h"

void registerMakeUpCommands(CommandRegistry& registry) { registry.add(QStringLiteral("Action208"), &TfrmBKrecMan::run); }
