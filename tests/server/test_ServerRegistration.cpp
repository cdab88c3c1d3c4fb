#include "core/PrinterChoice.h"
#include "core/IniFile.h"
#include "server/module/ServerPrinterChoice.h"
#include "server/module/ServerRegistration.h"

#include "../core/DataFolderGuard.h"

#include <gtest/gtest.h>

TEST(ServerRegistration, ActionListKeepsItsOrderAndRegistersOnlyWhatExists)
{
    const QStringList &names = ServerActionClassNames();
    ASSERT_EQ(names.size(), 104);
    EXPECT_EQ(names.first(), "TGroupAction");
    EXPECT_EQ(names.indexOf("TSleepAction"), 33);
    EXPECT_EQ(names.last(), "TOpenDialogAction");
    QStringList unique = names;
    EXPECT_EQ(unique.removeDuplicates(), 0);

    static QStringList calls; // the registrars stay for the program's life
    AddServerActionRegistrar("TLogAction", [] { calls += "TLogAction"; });
    AddServerActionRegistrar("TGroupAction", [] { calls += "TGroupAction"; });
    AddServerActionRegistrar("TNoSuchAction", [] { calls += "TNoSuchAction"; });
    EXPECT_EQ(RegisterActions(), (QStringList{"TGroupAction", "TLogAction"}));
    EXPECT_EQ(calls, (QStringList{"TGroupAction", "TLogAction"}));
}

TEST(ServerPrinterChoice, NamedInstalledPrinterElseDefault)
{
    DataFolderGuard data;
    const QStringList installed{"Office", "Labels"};
    EXPECT_EQ(ServerPrinterChoice(installed), QString()); // no ini file

    IniFile(data.path() + "Brimvale.ini").writeString("Settings", "Printer", "Labels");
    EXPECT_EQ(ServerPrinterChoice(installed), "Labels");
    EXPECT_EQ(ServerPrinterChoice({"Office"}), QString());

    IniFile(data.path() + "Brimvale.ini").writeString("Settings", "Printer", "Unknown");
    EXPECT_EQ(ServerPrinterChoice(installed), QString());

    InstallServerPrinterChoice();
    IniFile(data.path() + "Brimvale.ini").writeString("Settings", "Printer", "Office");
    EXPECT_EQ(ChoosePrinter(installed), "Office");
    InstallPrinterChoice({});
    EXPECT_EQ(ChoosePrinter(installed), QString());
}
