#include "PaymentEditors.h"

#include "FrmSKrecEdit1.h"

void openPaymentEditor(TdmData& dm, bool newRecord, RecordCursor& list, QWidget* parent) {
    TfrmSKrecEdit1 editor(dm, list, parent);
    editor.prepare(newRecord ? EditorFrame::New : EditorFrame::Edit);
    editor.runModal();
}
