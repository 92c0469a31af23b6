#pragma once

class QWidget;
class RecordCursor;
class TdmData;

// The make-up exam editor of the make-up exam list: a new record, or the
// list's current one, on the list's cursor.
void openMakeUpEditor(TdmData& dm, bool newRecord, RecordCursor& list, QWidget* parent);
