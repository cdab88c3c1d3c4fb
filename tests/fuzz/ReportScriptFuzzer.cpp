// libFuzzer target: any text either fails to compile, or runs under a
// statement budget to its end, a run-time error or the silent abort.
#include "tests/platform/reportscript/ScriptFuzzCheck.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!CheckScriptText(text))
        std::abort();
    return 0;
}
