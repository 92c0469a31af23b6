#pragma once

#include <QString>
#include <functional>

class QWidget;

// Runs work that takes a while (compacting the database) on a worker thread.
// Meanwhile a box over the window shows `label` with a moving bar, the windows
// keep painting and the office cannot start anything else; the box cannot be
// closed before the work ends. Returns what the work returned. The work must
// not touch widgets or the program's shared database connection.
bool runBusy(QWidget* parent, const QString& label, const std::function<bool()>& work);

// The same for work that can say how far it is: it calls `progress(done)` from
// its thread now and then, and the bar shows done out of `total`.
using BusyProgress = std::function<void(int done)>;
bool runBusy(QWidget* parent, const QString& label, int total, const std::function<bool(const BusyProgress&)>& work);
