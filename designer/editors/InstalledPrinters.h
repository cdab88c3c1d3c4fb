#pragma once

#include <QStringList>

#include <functional>

// The names of the printers installed on this machine, as the editors list
// them: the print system's own list unless another source was installed
// (tests install a fixed one).
QStringList InstalledPrinterNames();

// Installs the source of the names; an empty function restores the print
// system's list.
void SetInstalledPrinterNamesSource(std::function<QStringList()> source);
