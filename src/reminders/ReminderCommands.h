#pragma once

class CommandRegistry;

// The reminder subsystem's part of the main window: 学员提醒 (Action402) and
// the due list at start.
void registerReminderCommands(CommandRegistry& registry);
