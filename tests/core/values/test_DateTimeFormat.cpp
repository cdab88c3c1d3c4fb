/*
 * Checks writing dates and times by pattern and reading them back, under two regional settings
 * that differ in field order, separators and clock. Many cases share one sample value whose fields
 * all differ, so a swapped field shows in the text. A slash in a pattern becomes the regional date
 * separator, while points and hyphens stay as written. Text that does not fit raises
 * EConvertError, with separate messages for a wrong layout and an impossible date. The last two
 * tests run through more patterns than the formatter keeps, where results must stay right as kept
 * entries are replaced.
 */
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/DateTimeFormat.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using DateTimeCodec::encodeDate;
using DateTimeCodec::encodeTime;

namespace {

// Day-month order with points, 24-hour clock.
RegionalSettings european()
{
    RegionalSettings s;
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    s.DateSeparator = u'.';
    s.ShortDateFormat = "dd.mm.yyyy";
    s.LongTimeFormat = "hh:nn:ss";
    return s;
}

// Month-day order with slashes, twelve-hour clock.
RegionalSettings american()
{
    RegionalSettings s;
    s.DateSeparator = u'/';
    s.ShortDateFormat = "mm/dd/yyyy";
    s.LongTimeFormat = "h:nn:ss am/pm";
    return s;
}

// Friday, 5 March 2021, 14:07:09.045. The afternoon hour tells the two clocks apart, and the small
// fields show whether zeros are padded.
const double sample = encodeDate(2021, 3, 5) + encodeTime(14, 7, 9, 45);

struct FormatCase
{
    const char *pattern;
    const char *european;
    const char *american;
};

} // namespace

TEST(DateTimeFormat, FormatsByPattern)
{
    // The meaning of mm depends on what stands before it: "hh:mm" gives 14:07, but "mm hh" starts
    // with the month, 03. An am/pm marker changes hours that stand before it, so "h:nn am/pm"
    // gives 2:07 pm; the marker has to be known before the hour is written. Quoted text is copied
    // as it stands, including letters that would otherwise be fields.
    const FormatCase cases[] = {
        {"dd.mm.yyyy", "05.03.2021", "05.03.2021"},
        {"dd/mm/yyyy", "05.03.2021", "05/03/2021"},
        {"mm/dd/yy", "03.05.21", "03/05/21"},
        {"d.m.yy", "5.3.21", "5.3.21"},
        {"DD.MM.YYYY", "05.03.2021", "05.03.2021"},
        {"dddd, d mmmm yyyy", "Friday, 5 March 2021", "Friday, 5 March 2021"},
        {"ddd mmm", "Fri Mar", "Fri Mar"},
        {"hh:nn:ss", "14:07:09", "14:07:09"},
        {"h:n:s", "14:7:9", "14:7:9"},
        {"hh:mm", "14:07", "14:07"},         // minutes after an hour
        {"hh\" h \"mm", "14 h 07", "14 h 07"}, // also past quoted text
        {"mm hh", "03 14", "03 14"},
        {"h:nn am/pm", "2:07 pm", "2:07 pm"},
        {"h:nn AM/PM", "2:07 PM", "2:07 PM"},
        {"hh:nn:ss.zzz", "14:07:09.045", "14:07:09.045"},
        {"s.z", "9.45", "9.45"},
        {"yyyy-mm-dd hh:nn:ss.zzz", "2021-03-05 14:07:09.045", "2021-03-05 14:07:09.045"},
        {"'d' d \"m\" m", "d 5 m 3", "d 5 m 3"},
        {"", "", ""},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.pattern);
        const QString pattern = QString::fromUtf8(c.pattern);
        EXPECT_EQ(DateTimeFormat::format(sample, pattern, european()), c.european);
        EXPECT_EQ(DateTimeFormat::format(sample, pattern, american()), c.american);
    }
    // The twelve-hour clock has no hour 0: midnight and noon are both written as 12.
    EXPECT_EQ(DateTimeFormat::format(0, u"h am/pm"), "12 am");
    EXPECT_EQ(DateTimeFormat::format(0.5, u"h am/pm"), "12 pm");
    EXPECT_EQ(DateTimeFormat::format(encodeDate(33, 1, 2), u"yyyy"), "0033");
    EXPECT_THROW(DateTimeFormat::format(1e10, u"yyyy"), EConvertError);
}

TEST(DateTimeFormat, RegionalTexts)
{
    // With no time of day, dateTimeToText leaves the time out altogether.
    const double midnight = encodeDate(2021, 3, 5);
    EXPECT_EQ(DateTimeFormat::dateToText(sample, european()), "05.03.2021");
    EXPECT_EQ(DateTimeFormat::dateToText(sample, american()), "03/05/2021");
    EXPECT_EQ(DateTimeFormat::timeToText(sample, european()), "14:07:09");
    EXPECT_EQ(DateTimeFormat::timeToText(sample, american()), "2:07:09 pm");
    EXPECT_EQ(DateTimeFormat::dateTimeToText(sample, european()), "05.03.2021 14:07:09");
    EXPECT_EQ(DateTimeFormat::dateTimeToText(sample, american()), "03/05/2021 2:07:09 pm");
    EXPECT_EQ(DateTimeFormat::dateTimeToText(midnight, european()), "05.03.2021");
    EXPECT_EQ(DateTimeFormat::dateTimeToText(0, european()), "30.12.1899");
}

TEST(DateTimeFormat, ReadsRegionalTexts)
{
    const double date = encodeDate(2021, 3, 5);
    // No milliseconds here, since the long time formats of both settings stop at seconds.
    const double time = encodeTime(14, 7, 9, 0);
    EXPECT_EQ(DateTimeFormat::textToDate(u"05.03.2021", european()), date);
    EXPECT_EQ(DateTimeFormat::textToDate(u"5.3.2021", european()), date);
    EXPECT_EQ(DateTimeFormat::textToDate(u" 05.03.2021 ", european()), date);
    EXPECT_EQ(DateTimeFormat::textToDate(u"03/05/2021", american()), date);
    EXPECT_EQ(DateTimeFormat::textToDate(u"3/5/2021", american()), date);
    // Two-digit years are given a century: 21 reads as 2021, and 99 in the next case as 1999.
    EXPECT_EQ(DateTimeFormat::textToDate(u"05.03.21", european()), date);
    EXPECT_EQ(DateTimeFormat::textToDate(u"05.03.99", european()), encodeDate(1999, 3, 5));
    // A missing year is taken from today's date, so the expected value is worked out at run time.
    EXPECT_EQ(DateTimeFormat::textToDate(u"05.03", european()),
              encodeDate(QDate::currentDate().year(), 3, 5));

    EXPECT_EQ(DateTimeFormat::textToTime(u"14:07:09", european()), time);
    EXPECT_EQ(DateTimeFormat::textToTime(u"14:07", european()), encodeTime(14, 7, 0, 0));
    EXPECT_EQ(DateTimeFormat::textToTime(u"2:07:09 pm", american()), time);
    EXPECT_EQ(DateTimeFormat::textToTime(u"2:07:09 PM", american()), time);
    // 12 am is hour 0 and 12 pm is hour 12, so neither is simply the written number plus 0 or 12.
    EXPECT_EQ(DateTimeFormat::textToTime(u"12:00:00 am", american()), 0.0);
    EXPECT_EQ(DateTimeFormat::textToTime(u"12:00:00 pm", american()), 0.5);

    EXPECT_EQ(DateTimeFormat::textToDateTime(u"05.03.2021 14:07:09", european()), date + time);
    // Extra blanks between date and time are accepted, and missing seconds count as zero.
    EXPECT_EQ(DateTimeFormat::textToDateTime(u"05.03.2021  14:07", european()),
              date + encodeTime(14, 7, 0, 0));
    EXPECT_EQ(DateTimeFormat::textToDateTime(u"05.03.2021", european()), date);
    // A time alone is accepted too and gives just the fraction, on day 0.
    EXPECT_EQ(DateTimeFormat::textToDateTime(u"14:07:09", european()), time);
    EXPECT_EQ(DateTimeFormat::textToDateTime(u"03/05/2021 2:07:09 pm", american()), date + time);
}

TEST(DateTimeFormat, ReadsByPattern)
{
    struct Case
    {
        const char *text;
        const char *pattern;
        double expected;
    };
    const double date = encodeDate(2021, 3, 5);
    // Without separators the length of each field decides where it ends: "05032021" under
    // "ddmmyyyy" splits into 05, 03 and 2021. Month names are read in upper or lower case.
    const Case cases[] = {
        {"05032021", "ddmmyyyy", date},
        {"210305", "yymmdd", date},
        {"2021-03-05", "yyyy-mm-dd", date},
        {"05 mar 2021", "dd mmm yyyy", date},
        {"5 MARCH 2021", "d mmmm yyyy", date},
        {"Friday, 5 March 2021", "dddd, d mmmm yyyy", date},
        {"2021-03-05 14:07:09.045", "yyyy-mm-dd hh:nn:ss.zzz", sample},
        {"14h07", "hh\"h\"nn", encodeTime(14, 7, 0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTimeFormat::parse(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern),
                                        european()),
                  c.expected);
    }
    // Whatever a pattern writes, it reads back.
    for (const char *pattern : {"dd.mm.yyyy hh:nn:ss", "dd/mm/yyyy", "mm/dd/yyyy h:nn:ss am/pm",
                                "dddd d mmmm yyyy hh:nn:ss.zzz", "yyyymmddhhnnss"}) {
        for (const RegionalSettings &s : {european(), american()}) {
            const QString p = QString::fromUtf8(pattern);
            const QString text = DateTimeFormat::format(sample, p, s);
            SCOPED_TRACE(text.toStdString());
            const double back = DateTimeFormat::parse(text, p, s);
            // The texts are compared, not the values, because a pattern may drop fields:
            // "dd/mm/yyyy" loses the time, so back is midnight and yet gives the same text.
            EXPECT_EQ(DateTimeFormat::format(back, p, s), text);
        }
    }
}

TEST(DateTimeFormat, TextsThatDoNotReadRaiseTheConversionError)
{
    struct Case
    {
        const char *text;
        const char *message;
    };
    // A text with the right layout but an impossible day, such as 32.03.2021, is reported as an
    // invalid date. A wrong separator, a missing part or a trailing character is reported as a
    // mismatch that names the pattern.
    const Case cases[] = {
        {"32.03.2021", "The text \"32.03.2021\" is not a valid date."},
        {"29.02.2021", "The text \"29.02.2021\" is not a valid date."},
        {"05-03-2021",
         "The text \"05-03-2021\" does not match the date and time format \"dd.mm.yyyy\"."},
        {"", "The text \"\" does not match the date and time format \"dd.mm.yyyy\"."},
        {"abc", "The text \"abc\" does not match the date and time format \"dd.mm.yyyy\"."},
        {"05.03.2021x",
         "The text \"05.03.2021x\" does not match the date and time format \"dd.mm.yyyy\"."},
        {"05.", "The text \"05.\" does not match the date and time format \"dd.mm.yyyy\"."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            DateTimeFormat::textToDate(QString::fromUtf8(c.text), european());
            // Records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
    EXPECT_THROW(DateTimeFormat::textToTime(u"25:00:00", european()), EConvertError);
    // An hour alone is not enough for a time; at least the minutes must follow.
    EXPECT_THROW(DateTimeFormat::textToTime(u"14", european()), EConvertError);
    // With a pm marker the hour may not be above 12.
    EXPECT_THROW(DateTimeFormat::textToTime(u"13:00:00 pm", american()), EConvertError);
    EXPECT_THROW(DateTimeFormat::textToDateTime(u"05.03.2021 25:00", european()), EConvertError);
    EXPECT_THROW(DateTimeFormat::textToDateTime(u"05.03.2021 14", european()), EConvertError);
    double ignored = 0;
    EXPECT_FALSE(DateTimeFormat::tryParse(u"x", u"dd.mm.yyyy", european(), &ignored));
}

TEST(DateTimeFormat, ManyPatternsAndThreadsKeepTheirOwnResults)
{
    // More patterns than the formatter keeps parsed, in turn, on several threads.
    const QStringList patterns = {"dd.mm.yyyy", "hh:nn:ss",   "yyyy-mm-dd", "d mmmm yyyy",
                                  "h:nn am/pm", "dddd",       "mm/dd/yy",   "zzz"};
    // Filled before the threads start and only read afterwards, so it needs no lock.
    QStringList expected;
    for (const QString &p : patterns)
        expected << DateTimeFormat::format(sample, p, european());
    // One result is checked against a written text, because the others are compared only with the
    // formatter's own output.
    EXPECT_EQ(expected.at(3), "5 March 2021");

    std::vector<std::thread> threads;
    // The threads only count mismatches; the check itself is made on the test's thread after they
    // have been joined.
    std::atomic<int> mismatches = 0;
    for (int t = 0; t < 4; ++t) {
        // The thread number is copied because the loop goes on changing it. It also shifts the
        // start, so in round 0 the threads use patterns 0, 1, 2 and 3.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                const int i = (round + t) % int(patterns.size());
                if (DateTimeFormat::format(sample, patterns.at(i), european()) != expected.at(i))
                    ++mismatches;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
}

// Long patterns (more tokens than the tokenizer keeps inline), more of them
// than the per-thread cache holds, so kept tokens are replaced and dropped:
// the leak checker sees any token list that is not freed.
TEST(DateTimeFormat, LongPatternsCycledThroughTheCache)
{
    const RegionalSettings rs = european();
    for (int round = 0; round < 3; ++round) {
        // Six different lengths, 13 to 18 year fields joined by blanks. The later rounds ask again
        // for patterns that were pushed out in the meantime.
        for (int repeats = 13; repeats < 19; ++repeats) {
            QStringList parts(repeats, QStringLiteral("yyyy"));
            QStringList expected(repeats, QStringLiteral("2021"));
            EXPECT_EQ(DateTimeFormat::format(sample, parts.join(u' '), rs), expected.join(u' '));
        }
    }
}
