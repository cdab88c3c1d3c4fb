/*
 * Checks two ways of reading dates and times from text: by a given mask, and by guessing the
 * layout. The mask readers take fields by fixed position or between separators. The guessing
 * readers look at the separators and the size of the parts, then at an optional format, and fall
 * back on the regional short date format when day and month could be either. Results are compared
 * with the day counts of encodeDate and encodeTime. Errors are compared by their full message
 * where the case gives one, and otherwise by type.
 */
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/DateUtils.h"

#include <QDate>

#include <gtest/gtest.h>

using DateTimeCodec::encodeDate;
using DateTimeCodec::encodeTime;

namespace {

// The guessing tests use these settings for the order of day and month in the short date format;
// dates in the texts may use other separators.
RegionalSettings dayMonth()
{
    RegionalSettings s;
    s.ShortDateFormat = "dd.mm.yyyy";
    return s;
}

RegionalSettings monthDay()
{
    RegionalSettings s;
    s.DateSeparator = u'/';
    s.ShortDateFormat = "mm/dd/yyyy";
    return s;
}

// Returns the message of the exception that the call raises. A call that raises nothing gives a
// text of its own, so the comparison fails with a readable reason. Any Exception is caught, so
// this does not check for EConvertError.
template<typename Call>
QString messageOf(Call call)
{
    try {
        call();
    } catch (const Exception &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

// True for EConvertError alone: finishing normally and raising something else both give false, so
// the expectation fails and the remaining cases still run.
template<typename Call>
bool raisesConvertError(Call call)
{
    try {
        call();
    } catch (const EConvertError &) {
        return true;
    } catch (...) {
        return false;
    }
    return false;
}

// Shared by the mask tests and the guessing test; in the latter the mask is the optional format
// and may be empty.
struct MaskCase
{
    const char *text;
    const char *mask;
    double expected;
};

} // namespace

TEST(DateUtils, DatesByMask)
{
    // Two-digit years in fixed-width masks change century between 79 and 80: 79 gives 2079 and 80
    // gives 1980. With one-letter day and month fields the parts are found by their separators and
    // may come in different orders. A time after the date is left out of the result, as the last
    // row shows.
    const MaskCase cases[] = {
        {"05.03.79", "dd.mm.yy", encodeDate(2079, 3, 5)},
        {"05.03.80", "dd.mm.yy", encodeDate(1980, 3, 5)},
        {"05.03.00", "dd.mm.yy", encodeDate(2000, 3, 5)},
        {"05.03.99", "dd.mm.yy", encodeDate(1999, 3, 5)},
        {"05032021", "ddmmyyyy", encodeDate(2021, 3, 5)},
        {"2021-03-05", "yyyy-mm-dd", encodeDate(2021, 3, 5)},
        {"03/05/2021", "mm/dd/yyyy", encodeDate(2021, 3, 5)},
        {"5.3.2021", "d.m.yyyy", encodeDate(2021, 3, 5)},
        {"2021-3-5", "yyyy-m-d", encodeDate(2021, 3, 5)},
        {"3/5/2021", "m/d/yyyy", encodeDate(2021, 3, 5)},
        {"5/2021/3", "d/yyyy/m", encodeDate(2021, 3, 5)},
        {"3.2021.5", "m.yyyy.d", encodeDate(2021, 3, 5)},
        {"2021.5.3", "yyyy.d.m", encodeDate(2021, 3, 5)},
        {"5.3.21", "d.m.yy", encodeDate(21, 3, 5)}, // no two-digit correction when separated
        {"05.03.2021 12:00", "dd.mm.yyyy hh:nn", encodeDate(2021, 3, 5)},
    };
    for (const MaskCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.mask);
        EXPECT_EQ(StrToDateByMask(c.text, c.mask), c.expected);
    }
    // The mask has no year, so the current one is used.
    EXPECT_EQ(StrToDateByMask("0503", "ddmm"),
              encodeDate(QDate::currentDate().year(), 3, 5));
}

TEST(DateUtils, TimesByMask)
{
    // The one-letter masks cover all six orders of hour, minute and second. For "3:8:5" under
    // "s:h:n" the result is 08:05:03.
    const MaskCase cases[] = {
        {"12:34:56", "h:n:s", encodeTime(12, 34, 56, 0)},
        {"123456", "hhnnss", encodeTime(12, 34, 56, 0)},
        {"12.34.56", "hh.nn.ss", encodeTime(12, 34, 56, 0)},
        {"8-5-3", "h-n-s", encodeTime(8, 5, 3, 0)},
        {"8-3-5", "h-s-n", encodeTime(8, 5, 3, 0)},
        {"5:8:3", "n:h:s", encodeTime(8, 5, 3, 0)},
        {"5:3:8", "n:s:h", encodeTime(8, 5, 3, 0)},
        {"3:8:5", "s:h:n", encodeTime(8, 5, 3, 0)},
        {"3:5:8", "s:n:h", encodeTime(8, 5, 3, 0)},
    };
    for (const MaskCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.mask);
        EXPECT_EQ(StrToTimeByMask(c.text, c.mask), c.expected);
    }
}

TEST(DateUtils, MaskErrors)
{
    struct ErrorCase
    {
        const char *text;
        const char *mask;
        const char *message; // nullptr: a conversion error of any text
    };
    // A mask that mixes two-letter and one-letter day and month fields, such as "dd.m.yyyy", is
    // refused. The mask is judged before the text: with both empty the error is about the mask,
    // while an empty text with a usable mask is reported as too short.
    const ErrorCase dateCases[] = {
        {"05.3.2021", "dd.m.yyyy", "Unable to parse date mask dd.m.yyyy."},
        {"2021", "yyyy", "Unable to parse date mask yyyy."},
        {"", "", "Unable to parse date mask ."},
        {"05.03.2", "dd.mm.yyyy", "The text 05.03.2 is shorter than the mask dd.mm.yyyy."},
        {"", "dd.mm.yy", "The text  is shorter than the mask dd.mm.yy."},
        {"5.3", "d.m.yyyy", nullptr},
        {"ab.03.2021", "dd.mm.yyyy", nullptr},
        {"30.02.2021", "dd.mm.yyyy", nullptr},
        {"31.4.2021", "d.m.yyyy", nullptr},
    };
    for (const ErrorCase &c : dateCases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.mask);
        auto call = [&] { StrToDateByMask(c.text, c.mask); };
        if (c.message)
            EXPECT_EQ(messageOf(call), c.message);
        else
            EXPECT_TRUE(raisesConvertError(call));
    }
    // Seconds are required here: "hh:nn" is refused as a mask, although "12:34" would fit it.
    const ErrorCase timeCases[] = {
        {"12:34", "hh:nn", "Unable to parse time mask hh:nn."},
        {"12:34:56", "hh:n:s", "Unable to parse time mask hh:n:s."},
        {"12:3", "hh:nn:ss", "The text 12:3 is shorter than the mask hh:nn:ss."},
        {"25:00:00", "hh:nn:ss", nullptr},
        {"12:60:00", "h:n:s", nullptr},
        {"12:x:00", "h:n:s", nullptr},
    };
    for (const ErrorCase &c : timeCases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.mask);
        auto call = [&] { StrToTimeByMask(c.text, c.mask); };
        if (c.message)
            EXPECT_EQ(messageOf(call), c.message);
        else
            EXPECT_TRUE(raisesConvertError(call));
    }
}

TEST(DateUtils, GuessesDates)
{
    // A four-digit part in front means year, month, day, even against a format that says
    // otherwise. With the year last, a part above 12 must be the day, so 03/25/2021 is 25 March.
    // If both parts could be months, the given format decides, and blanks around the parts are
    // ignored.
    const MaskCase cases[] = {
        {"2021-03-05", "", encodeDate(2021, 3, 5)},
        {"25.03.2021", "", encodeDate(2021, 3, 25)},
        {"03/25/2021", "", encodeDate(2021, 3, 25)},
        {" 25 . 3 . 2021 ", "", encodeDate(2021, 3, 25)},
        {"2021.03.05", "yyyy.mm.dd", encodeDate(2021, 3, 5)},
        {"2021.05.03", "yyyy.dd.mm", encodeDate(2021, 5, 3)}, // year first is always y-m-d
        {"05/03/2021", "dd/mm/yyyy", encodeDate(2021, 3, 5)},
        {"05/03/2021", "mm/dd/yyyy", encodeDate(2021, 5, 3)},
        {"05/03/2021", "M/d/y", encodeDate(2021, 5, 3)},
    };
    for (const MaskCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.mask);
        // The cases run under both settings because none of them may depend on the regional order.
        EXPECT_EQ(GuessStrToDate(c.text, c.mask, dayMonth()), c.expected);
        EXPECT_EQ(GuessStrToDate(c.text, c.mask, monthDay()), c.expected);
    }
    // Both numbers below 13: the short date format decides.
    EXPECT_EQ(GuessStrToDate("05.03.2021", "", dayMonth()), encodeDate(2021, 3, 5));
    // The same text now gives 3 May, because this short date format puts the month first.
    EXPECT_EQ(GuessStrToDate("05.03.2021", "", monthDay()), encodeDate(2021, 5, 3));
}

TEST(DateUtils, GuessingErrorsUseTheirOwnTexts)
{
    struct ErrorCase
    {
        const char *text;
        const char *format;
        const char *message;
    };
    // The separators are counted first, and there must be exactly two. Then a four-digit year is
    // needed, so 05.03.21 fails although it looks like a date. The format must name day, month and
    // year; DD.MM.YYYY in capitals does not count as doing so.
    const ErrorCase cases[] = {
        {"1/2", "", "Cannot find two separators in the string 1/2."},
        {"2021", "", "Cannot find two separators in the string 2021."},
        {"1.2.3.4", "", "Too many separators in the string 1.2.3.4."},
        {"05.03.21", "", "Cannot find year part in the string 05.03.21."},
        {"05.03.2021", "dd.mm", "Cannot find all date parts in format dd.mm."},
        {"05.03.2021", "DD.MM.YYYY", "Cannot find all date parts in format DD.MM.YYYY."},
        {"31.02.2021", "", "Cannot convert string 31.02.2021 to date."},
        {"2021-13-01", "", "Cannot convert string 2021-13-01 to date."},
        {"31.02.2021", "dd.mm.yyyy", "Cannot convert string 31.02.2021 to date."},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(messageOf([&] { GuessStrToDate(c.text, c.format, dayMonth()); }), c.message);
    }
    // The message test above accepts any Exception, so the type is checked here.
    EXPECT_TRUE(raisesConvertError([] { GuessStrToDate("31.02.2021", "", RegionalSettings()); }));
    // Two separators and a year are present, but the day and month are empty.
    EXPECT_TRUE(raisesConvertError([] { GuessStrToDate("..2021", "", RegionalSettings()); }));
}

TEST(DateUtils, GuessesTimes)
{
    // Minutes are required, while missing seconds and milliseconds count as zero. A point
    // separates parts just as a colon does, so the 250 after the point is the milliseconds.
    EXPECT_EQ(GuessStrToTime("8:5"), encodeTime(8, 5, 0, 0));
    EXPECT_EQ(GuessStrToTime("08:05:30"), encodeTime(8, 5, 30, 0));
    EXPECT_EQ(GuessStrToTime("08:05:30.250"), encodeTime(8, 5, 30, 250));
    EXPECT_EQ(GuessStrToTime("08.05"), encodeTime(8, 5, 0, 0));

    EXPECT_EQ(messageOf([] { GuessStrToTime("12"); }),
              "There is no time separator in the string: 12");
    // Four separators make five parts, one more than hour, minute, second and millisecond can
    // take.
    EXPECT_EQ(messageOf([] { GuessStrToTime("1:2:3:4:5"); }),
              "Too many time separators in the string: 1:2:3:4:5");
    EXPECT_TRUE(raisesConvertError([] { GuessStrToTime("25:00"); }));
    EXPECT_TRUE(raisesConvertError([] { GuessStrToTime("8: 5"); })); // parts are not trimmed
    EXPECT_TRUE(raisesConvertError([] { GuessStrToTime("8:"); }));
}

TEST(DateUtils, GuessesDateAndTime)
{
    EXPECT_EQ(GuessStrToDateTime("2021-03-05 08:05", dayMonth()),
              encodeDate(2021, 3, 5) + encodeTime(8, 5, 0, 0));
    // The date goes through the same guessing, where 25 can only be a day; the time after the
    // blank keeps its milliseconds.
    EXPECT_EQ(GuessStrToDateTime("25.03.2021 08:05:30.250", dayMonth()),
              encodeDate(2021, 3, 25) + encodeTime(8, 5, 30, 250));
    // Without a time the value is the plain date, here with the month first by the regional
    // format.
    EXPECT_EQ(GuessStrToDateTime("05.03.2021", monthDay()), encodeDate(2021, 5, 3));
    // Before 1899-12-30 the time still counts forwards from midnight.
    EXPECT_EQ(GuessStrToDateTime("1899-12-29 06:00", dayMonth()), -1.25);
}
