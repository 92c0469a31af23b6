/*
 * Gathers the main-window commands of every subsystem into one CommandRegistry by calling each
 * subsystem's registration function in turn on the same registry, then returns the filled registry
 * by value. The report commands register through a static member of ReportCommands rather than a
 * free function.
 */
#include "SubsystemCommands.h"

#include "CodeCommands.h"
#include "MaintenanceCommands.h"
#include "ImportCommands.h"
#include "MakeUpCommands.h"
#include "OperatorCommands.h"
#include "PaymentCommands.h"
#include "ReminderCommands.h"
#include "ReportCommands.h"
#include "SettingsCommands.h"
#include "StaffVehicleCommands.h"
#include "StatisticsCommands.h"
#include "TraineeCommands.h"

CommandRegistry subsystemCommands() {
    CommandRegistry registry;
    registerOperatorCommands(registry);
    registerCodeCommands(registry);
    registerTraineeCommands(registry);
    registerReminderCommands(registry);
    registerMakeUpCommands(registry);
    registerPaymentCommands(registry);
    registerStaffVehicleCommands(registry);
    registerMaintenanceCommands(registry);
    registerStatisticsCommands(registry);
    registerImportCommands(registry);
    ReportCommands::registerCommands(registry);
    registerSettingsCommands(registry);
    return registry;
}
