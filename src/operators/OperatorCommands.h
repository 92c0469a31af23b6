#pragma once

class CommandRegistry;

// 更改密码 (Action102) and 用户权限 (Action103).
void registerOperatorCommands(CommandRegistry& registry);
