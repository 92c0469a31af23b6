#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "MessageService.h"

class IniFile;
class TdmData;

// What the connection step shows while it works: the start-up window's status
// line, and hiding and showing that window around the recovery dialog.
struct ConnectionHooks {
    std::function<void(const QString&)> status = [](const QString&) {};
    std::function<void()> hideSplash = [] {};
    std::function<void()> showSplash = [] {};
};

// Opens the configured database. While it cannot be opened, asks for the file in
// another folder (only the folder is stored, in config / ds) or a database
// server's address (config / server) and tries again. A server that wants a
// password libpq's files do not hold asks for it first.
// Returns false when the user cancels. Once connected it clears what backups
// cut short left behind and warns, once, when the database folder can only be read.
bool connectWithRecovery(TdmData& dm, const ConnectionHooks& hooks);

// The recovery choice: a database file or a server (shown with the reason the
// last connection to it failed); nullopt when the user cancels.
std::optional<DatabaseLocation> chooseDatabaseLocation(TdmData& dm, const QString& serverProblem = QString());
// Writes the choice into config.ini: a file's folder to config / ds (and no
// server), or the server's address to config / server. An address carrying a
// password or one libpq cannot read is refused with a message; false then, or
// when config.ini cannot be written (also told).
bool storeDatabaseLocation(IniFile& config, const DatabaseLocation& chosen);
