/*
 * Stores one hook under a mutex and asks it for a printer name on request.
 */
#include "core/support/PrinterChoice.h"

#include <QMutex>

namespace {

QMutex hookMutex;
PrinterChoiceHook installedHook;

} // namespace

void InstallPrinterChoice(PrinterChoiceHook Hook)
{
    QMutexLocker lock(&hookMutex);
    installedHook = std::move(Hook);
}

QString ChoosePrinter(const QStringList &InstalledPrinters)
{
    PrinterChoiceHook hook;
    {
        QMutexLocker lock(&hookMutex);
        // Copied so that the hook runs without the lock and may itself install another without
        // deadlock.
        hook = installedHook;
    }
    return hook ? hook(InstalledPrinters) : QString();
}
