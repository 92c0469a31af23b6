#pragma once

#include "CommandRegistry.h"

// What each subsystem's main-window commands open, gathered once.
CommandRegistry subsystemCommands();
