#pragma once

class CommandRegistry;

// 学员收款 (Action209): the payment list.
void registerPaymentCommands(CommandRegistry& registry);
