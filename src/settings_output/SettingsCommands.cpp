/*
 * Binds the settings and output menu actions, by their action names, to handlers that open the
 * matching dialog with the command context's data module and parent window.
 */
#include "SettingsCommands.h"

#include "CommandRegistry.h"
#include "DataDm.h"
#include "FrmAboutInfo.h"
#include "FrmExportEmail.h"
#include "FrmUserInfo.h"
#include "FrmZDYset.h"

namespace {

// The two contact exports differ only in mode. The trainee list reaches the export through a
// callback on the main window, so it is read only when the export calls it, not when the command
// is registered.
CommandRegistry::Handler contactExport(ContactExport::Mode mode) {
    return [mode](const CommandContext& c) {
        MainWindowLink& main = c.main;
        TfrmExportEmail::run(c.dm, mode, [&main] { return main.listedTrainees(); }, c.parent);
    };
}

}  // namespace

void registerSettingsCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("Action101"), [](const CommandContext& c) { TFrmUserInfo::run(c.dm, c.parent); });
    registry.add(QStringLiteral("Action105"), [](const CommandContext& c) { TfrmZDYset::run(c.dm, c.parent); });
    registry.add(QStringLiteral("Action305"), contactExport(ContactExport::Phones));
    registry.add(QStringLiteral("Action306"), contactExport(ContactExport::IdNumbers));
    registry.add(QStringLiteral("miAbout"), [](const CommandContext& c) { TfrmAboutInfo::run(c.dm.home().dir(), c.parent); });
}
