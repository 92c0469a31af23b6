#pragma once

#include <QString>

// Writes a database file whose one table `big` (F_key, F_text; `rows` rows over
// many pages) has a damaged page about two thirds of the way through: a scan
// returns the first rows, then fails as a disk with bad sectors or a network
// share that drops mid-read does. False when the file could not be made.
bool writeDamagedDatabase(const QString& path, int rows = 3000);
