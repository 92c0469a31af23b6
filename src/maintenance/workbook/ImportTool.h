#pragma once

#include <QStringList>

class QTextStream;

// velmor-tool import HOME FILE --table trainees|staff|vehicles [--sheet NAME]:
// the Excel import for an administrator or a scheduled job, on the same code as
// the import window. The stored field map is used as it is; a mapped heading
// the sheet lacks is left empty and named. The first sheet is read unless one
// is named. Rows whose numbers repeat refuse the whole import and are listed.
// Prints the rows written; 0 on success, 1 when nothing was imported, 2 for wrong arguments.
int runImportTool(const QStringList& args);
int runImportTool(const QStringList& args, QTextStream& out, QTextStream& err);
