#include "SubsystemCommands.h"

#include "CodeCommands.h"
#include "OperatorCommands.h"
#include "ReminderCommands.h"

CommandRegistry subsystemCommands() {
    CommandRegistry registry;
    registerOperatorCommands(registry);
    registerCodeCommands(registry);
    registerReminderCommands(registry);
    return registry;
}
