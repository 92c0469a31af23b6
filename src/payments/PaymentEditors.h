#pragma once

class QWidget;
class RecordCursor;
class TdmData;

// The payment list's editor: a new payment (newRecord) or the list's current
// one. After a save the list reads again and stands on the saved payment (a
// new one: the list's last row).
void openPaymentEditor(TdmData& dm, bool newRecord, RecordCursor& list, QWidget* parent);
