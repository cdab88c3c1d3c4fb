#include "designer/editors/InstalledPrinters.h"

#include <QPrinterInfo>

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
    return QPrinterInfo::availablePrinterNames();
}

void SetInstalledPrinterNamesSource(std::function<QStringList()> source_)
{
    source() = std::move(source_);
}
