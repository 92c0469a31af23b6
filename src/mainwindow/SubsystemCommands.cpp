#include "SubsystemCommands.h"

#include "CodeCommands.h"
#include "OperatorCommands.h"

CommandRegistry subsystemCommands() {
    CommandRegistry registry;
    registerOperatorCommands(registry);
    registerCodeCommands(registry);
    return registry;
}
