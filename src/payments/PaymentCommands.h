#pragma once

class CommandRegistry;

// 学员收款 (Action211): the payment list.
void registerPaymentCommands(CommandRegistry& registry);
