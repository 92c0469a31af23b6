#pragma once

#include <QString>

// Creating a program home from the delivered files: config.ini, data/DovOrerData.db
// with the delivered tables and seed rows, the Qr/ report folder, a backup folder,
// the read-me and the sample workbooks of the Excel import.
namespace HomeSetup {

// A new home. Refuses to overwrite an existing database; an existing config.ini is kept.
bool initHome(const QString& dir, QString* error);

// Adds whatever of a home is missing and keeps everything that is there, the
// database included. config.ini comes last, so a home whose setup was cut short
// has none and is completed on the next try.
bool completeHome(const QString& dir, QString* error);

// Copies the delivered report templates the home's Qr/ folder lacks (those a
// later release adds) and keeps the school's own. False when one could not be written.
bool addMissingReports(const QString& dir);

}  // namespace HomeSetup
