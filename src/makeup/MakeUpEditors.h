#pragma once

class QWidget;
class RecordCursor;
class TdmData;

// The make-up exam list's editor: a new record (newRecord) or the list's
// current one. After a save the list reads again and stands on the saved
// record (a new one: the list's last row).
void openMakeUpEditor(TdmData& dm, bool newRecord, RecordCursor& list, QWidget* parent);
