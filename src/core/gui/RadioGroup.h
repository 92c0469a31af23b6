#pragma once

#include <QString>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QWidget;

// A radio group as the office's forms show it: a box (titled, or flat without
// a title) named `name`, its buttons in a row, ids 0, 1, … in the order given,
// the `checked` one chosen. The box is the group's parent.
QButtonGroup* radioGroup(QWidget* parent, const char* name, const QString& title, const QStringList& items,
                         int checked);
// The box of a group made by radioGroup, for placing it in a layout.
QGroupBox* radioBox(const QButtonGroup* group);
