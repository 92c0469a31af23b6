#pragma once

#include <QString>

class QWidget;
class TdmData;
struct DatabaseAddress;

// A backup taken while the office waits: the consistent copy of the program's
// database onto target runs on a worker thread, with a busy box over the window.
bool backupWithProgress(QWidget* parent, TdmData& dm, const QString& target, QString* error = nullptr);

// Compaction of the database file while the office waits, with its progress
// shown; the caller closes the program's connection first.
bool compactWithProgress(QWidget* parent, const DatabaseAddress& database);
