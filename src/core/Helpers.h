#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "OwnConnection.h"

// Password storage and database compaction, the services the windows expect of
// the helper library. Messages are in MessageService.h, window placement in the
// GUI layer (DispFormPos).

// The stored form of a password: an Argon2id hash; the empty password is stored
// as the empty text, as the delivered admin operator has it. Nothing when the
// hash cannot be made (it needs 64 MiB): storing "" then would open the account
// with the empty password, so the caller must not save.
std::optional<QString> SavePass(const QString& password);
// The message the windows show when SavePass fails.
QString passwordHashFailedText();
// True when the typed password (compared exactly, blanks included) matches the stored form.
bool CheckPass(const QString& stored, const QString& typed);

// Checks the database file's integrity, then rebuilds it in place (VACUUM) and
// renews the planner's statistics. The caller closes its own connection first.
// It works on a connection of its own, so it may run on a worker thread, and
// tells `progress` how far it is in thousandths now and then (from that thread;
// an estimate, since SQLite cannot say how much of a step is left). True on
// success; on failure the file is left as it was.
bool CompactDatabase(const QString& path, const std::function<void(int permille)>& progress = {});

// The same for the school's database wherever it is. On a server, the server
// rebuilds what changes left behind and renews the planner's statistics
// (VACUUM ANALYZE); it checks its pages itself as it reads them.
bool CompactDatabase(const DatabaseAddress& address, const std::function<void(int permille)>& progress = {});
