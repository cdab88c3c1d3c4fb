/*
 * Checks the in-memory ini store: names match in any case, and a missing or unreadable value gives
 * the caller's default.
 */
#include "core/files/MemIniFile.h"

#include <gtest/gtest.h>

TEST(MemIniFile, NamesIgnoreCaseAndMissingGivesTheDefault)
{
    TMemIniFile ini;
    EXPECT_EQ(ini.ReadString("Nightly", "LastExecuted", "none"), "none");
    ini.WriteString("Nightly", "LastExecuted", "a");
    ini.WriteString("NIGHTLY", "lastexecuted", "b");
    ini.WriteString("Other", "Key", "c");
    EXPECT_EQ(ini.ReadString("nightly", "LASTEXECUTED"), "b");
    // The second write used "NIGHTLY", yet the section keeps the spelling it was created with.
    EXPECT_EQ(ini.Sections(), QStringList({"Nightly", "Other"}));
    EXPECT_TRUE(ini.SectionExists("other"));
    EXPECT_FALSE(ini.ValueExists("Other", "Missing"));

    ini.EraseSection("OTHER");
    EXPECT_FALSE(ini.SectionExists("Other"));
    ini.Clear();
    EXPECT_TRUE(ini.Sections().isEmpty());
}

TEST(MemIniFile, DateTimesKeepTheirPrecision)
{
    // Compared for exact equality, so the stored form must keep every digit of the double.
    const double values[] = {0, 46085.41666782407, -1.25, 2958465.999988426};
    TMemIniFile ini;
    for (double value : values) {
        ini.WriteDateTime("S", "Time", value);
        EXPECT_EQ(ini.ReadDateTime("S", "Time", 7), value);
    }
    ini.WriteString("S", "Time", "not a date");
    EXPECT_EQ(ini.ReadDateTime("S", "Time", 7), 7);
    EXPECT_EQ(ini.ReadDateTime("S", "Missing", 7), 7);
}
