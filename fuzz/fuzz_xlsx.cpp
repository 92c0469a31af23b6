// libFuzzer target: the .xlsx reader on arbitrary package bytes (the zip layer).
#include "WorkbookFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WorkbookFuzz::readXlsx(data, size);
    return 0;
}
