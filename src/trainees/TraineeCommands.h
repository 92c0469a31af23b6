#pragma once

class CommandRegistry;

// 新增 (Action201), 修改 (Action202) and 复制 (Action207): the trainee editor on
// the main list's current trainee.
void registerTraineeCommands(CommandRegistry& registry);
