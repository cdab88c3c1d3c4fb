/*
 * Offers the configured printer only if the given list contains it; an empty string stands for no
 * choice.
 */
#include "server/module/ServerPrinterChoice.h"

#include "core/support/PrinterChoice.h"
#include "server/module/ServerSettings.h"

QString ServerPrinterChoice(const QStringList &InstalledPrinters)
{
    const QString wanted = ServerSettings::Read().Printer;
    // The comparison is case-sensitive.
    if (wanted.isEmpty() || !InstalledPrinters.contains(wanted))
        return QString();
    return wanted;
}

void InstallServerPrinterChoice()
{
    InstallPrinterChoice(&ServerPrinterChoice);
}
