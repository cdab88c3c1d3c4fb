/*
 * Parses argument lists and compares the action, the silent flag, the root folder and the
 * arguments left as unknown.
 */
#include "platform/service/ServiceCommandLine.h"

#include <gtest/gtest.h>

TEST(ServiceCommandLine, SwitchesInAnyFormAndCase)
{
    using Action = ServiceCommandLine::Action;
    struct Case { QStringList arguments; Action action; bool silent; QString root; };
    // Without arguments the action is Run and the root is "/". One slash, one dash or two dashes
    // may introduce a switch, and a root is given after an equals sign.
    const Case cases[] = {
        {{}, Action::Run, false, "/"},
        {{"/install", "/silent"}, Action::Install, true, "/"},
        {{"/INSTALL", "/Silent"}, Action::Install, true, "/"},
        {{"--install"}, Action::Install, false, "/"},
        {{"-uninstall", "--silent"}, Action::Uninstall, true, "/"},
        {{"/install", "--root=/tmp/image"}, Action::Install, false, "/tmp/image"},
    };
    for (const Case &c : cases) {
        const ServiceCommandLine line = ServiceCommandLine::parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.silent, c.silent) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.root, c.root);
        EXPECT_TRUE(line.unknown.isEmpty());
    }
    // A bare word is no switch, so "install" is reported as unknown, in order with "/x".
    EXPECT_EQ(ServiceCommandLine::parse({"install", "/x"}).unknown, (QStringList{"install", "/x"}));
}
