/*
 * Fills a PrinterSystem with three functions that ask for the printers or their capabilities at
 * each call, so nothing is stored here.
 */
#include "report/CupsPrinterSystem.h"

#include "platform/printing/CupsPrinters.h"
#include "report/CupsPrintTarget.h"

TqzPrinter::PrinterSystem CupsPrinterSystem()
{
    TqzPrinter::PrinterSystem system;
    system.Names = [] { return ReadInstalledPrinters().Names; };
    system.Default = [] {
        const InstalledPrinters printers = ReadInstalledPrinters();
        // A negative index means there is no default, reported as an empty name.
        return printers.DefaultIndex >= 0 ? printers.Names.at(printers.DefaultIndex) : QString();
    };
    system.Open = [](const QString &Name) -> std::unique_ptr<PrintTarget> {
        return std::make_unique<CupsPrintTarget>(Name, ReadPrinterCapabilities(Name));
    };
    return system;
}
