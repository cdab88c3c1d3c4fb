#include "core/support/Exception.h"
#include "report/ReportUnits.h"

#include <gtest/gtest.h>

namespace {

// The screen resolution of one test; the engine's default comes back after.
class ScreenResolution
{
public:
    explicit ScreenResolution(int pixelsPerInch) { SetScreenPixelsPerInch(pixelsPerInch); }
    ~ScreenResolution() { SetScreenPixelsPerInch(96); }
};

TEST(ReportUnits, ScreenResolutionIs96UnlessSet)
{
    EXPECT_EQ(ScreenPixelsPerInch(), 96);
    EXPECT_THROW(SetScreenPixelsPerInch(0), Exception);
    EXPECT_EQ(ScreenPixelsPerInch(), 96);
}

TEST(ReportUnits, ConversionsAt96PixelsPerInch)
{
    struct Case { int value; int screen; int mm; int points; };
    const Case cases[] = {
        {254, 96, 672, 72},   // one inch; 254 pixels are 67.2 mm
        {96, 36, 254, 27},    // one inch of pixels
        {1, 0, 3, 0},         // ScreenToMM(1) is 2.6458 rounded
        {0, 0, 0, 0},
        {-254, -96, -672, -72},
        {2100, 794, 5556, 595}, // A4 width
        {2970, 1123, 7858, 842},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(MMToScreen(c.value), c.screen);
        EXPECT_EQ(ScreenToMM(c.value), c.mm);
        EXPECT_EQ(MMToPoints(c.value), c.points);
    }
}

TEST(ReportUnits, TiesGoToTheEvenNeighbour)
{
    // At 127 pixels per inch a tenth of a millimetre is exactly half a pixel.
    const ScreenResolution resolution(127);
    struct Case { int mm; int pixels; };
    const Case cases[] = {
        {1, 0}, {3, 2}, {5, 2}, {7, 4}, {-1, 0}, {-3, -2}, {-5, -2},
        {2033, 1016}, {2035, 1018}, {2047, 1024}, {-2033, -1016}, {4095, 2048},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mm);
        EXPECT_EQ(MMToScreen(c.mm), c.pixels);
    }
    // Every odd value is an exact tie, however long.
    for (int mm = -200001; mm <= 200001; mm += 2)
        ASSERT_EQ(MMToScreen(mm) % 2, 0) << mm;
    EXPECT_EQ(ScreenToMM(1), 2);
    EXPECT_EQ(MMToPoints(127), 36);
}

TEST(ReportUnits, RoundToEvenAndMulDiv)
{
    EXPECT_EQ(RoundToEven(0.5L), 0);
    EXPECT_EQ(RoundToEven(1.5L), 2);
    EXPECT_EQ(RoundToEven(2.5L), 2);
    EXPECT_EQ(RoundToEven(-2.5L), -2);
    EXPECT_EQ(RoundToEven(2.5000001L), 3);

    EXPECT_EQ(MulDiv(10, 96, 72), 13);  // 13.33
    EXPECT_EQ(MulDiv(8, 96, 72), 11);   // 10.67
    EXPECT_EQ(MulDiv(3, 1, 2), 2);      // halves away from zero
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(MulDiv(5, 1, -2), -3);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    EXPECT_EQ(MulDiv(2000000000, 3, 4), 1500000000); // no overflow on the way
}

TEST(ReportUnits, AnyResolution)
{
    EXPECT_EQ(MMToPixels(254, 600), 600);
    EXPECT_EQ(PixelsToMM(600, 600), 254);
    EXPECT_EQ(MMToPixels(2100, 120), 992);
    EXPECT_EQ(MMToPixels(2970, 120), 1403);
}

} // namespace
