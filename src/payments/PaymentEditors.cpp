#include "PaymentEditors.h"

// The list's own payment editor comes next; until then 新增 and 修改 open nothing.
void openPaymentEditor(TdmData&, bool, RecordCursor&, QWidget*) {}
