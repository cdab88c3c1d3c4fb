/*
 * Checks the conversion between calendar fields and a double that counts days from 1899-12-30,
 * with the time of day as its fraction. Encoding and decoding are compared with written-out
 * numbers, so an error shared by both directions still shows. Below zero the whole part counts
 * backwards while the fraction still counts forwards from midnight. Impossible fields and values
 * outside the range must raise EConvertError.
 */
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace DateTimeCodec;

namespace {
// The test of impossible dates leaves days at zero and does not read it.
struct DateCase
{
    int year, month, day;
    double days;
};
} // namespace

TEST(DateTimeCodec, EncodesAndDecodesDates)
{
    const DateCase cases[] = {
        {1899, 12, 30, 0},      {1899, 12, 31, 1},   {1900, 1, 1, 2},
        {1899, 12, 29, -1},     {2000, 2, 29, 36585}, {2021, 3, 5, 44260},
        {1, 1, 1, -693593},     {9999, 12, 31, 2958465},
    };
    for (const DateCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(encodeDate(c.year, c.month, c.day), c.days);
        int y = 0, m = 0, d = 0;
        decodeDate(c.days, &y, &m, &d);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(d, c.day);
    }
}

TEST(DateTimeCodec, ImpossibleDatesRaiseTheConversionError)
{
    // 1900 has no 29 February because it divides by 100 but not by 400; the rows with years 0 and
    // 10000 lie just outside the range 1 to 9999.
    const DateCase cases[] = {
        {2021, 2, 29, 0}, {1900, 2, 29, 0}, {2021, 4, 31, 0}, {2021, 13, 1, 0},
        {2021, 0, 1, 0},  {2021, 1, 0, 0},  {0, 1, 1, 0},     {10000, 1, 1, 0},
    };
    for (const DateCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_THROW(encodeDate(c.year, c.month, c.day), EConvertError);
        double ignored = 0;
        EXPECT_FALSE(tryEncodeDate(c.year, c.month, c.day, &ignored));
    }
    try {
        encodeDate(2021, 2, 29);
        FAIL();
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.message(), "Invalid date: year 2021, month 2, day 29.");
    }
}

TEST(DateTimeCodec, EncodesTimes)
{
    EXPECT_EQ(encodeTime(0, 0, 0, 0), 0.0);
    EXPECT_EQ(encodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(encodeTime(6, 0, 0, 0), 0.25);
    // This fraction has no exact binary form, so a few units of rounding are allowed; 0.5 and 0.25
    // above are exact.
    EXPECT_DOUBLE_EQ(encodeTime(23, 59, 59, 999), 86399999.0 / 86400000.0);
    for (auto [h, n, s, ms] : {std::array{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0},
                               {0, 0, 0, 1000}, {-1, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << h << ":" << n << ":" << s << "." << ms);
        EXPECT_THROW(encodeTime(h, n, s, ms), EConvertError);
    }
}

TEST(DateTimeCodec, DecodesToTheNearestMillisecond)
{
    const DateTimeParts p = decode(encodeDate(2021, 3, 5) + encodeTime(14, 7, 9, 45));
    EXPECT_EQ(p.year, 2021);
    EXPECT_EQ(p.month, 3);
    EXPECT_EQ(p.day, 5);
    EXPECT_EQ(p.hour, 14);
    EXPECT_EQ(p.minute, 7);
    EXPECT_EQ(p.second, 9);
    EXPECT_EQ(p.msec, 45);
    EXPECT_EQ(p.dayOfWeek, 6); // Friday

    // Just before midnight rounds up into the next day.
    const DateTimeParts next = decode(2.0 - 1e-10);
    // 1e-10 of a day is about 0.009 milliseconds, so the nearest millisecond is the start of day
    // 2, which is 1900-01-01.
    EXPECT_EQ(next.day, 1);
    EXPECT_EQ(next.month, 1);
    EXPECT_EQ(next.year, 1900);
    EXPECT_EQ(next.hour, 0);
}

TEST(DateTimeCodec, DaysBeforeTheEpochCountBackwardsWithTheTimeForwards)
{
    // For a negative day the time is subtracted: -1 and 0.25 give -1.25. Plain addition would give
    // -0.75, which means 18:00 on day 0.
    const double value = combine(encodeDate(1899, 12, 29), encodeTime(6, 0, 0, 0));
    EXPECT_EQ(value, -1.25);
    const DateTimeParts p = decode(value);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 6);
    EXPECT_EQ(combine(1, 0.25), 1.25);
    // Days of the week run from 1 for Sunday to 7 for Saturday, also for values below zero.
    EXPECT_EQ(dayOfWeek(0), 7); // 1899-12-30 was a Saturday
    EXPECT_EQ(dayOfWeek(1), 1);
    EXPECT_EQ(dayOfWeek(-1), 6);
}

TEST(DateTimeCodec, ValuesOutsideTheRangeRaise)
{
    for (double value : {std::nan(""), std::numeric_limits<double>::infinity(), 1e10,
                         MinDate - 1, MaxDate + 1}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(decode(value), EConvertError);
    }
    // The limits hold for the day part: a fraction beyond MinDate or MaxDate is a time on that
    // same day.
    EXPECT_NO_THROW(decode(MinDate - 0.5));
    EXPECT_NO_THROW(decode(MaxDate + 0.99));
}

TEST(DateTimeCodec, LeapYearsAndMonthLengths)
{
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_TRUE(isLeapYear(2024));
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_FALSE(isLeapYear(2021));
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(2023, 2), 28);
    EXPECT_EQ(daysInMonth(2023, 4), 30);
    // A month outside 1 to 12 gives 0 and does not raise.
    EXPECT_EQ(daysInMonth(2023, 13), 0);
}

TEST(DateTimeCodec, QtValuesKeepTheirCalendarFields)
{
    const QDateTime qt(QDate(2021, 3, 5), QTime(14, 7, 9, 45));
    const double value = fromQDateTime(qt);
    EXPECT_DOUBLE_EQ(value, encodeDate(2021, 3, 5) + encodeTime(14, 7, 9, 45));
    EXPECT_EQ(toQDateTime(value), qt);
    EXPECT_EQ(fromQDate(QDate(1899, 12, 30)), 0.0);
    EXPECT_THROW(fromQDate(QDate()), EConvertError);
    EXPECT_EQ(toQDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
}
