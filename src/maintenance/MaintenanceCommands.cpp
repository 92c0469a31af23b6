/*
 * Binds the two maintenance command ids to the run functions of their dialogs.
 */
#include "MaintenanceCommands.h"

#include "CommandRegistry.h"
#include "FrmDataBack.h"
#include "FrmDataClear.h"

void registerMaintenanceCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("Action502"), &TFrmDataClear::run);
    registry.add(QStringLiteral("Action503"), &TFrmDataBack::run);
}
