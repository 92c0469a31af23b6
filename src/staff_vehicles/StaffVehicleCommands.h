#pragma once

class CommandRegistry;

// 员工档案 (Action209): the staff list; 车辆档案 (Action210): the vehicle list.
void registerStaffVehicleCommands(CommandRegistry& registry);
