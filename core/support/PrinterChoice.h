#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The choice of the printer that a page printer prints to. A program may
// install a hook (the server reads its own setting); the page printer asks
// it each time one is created, with the names of the installed printers,
// instead of taking the system default. An empty answer keeps the default.
using PrinterChoiceHook = std::function<QString(const QStringList &InstalledPrinters)>;

void InstallPrinterChoice(PrinterChoiceHook Hook);

// The printer name the installed hook chooses; empty without a hook or when
// the default printer is to be used.
QString ChoosePrinter(const QStringList &InstalledPrinters);
