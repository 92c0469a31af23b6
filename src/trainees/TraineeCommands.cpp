/*
 * Registers the trainee commands. Action201 opens the trainee editor for a new trainee. Action202
 * and Action207 open it to edit or copy the main list's current trainee. The advanced search runs
 * the trainee query dialog and returns its result.
 */
#include "TraineeCommands.h"

#include "CommandRegistry.h"
#include "DlgCltCx.h"
#include "FrmCltEdit.h"
#include "MessageService.h"
#include "RecordCursor.h"

namespace {

void runEditor(const CommandContext& context, TfrmCltEdit::Mode mode) {
    TfrmCltEdit::run(context.dm, mode, context.main.traineeCursor(), context.parent);
}

}  // namespace

void registerTraineeCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("Action201"),
                 [](const CommandContext& context) { runEditor(context, TfrmCltEdit::NewTrainee); });
    registry.add(QStringLiteral("Action202"), [](const CommandContext& context) {
        // An id of 0 or less means the list has no current trainee. Edit reports this as an error
        // and Copy as information, and neither opens the editor.
        if (context.main.currentTraineeId() <= 0)
            ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), MessageService::Error);
        else
            runEditor(context, TfrmCltEdit::EditTrainee);
    });
    registry.add(QStringLiteral("Action207"), [](const CommandContext& context) {
        if (context.main.currentTraineeId() <= 0)
            ShowMess(QStringLiteral("学员档案记录是空，不能复制！"), MessageService::Information);
        else
            runEditor(context, TfrmCltEdit::CopyTrainee);
    });
    registry.setAdvancedSearch([](const CommandContext& context) {
        TDlgCltCx dialog(context.dm, context.parent);
        return dialog.Query();
    });
}
