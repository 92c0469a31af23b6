// velmor-tool: the command-line companion of the program.
//   velmor-tool init DIR                 a home with config.ini, the delivered database and Qr/
//   velmor-tool init --server URI        the delivered tables and seed rows on an empty server database
//   velmor-tool demo DIR --trainees N    the same, filled with demo records
//   velmor-tool backup HOME [DIR]        a backup of the home's database; prints the file written
//   velmor-tool restore HOME FILE        a backup in place of the home's database
//   velmor-tool check FILE               exit 0 only for a sound database of this program
//   velmor-tool migrate HOME --to-server URI
//                                        the home's school moved into an empty server database
//   velmor-tool export-file URI FILE     a server database written into a new database file
//   velmor-tool import HOME FILE --table trainees|staff|vehicles [--sheet NAME]
//                                        an Excel sheet into the table, under the stored field map
#include <QCoreApplication>

#include "DatabaseTools.h"
#include "HomeTool.h"
#include "ImportTool.h"
#include "ServerTools.h"
#include "ToolSupport.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    if (command == u"init" || command == u"demo") return runHomeTool(args);
    if (command == u"backup") return runBackupTool(args);
    if (command == u"restore") return runRestoreTool(args);
    if (command == u"check") return runCheckTool(args);
    if (command == u"migrate") return runMigrateTool(args);
    if (command == u"export-file") return runExportFileTool(args);
    if (command == u"import") return runImportTool(args.mid(1));
    return toolUsage();
}
