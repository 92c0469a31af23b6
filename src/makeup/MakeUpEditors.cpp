#include "MakeUpEditors.h"

#include "FrmBKrecEdit1.h"

void openMakeUpEditor(TdmData& dm, bool newRecord, RecordCursor& list, QWidget* parent) {
    TfrmBKrecEdit1 editor(dm, list, parent);
    editor.prepare(newRecord ? EditorFrame::New : EditorFrame::Edit);
    editor.runModal();
}
