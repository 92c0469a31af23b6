#pragma once

class CommandRegistry;

// The data maintenance commands of the main window: 系统数据清理 (Action502)
// and 数据备份恢复 (Action503).
void registerMaintenanceCommands(CommandRegistry& registry);
