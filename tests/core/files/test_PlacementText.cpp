/*
 * Checks the text form of a window placement: left, top, right, bottom and a maximize flag, joined
 * by bars. Formatting is compared with fixed strings, applying is run over a table of good and
 * damaged texts, and a last test sends one geometry through both.
 */
#include "core/files/PlacementText.h"

#include <gtest/gtest.h>

namespace {

TEST(PlacementText, EdgesAndFlagJoinedByBars)
{
    EXPECT_EQ(PlacementText::format(QRect(10, 20, 800, 600), false), "10|20|810|620|0");
    EXPECT_EQ(PlacementText::format(QRect(-8, -8, 1936, 1056), true), "-8|-8|1928|1048|1");
}

TEST(PlacementText, AppliesWhatFitsTheScreen)
{
    const QSize screen(1920, 1080);
    const QRect form(100, 100, 400, 300);
    // Right and bottom are edges, measured from the position in effect. With "0|20|810|620|0" the
    // left stays 100, so the width is 810 - 100 = 710. A bottom of 1200 lies below the screen's
    // 1080, so the height stays 300.
    const struct
    {
        const char *text;
        QRect expected;
        bool maximize;
    } cases[] = {
        {"10|20|810|620|0", QRect(10, 20, 800, 600), false},
        {"10;20;810;620;1", QRect(10, 20, 800, 600), true},
        {"", form, false},
        {"0|20|810|620|0", QRect(100, 20, 710, 600), false},   // left 0 keeps left
        {"-5|-5|300|300|0", QRect(100, 100, 200, 200), false}, // off the screen
        {"2000|20|2400|620|0", QRect(100, 20, 400, 600), false},
        {"10|20|3000|620|0", QRect(10, 20, 400, 600), false},  // wider than the screen
        {"10|20|5|620|0", QRect(10, 20, 400, 600), false},     // right before left
        {"10|20|810|1200|0", QRect(10, 20, 800, 300), false},
        {"10|20|810|620|2", QRect(10, 20, 800, 600), false},
        {" 10 | 20 | 810 | 620 | 1 ", QRect(10, 20, 800, 600), true},
        // A field that is not a number ends the reading; earlier fields stay.
        {"10|20|abc|620|1", QRect(10, 20, 400, 300), false},
        {"10|20", QRect(10, 20, 400, 300), false},
        {"10|20|810|620", QRect(10, 20, 800, 600), false},
        {"x|20|810|620|1", form, false},
    };
    for (const auto &c : cases) {
        const PlacementText::Applied applied = PlacementText::apply(c.text, form, screen);
        EXPECT_EQ(applied.geometry, c.expected) << c.text;
        EXPECT_EQ(applied.maximize, c.maximize) << c.text;
    }
}

TEST(PlacementText, FormatThenApplyGivesTheSameGeometry)
{
    const QRect geometry(30, 40, 640, 480);
    // The fallback rectangle differs from the geometry in each value, so a field that wasn't
    // applied would show.
    const auto applied = PlacementText::apply(PlacementText::format(geometry, true), QRect(1, 1, 10, 10),
                                              QSize(1920, 1080));
    EXPECT_EQ(applied.geometry, geometry);
    EXPECT_TRUE(applied.maximize);
}

} // namespace
