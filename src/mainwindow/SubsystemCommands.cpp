#include "SubsystemCommands.h"

#include "CodeCommands.h"
#include "ImportCommands.h"
#include "MakeUpCommands.h"
#include "OperatorCommands.h"
#include "PaymentCommands.h"
#include "ReminderCommands.h"
#include "ReportCommands.h"
#include "StaffVehicleCommands.h"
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
    registerImportCommands(registry);
    ReportCommands::registerCommands(registry);
    return registry;
}
