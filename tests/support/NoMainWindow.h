#pragma once

#include <cstdlib>

#include "CommandRegistry.h"

// The main window as a command's window sees it, for commands whose windows
// never reach it (the list windows): any call into it aborts the test.
class NoMainWindow : public MainWindowLink {
public:
    qint64 currentTraineeId() override { return 0; }
    RecordCursor& traineeCursor() override { std::abort(); }
    ReportSource listedTrainees() override { return {}; }
    bool locateTrainee(const QString&, const QVariant&) override { return false; }
    bool runIfVisible(const QString&) override { return false; }
    int backupMode() const override { return 0; }
    void setBackupMode(int) override {}
    void reloadTrainees() override {}
    void endProgram() override { std::abort(); }
};
