/*
 * Checks two start-up pieces of the server: the list of action classes it registers, held against
 * the palette's list, and its choice of printer from the settings file and the installed printers.
 */
#include "actions/ActionPalette.h"
#include "core/files/IniFile.h"
#include "core/support/PrinterChoice.h"
#include "server/module/ServerPrinterChoice.h"
#include "server/module/ServerRegistration.h"

#include "tests/support/DataFolderGuard.h"

#include <gtest/gtest.h>

TEST(ServerRegistration, ActionsRegisterInTheProgramsOrder)
{
    const QStringList registered = RegisterActions();
    ASSERT_FALSE(registered.isEmpty());
    EXPECT_EQ(registered.first(), "TGroupAction");
    // Every registered class in the order of the programs' list.
    qsizetype previous = -1;
    for (const QString &name : registered) {
        qsizetype position = -1;
        // The position stays -1 for a name missing from the palette. As previous starts at -1 too,
        // such a name fails at once, because -1 is not greater than -1; a name registered twice
        // fails the same way.
        for (qsizetype i = 0; i < ActionPalette::Entries().size(); ++i) {
            if (ActionPalette::Entries()[i].ClassName == name)
                position = i;
        }
        EXPECT_GT(position, previous) << name.toStdString();
        previous = position;
    }
    EXPECT_EQ(ActionPalette::Entries().size(), 104);
    EXPECT_EQ(ActionPalette::Entries().last().ClassName, "TOpenDialogAction");
}

TEST(ServerPrinterChoice, NamedInstalledPrinterElseDefault)
{
    DataFolderGuard data;
    const QStringList installed{"Office", "Labels"};
    EXPECT_EQ(ServerPrinterChoice(installed), QString()); // no ini file

    IniFile(data.path() + "Brimvale.ini").writeString("Settings", "Printer", "Labels");
    EXPECT_EQ(ServerPrinterChoice(installed), "Labels");
    // The setting still says Labels, but it counts only while that printer is installed.
    EXPECT_EQ(ServerPrinterChoice({"Office"}), QString());

    IniFile(data.path() + "Brimvale.ini").writeString("Settings", "Printer", "Unknown");
    EXPECT_EQ(ServerPrinterChoice(installed), QString());

    InstallServerPrinterChoice();
    IniFile(data.path() + "Brimvale.ini").writeString("Settings", "Printer", "Office");
    EXPECT_EQ(ChoosePrinter(installed), "Office");
    // Office is still in the settings here, so the empty result shows that the installed choice is
    // gone.
    InstallPrinterChoice({});
    EXPECT_EQ(ChoosePrinter(installed), QString());
}
