#pragma once

class CommandRegistry;

// 新增 (Action201), 修改 (Action202) and 复制 (Action207): the trainee editor on
// the main list's current trainee; the trainee query dialog behind "高级查找...".
void registerTraineeCommands(CommandRegistry& registry);
