#pragma once

class CommandRegistry;

// 统计 (Action401): the statistics chart; 学员档案综合统计 (Action403),
// 学员补考统计分析 (Action404), 学员档案科目统计 (Action405), 学员收款明细统计
// (Action406) and 学员收款汇总统计 (Action407): the statistics windows.
void registerStatisticsCommands(CommandRegistry& registry);
