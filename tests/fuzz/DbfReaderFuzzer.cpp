// libFuzzer target: table and memo bytes from one input (see DbfFuzzCheck)
// read through every column and memo, or fail with EDBFException.
#include "tests/platform/data/DbfFuzzCheck.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!CheckDbfBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))))
        std::abort();
    return 0;
}
