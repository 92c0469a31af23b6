#pragma once

class CommandRegistry;

// 驾校信息 (Action101), 自定义设置 (Action105), the two contact exports (Action305,
// Action306) and 关于我们 (miAbout).
void registerSettingsCommands(CommandRegistry& registry);
