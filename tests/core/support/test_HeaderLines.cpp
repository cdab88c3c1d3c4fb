/*
 * Checks the reading of "name: value" lines, one at a time with HeaderLineValue and over a list
 * with FindHeader. Both return an optional, so a header that is present with no value stays
 * distinct from one that is missing. Names match without regard to case.
 */
#include "core/support/HeaderLines.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {
// Gives the tables a readable name for "no such header", as opposed to QString(), which stands for
// an empty value.
const std::optional<QString> Absent = std::nullopt;
} // namespace

TEST(HeaderLines, LineIsNamedByItsNameFollowedAtOnceByAColon)
{
    struct Case { QString line; QString name; std::optional<QString> expected; };
    // The colon must follow the name directly, so "cmd : dl" and "appidx: 1" do not match. Only
    // the first colon separates: "cmd: a: b" yields "a: b". Blanks around the value are dropped.
    const Case cases[] = {
        {"cmd: dl", "cmd", QString("dl")},
        {"CMD: dl", "cmd", QString("dl")},
        {"fileName: a.pdf", "FILENAME", QString("a.pdf")},
        {"appid:2", "appid", QString("2")},
        {"script:   Report1  ", "script", QString("Report1")},
        {"cmd: a: b", "cmd", QString("a: b")},
        {"appidx: 1", "appid", Absent},
        {"x-cmd: dl", "cmd", Absent},
        {"cmd : dl", "cmd", Absent},
        {"cmd", "cmd", Absent},
        {"cm", "cmd", Absent},
        {"", "cmd", Absent},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HeaderLineValue(c.line, c.name), c.expected) << c.line.toStdString();
}

TEST(HeaderLines, EmptyValueIsPresent)
{
    const QString lines[] = {"script:", "script: ", "Script:  "};
    for (const QString &line : lines)
        EXPECT_EQ(HeaderLineValue(line, "script"), QString()) << line.toStdString();
    EXPECT_TRUE(FindHeader({"cmd: img", "script:"}, "script").has_value());
    EXPECT_FALSE(FindHeader({"cmd: img"}, "script").has_value());
}

TEST(HeaderLines, FindHeaderTakesTheFirstLineOfThatName)
{
    struct Case { QStringList lines; QString name; std::optional<QString> expected; };
    // The first match wins even when its value is empty: "script:" hides the later "script: One".
    // A longer name such as "appidx" is passed over.
    const Case cases[] = {
        {{"Host: localhost", "cmd: dl", "CMD: img"}, "cmd", QString("dl")},
        {{"appidx: 1", "appid:2", "appid: 3"}, "appid", QString("2")},
        {{"script:", "script: One"}, "script", QString()},
        {{"Host: localhost", "params: p1"}, "cmd", Absent},
        {{}, "cmd", Absent},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindHeader(c.lines, c.name), c.expected) << c.lines.join('|').toStdString();
}
