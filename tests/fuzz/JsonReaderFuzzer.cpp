// libFuzzer target: any text either fails to parse with JsonParseError or
// reads into a value that writes and reads back to the same value; the
// document tree over it never fails otherwise.
#include "core/json/JsonParseError.h"
#include "tests/core/json/JsonFuzzCheck.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!CheckJsonText(text))
        std::abort();
    return 0;
}
