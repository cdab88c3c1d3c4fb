// libFuzzer target: any bytes read as rich text into a document that lays
// out, without a failure or a sanitizer report.
#include "tests/platform/richtext/RtfFuzzCheck.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

// Font configuration keeps its caches for the life of the process (as in
// scripts/lsan.supp, which the fuzz script does not pass).
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Laying text out needs fonts, which need the application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!CheckRtfInput(bytes))
        std::abort();
    return 0;
}
