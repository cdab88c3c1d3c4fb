#pragma once

#include "report/TqzPrinter.h"

// The machine's print system (CUPS) as the page printers' printers: its
// queues by name, each opened as a CupsPrintTarget. Programs that print
// install it at start with TqzPrinter::InstallPrinterSystem.
TqzPrinter::PrinterSystem CupsPrinterSystem();
