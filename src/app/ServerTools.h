#pragma once

#include <QStringList>

// velmor-tool migrate HOME --to-server URI: the school of a home's database
// file copied into an empty server database, the home then set to use it.
int runMigrateTool(const QStringList& args);
// velmor-tool export-file URI FILE: a server database written into a new
// database file of the same schema.
int runExportFileTool(const QStringList& args);
