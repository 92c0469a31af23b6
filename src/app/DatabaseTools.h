#pragma once

#include <QStringList>

// The database's safety work for an administrator or a scheduled job, on the
// same code as the backup window. Each returns the exit code: 0 on success, 1
// with the reason on stderr (nothing changed), 2 for wrong arguments.

// backup HOME [DIR]: a consistent copy into DIR (default: the home's backup
// folder) under the day's name, or a name with the time when the day's file
// exists already; prints the file written.
int runBackupTool(const QStringList& args);
// restore HOME FILE: the checked file in place of the home's database, the replaced one kept beside it.
int runRestoreTool(const QStringList& args);
// check FILE: 0 only for a sound database of this program; says what is wrong otherwise.
int runCheckTool(const QStringList& args);
