#pragma once

class QWidget;
class RecordCursor;
class TdmData;

// The payment editor of the payment list: a new payment, or the list's current
// one, on the list's cursor.
void openPaymentEditor(TdmData& dm, bool newRecord, RecordCursor& list, QWidget* parent);
