#pragma once

class CommandRegistry;

// 选项... (Action104): the code dictionary.
void registerCodeCommands(CommandRegistry& registry);
