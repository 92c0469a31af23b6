#include "SubsystemCommands.h"

#include "CodeCommands.h"
#include "OperatorCommands.h"
#include "ReminderCommands.h"
#include "ReportCommands.h"

CommandRegistry subsystemCommands() {
    CommandRegistry registry;
    registerOperatorCommands(registry);
    registerCodeCommands(registry);
    registerReminderCommands(registry);
    ReportCommands::registerCommands(registry);
    return registry;
}
