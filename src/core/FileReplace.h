#pragma once

#include <QString>

// Files the program writes whole (backups, exports) are written beside their
// target under a partial name first and moved over the target only when
// complete: whoever opens the target sees the old file or the new one, never a
// half-written or missing one.

// The name a file is written under until it is complete: "<target>.part".
QString partFilePath(const QString& target);

// Moves the finished file over the target in one step, replacing an existing
// target. On failure the finished file is removed, the target is left as it
// was and *error says why.
bool moveIntoPlace(const QString& finished, const QString& target, QString* error = nullptr);
