/*
 * Answers with printer names from a replaceable function kept in one static, asked again on each
 * call, or from ReadInstalledPrinters while that function is empty.
 */
#include "designer/editors/InstalledPrinters.h"

#include "platform/printing/CupsPrinters.h"

namespace {

std::function<QStringList()> &source()
{
    static std::function<QStringList()> installed;
    return installed;
}

} // namespace

QStringList InstalledPrinterNames()
{
    if (source())
        return source()();
    return ReadInstalledPrinters().Names;
}

void SetInstalledPrinterNamesSource(std::function<QStringList()> source_)
{
    source() = std::move(source_);
}
