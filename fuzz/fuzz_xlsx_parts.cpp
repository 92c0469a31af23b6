// libFuzzer target: the .xlsx reader on arbitrary XML parts, packed into a
// valid zip so that mutations reach the workbook, styles, strings and sheets.
#include "WorkbookFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WorkbookFuzz::readXlsxParts(data, size);
    return 0;
}
