#pragma once

class QDialog;
class QHBoxLayout;

// The 确定 / 取消 row at the foot of a small dialog, to the right: 确定 (btnOK,
// the default button) accepts, 取消 (btnCancel) rejects.
QHBoxLayout* okCancelButtons(QDialog* dialog);
