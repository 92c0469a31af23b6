#pragma once

class QLineEdit;
class TdmData;

// A staff or vehicle input keeps what the user types; its trailing pick button
// (the action "<input>Button") runs the picker with the input's text and puts
// the picker's answer into the input.

// Staff names: coach, salesman, collector, driver.
void attachStaffPicker(QLineEdit* input, TdmData& dm);
// Vehicle plates.
void attachVehiclePicker(QLineEdit* input, TdmData& dm);
