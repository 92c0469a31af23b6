#pragma once

#include <QString>

class QWidget;
class TdmData;

// A backup taken while the office waits: the consistent copy of the program's
// database onto target runs on a worker thread, with a busy box over the window.
bool backupWithProgress(QWidget* parent, TdmData& dm, const QString& target, QString* error = nullptr);
