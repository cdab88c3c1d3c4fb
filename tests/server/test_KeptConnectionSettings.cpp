#include "core/files/IniFile.h"
#include "server/module/ServerSettings.h"

#include "tests/support/DataFolderGuard.h"

#include <gtest/gtest.h>

// How many open database connections each thread keeps between runs, and
// for how long: "KeptConnections" and "KeptConnectionIdleSeconds" of the
// section "Settings"; a negative value reads as 0 (none kept, or closed at
// the next use).
TEST(KeptConnectionSettings, DefaultsAndIniValues)
{
    struct Case
    {
        const char *kept;
        const char *idle;
        int expectedKept;
        int expectedIdle;
    };
    const Case cases[] = {
        {nullptr, nullptr, 4, 60},
        {"0", "5", 0, 5},
        {"12", "600", 12, 600},
        {"-3", "-1", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kept ? c.kept : "defaults");
        DataFolderGuard data;
        if (c.kept) {
            IniFile ini(ServerSettings::IniFileName());
            ini.writeString("Settings", "KeptConnections", c.kept);
            ini.writeString("Settings", "KeptConnectionIdleSeconds", c.idle);
        }
        const ServerSettings settings = ServerSettings::Read();
        EXPECT_EQ(settings.KeptConnections, c.expectedKept);
        EXPECT_EQ(settings.KeptConnectionIdleSeconds, c.expectedIdle);
    }
}
