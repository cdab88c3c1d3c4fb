/*
 * Checks how ChartAxisScale::Compute turns an axis's settings, the data's range and a limit on
 * labels into a range, a step and ticks, and how Label writes a tick. Tables of cases run in
 * loops, with SCOPED_TRACE naming the row that fails. Date-time axes use day numbers with the time
 * of day as a fraction. Label is given the axis again, since it reads the date pattern from there.
 */
#include "platform/chart/ChartAxisScale.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

ChartAxis Axis(bool automatic, double minimum, double maximum, double increment = 0, bool dateTime = false)
{
    ChartAxis axis;
    axis.Automatic = automatic;
    axis.Minimum = minimum;
    axis.Maximum = maximum;
    axis.Increment = increment;
    axis.DateTime = dateTime;
    return axis;
}

double Day(int year, int month, int day)
{
    // 30 December 1899 is day 0, so 1 January 1900 is day 2.
    return QDate(1899, 12, 30).daysTo(QDate(year, month, day));
}

} // namespace

TEST(ChartAxisScale, RangeAndStepRules)
{
    struct Case
    {
        const char *name;
        ChartAxis axis;
        // A dataMin above dataMax stands for no data, as the last row's 1 and 0.
        double dataMin, dataMax;
        int maxLabels;
        double minimum, maximum, increment;
    };
    // With a limit of 10, data from 3 to 47 fits in ten steps of 5 from 0 to 50, while a fixed 0
    // to 100 would need twenty of them and so takes 10.
    const QList<Case> cases{
        {"automatic: the data widened to whole steps", Axis(true, 0, 0), 3, 97, 10, 0, 100, 10},
        {"automatic ignores a fixed range", Axis(true, 0, 100), 3, 47, 10, 0, 50, 5},
        {"fixed 0 to 100 is applied", Axis(false, 0, 100), 3, 47, 10, 0, 100, 10},
        {"fixed 0 to 0 leaves the range to the data", Axis(false, 0, 0), 3, 47, 10, 0, 50, 5},
        {"maximum below minimum leaves it to the data", Axis(false, 50, 10), 3, 47, 10, 0, 50, 5},
        {"the increment is taken when it fits", Axis(false, 0, 100, 25), 3, 47, 10, 0, 100, 25},
        {"a crowding increment is doubled until it fits", Axis(false, 0, 100, 5), 3, 47, 10, 0, 100, 10},
        {"negative data", Axis(true, 0, 0), -12, 7, 5, -15, 10, 5},
        {"small steps", Axis(true, 0, 0), 0.12, 0.38, 5, 0.1, 0.4, 0.1},
        {"one value is widened by one each way", Axis(true, 0, 0), 5, 5, 10, 4, 6, 0.2},
        {"or by the increment", Axis(true, 0, 0, 5), 5, 5, 10, 0, 10, 5},
        {"no data", Axis(true, 0, 0), 1, 0, 10, -1, 1, 0.2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ChartAxisScale scale = ChartAxisScale::Compute(c.axis, c.dataMin, c.dataMax, c.maxLabels);
        EXPECT_DOUBLE_EQ(scale.Minimum, c.minimum);
        EXPECT_DOUBLE_EQ(scale.Maximum, c.maximum);
        // Steps such as 0.1 have no exact binary form, so the step and the ticks are compared with
        // a tolerance.
        EXPECT_NEAR(scale.Increment, c.increment, 1e-12);
        // first() and last() need a tick to return, so an empty list ends the test.
        ASSERT_FALSE(scale.Ticks.isEmpty());
        EXPECT_NEAR(scale.Ticks.first(), c.minimum, 1e-9);
        EXPECT_NEAR(scale.Ticks.last(), c.maximum, 1e-9);
        // The limit counts steps, and n steps have n + 1 ticks: 0 to 0.5 by 0.1 has six ticks
        // within a limit of 5.
        EXPECT_LE(scale.Ticks.size() - 1, c.maxLabels);
    }
}

TEST(ChartAxisScale, NumberLabelsAreCleanAndRegional)
{
    const ChartAxis axis = Axis(true, 0, 0);
    const ChartAxisScale scale = ChartAxisScale::Compute(axis, 0, 0.5, 5);
    QStringList labels;
    for (const double tick : scale.Ticks)
        labels.append(scale.Label(axis, tick));
    // In doubles 3 × 0.1 is 0.30000000000000004, yet the label must read 0.3.
    EXPECT_EQ(labels, (QStringList{"0", "0.1", "0.2", "0.3", "0.4", "0.5"}));
    RegionalSettings german;
    german.DecimalSeparator = u',';
    EXPECT_EQ(scale.Label(axis, 0.3, german), "0,3");
}

TEST(ChartAxisScale, DateTimeAxesStepByCalendarUnitsAndUseThePattern)
{
    struct Case
    {
        const char *name;
        double from, to;
        int maxLabels;
        double increment;
    };
    // Steps are in days. Six hours are 0.25, and four of them cover the 0.99 day; the 1,461 days
    // of the last row would take eight steps of 200, so 500 is the step that keeps within 5.
    const QList<Case> cases{
        {"a week of days", Day(2024, 3, 1), Day(2024, 3, 7), 10, 1},
        {"a month in weeks", Day(2024, 3, 1), Day(2024, 3, 31), 5, 7},
        {"a day in hours", Day(2024, 3, 1), Day(2024, 3, 1) + 0.99, 5, 6.0 / 24},
        {"years in whole days", Day(2020, 1, 1), Day(2024, 1, 1), 5, 500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ChartAxis axis = Axis(true, 0, 0, 0, true);
        EXPECT_NEAR(ChartAxisScale::Compute(axis, c.from, c.to, c.maxLabels).Increment, c.increment, 1e-9);
    }

    ChartAxis axis = Axis(true, 0, 0, 0, true);
    const ChartAxisScale days = ChartAxisScale::Compute(axis, Day(2024, 3, 1), Day(2024, 3, 3), 10);
    EXPECT_EQ(days.Label(axis, Day(2024, 3, 2)), "02.03.2024"); // the regional short date
    axis.DateTimeFormat = QStringLiteral("dd mmm");
    EXPECT_EQ(days.Label(axis, Day(2024, 3, 2)), "02 Mar");
    // A span of half a day makes the label carry the time besides the date; the fraction 0.25 is
    // 06:00.
    const ChartAxisScale hours = ChartAxisScale::Compute(Axis(true, 0, 0, 0, true), Day(2024, 3, 1),
                                                         Day(2024, 3, 1) + 0.5, 4);
    EXPECT_EQ(hours.Label(Axis(true, 0, 0, 0, true), Day(2024, 3, 1) + 0.25), "01.03.2024 06:00:00");
    // A day number outside the calendar has no label rather than an error.
    EXPECT_EQ(days.Label(axis, 1e12), QString());
}
