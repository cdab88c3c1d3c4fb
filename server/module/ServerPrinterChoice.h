#pragma once

#include <QString>
#include <QStringList>

// The server's printer choice: the printer named by "Printer" of section
// "Settings" in the server's ini file when it is installed, else none (the
// default printer).
QString ServerPrinterChoice(const QStringList &InstalledPrinters);

// Installs it as the program's printer choice.
void InstallServerPrinterChoice();
