#pragma once

#include "platform/printing/PrinterCapabilities.h"

#include <QStringList>

// The printers of the print system (the CUPS server the environment names,
// else the local one).
struct InstalledPrinters
{
    QStringList Names; // in the print system's order
    int DefaultIndex = -1; // -1: the print system names no default
};

// None when no print system answers.
InstalledPrinters ReadInstalledPrinters();

// The papers, sources, resolutions and duplex of the printer of exactly
// that name; fails when the print system has no such printer. The
// resolution is the printer's default, 300 dots per inch when it names none.
PrinterCapabilities ReadPrinterCapabilities(const QString &Name);
