// libFuzzer target: what the .xls reading helper hands back, cut off or damaged.
#include "WorkbookFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WorkbookFuzz::decodeHelperOutput(data, size);
    return 0;
}
