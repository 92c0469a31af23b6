#pragma once

class CommandRegistry;

// 学员补考 (Action208): the make-up exam list.
void registerMakeUpCommands(CommandRegistry& registry);
