// libFuzzer target: the .xls reader on arbitrary file contents.
#include "WorkbookFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WorkbookFuzz::readXls(data, size);
    return 0;
}
