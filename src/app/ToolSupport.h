#pragma once

#include <QString>

// What every velmor-tool command shares: the usage text (exit code 2) and a
// failure told on stderr (exit code 1).
int toolUsage();
int toolFailure(const QString& message);
