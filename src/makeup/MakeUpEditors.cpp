#include "MakeUpEditors.h"

// The list's own make-up exam editor comes next; until then 新增 and 修改 open nothing.
void openMakeUpEditor(TdmData&, bool, RecordCursor&, QWidget*) {}
