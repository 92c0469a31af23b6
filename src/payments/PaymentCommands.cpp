/*
 * Binds the Action211 command name to the payment list's run.
 */
#include "PaymentCommands.h"

#include "CommandRegistry.h"
#include "FrmSKrecMan.h"

void registerPaymentCommands(CommandRegistry& registry) { registry.add(QStringLiteral("Action211"), &TfrmSKrecMan::run); }
