#pragma once

class CommandRegistry;

// 导入学员资料 (Action501), 导入员工档案 (Action506), 导入车辆档案 (Action507):
// the Excel import into the trainee, staff or vehicle table.
void registerImportCommands(CommandRegistry& registry);
