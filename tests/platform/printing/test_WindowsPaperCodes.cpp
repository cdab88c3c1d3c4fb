/*
 * Checks the Windows codes chosen for paper sizes and paper sources, and the names given to paper
 * codes, against fixed expected values.
 */
#include "platform/printing/WindowsPaperCodes.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(WindowsPaperCodes, MatchesPortraitSizesWithinOneMillimetre)
{
    struct Case
    {
        int width;
        int height;
        quint16 code;
    };
    // Sizes are in tenths of a millimetre: 2110 x 2980 is 10 units off A4 on both sides and still
    // gets 9, while a width of 2111 is 11 off and falls to 256. Sides are not swapped to find a
    // match, so 2794 x 2159 gives 256 although 2159 x 2794 gives 1.
    const Case cases[] = {
        {2100, 2970, 9},   {2110, 2980, 9},   {2111, 2970, 256}, {2159, 2794, 1},  {2794, 2159, 256},
        {2159, 3556, 5},   {2970, 4200, 8},   {1480, 2100, 11},  {1048, 2413, 20}, {4318, 2794, 4},
        {1000, 1500, 256},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowsPaperCodes::PaperCode(c.width, c.height), c.code) << c.width << " x " << c.height;
}

TEST(WindowsPaperCodes, NamesStandardCodesOnly)
{
    EXPECT_EQ(WindowsPaperCodes::PaperName(9), QStringLiteral("A4"));
    EXPECT_EQ(WindowsPaperCodes::PaperName(20), QStringLiteral("Envelope #10"));
    EXPECT_EQ(WindowsPaperCodes::PaperName(256), QString());
    EXPECT_EQ(WindowsPaperCodes::PaperName(2), QString());
}

TEST(WindowsPaperCodes, GivesBinCodesToKnownSourcesAndUserCodesToOthers)
{
    EXPECT_EQ(WindowsPaperCodes::BinCode(QStringLiteral("tray-1"), 0), 1);
    EXPECT_EQ(WindowsPaperCodes::BinCode(QStringLiteral("manual"), 1), 4);
    EXPECT_EQ(WindowsPaperCodes::BinCode(QStringLiteral("auto"), 2), 7);
    // A source without a code of its own gets 256 plus the second argument, here 256 + 3.
    EXPECT_EQ(WindowsPaperCodes::BinCode(QStringLiteral("by-pass-tray"), 3), 259);
}
