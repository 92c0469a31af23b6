#include "SubsystemCommands.h"

#include "CodeCommands.h"
#include "OperatorCommands.h"
#include "ReminderCommands.h"
#include "ReportCommands.h"
#include "TraineeCommands.h"

CommandRegistry subsystemCommands() {
    CommandRegistry registry;
    registerOperatorCommands(registry);
    registerCodeCommands(registry);
    registerTraineeCommands(registry);
    registerReminderCommands(registry);
    ReportCommands::registerCommands(registry);
    return registry;
}
