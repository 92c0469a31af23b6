#pragma once

#include <QString>
#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

// A push button that Enter on another input never presses.
QPushButton* plainButton(QWidget* parent, const char* objectName, const QString& text);

// The buttons side by side at the right end of a row, as a dialog's buttons stand.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);

// The 确定 / 取消 row at the foot of a small dialog, to the right: 确定 (btnOK,
// the default button) accepts, 取消 (btnCancel) rejects.
QHBoxLayout* okCancelButtons(QDialog* dialog);
