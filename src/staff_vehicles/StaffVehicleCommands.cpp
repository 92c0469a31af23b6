/*
 * Maps the command names Action209 and Action210 to the staff and vehicle list windows' run
 * functions.
 */
#include "StaffVehicleCommands.h"

#include "CommandRegistry.h"
#include "FrmCarListMan.h"
#include "FrmEmpListMan.h"

void registerStaffVehicleCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("Action209"), &TfrmEmpListMan::run);
    registry.add(QStringLiteral("Action210"), &TfrmCarListMan::run);
}
