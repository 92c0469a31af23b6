/*
 * Registers one main-window command per import kind, and each command opens the Excel import
 * dialog for that kind's table.
 */
#include "ImportCommands.h"

#include "CommandRegistry.h"
#include "FrmExcelImport.h"

void registerImportCommands(CommandRegistry& registry) {
    for (const ImportTarget::Kind kind : {ImportTarget::Trainees, ImportTarget::Staff, ImportTarget::Vehicles})
        registry.add(ImportTarget::of(kind).command,
                     [kind](const CommandContext& context) { TfrmExcelImport::run(context, kind); });
}
