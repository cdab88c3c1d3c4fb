/*
 * Checks writing and reading numbers and Currency values, by pattern and in the general format,
 * under a decimal point and a decimal comma. The expected texts pin down rounding, signs, digit
 * placement and the choice of pattern section. Currency is held as a whole number of
 * ten-thousandths, so its tests go to the limits of qint64, beyond what a double can hold exactly.
 * Reading is checked against fixed values and by writing a number and reading it back. The last
 * two tests use more patterns than the formatter keeps, on several threads and with long patterns.
 */
#include "core/support/Exception.h"
#include "core/values/NumberFormat.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <cmath>
#include <limits>

namespace {

RegionalSettings decimalPoint()
{
    return RegionalSettings(); // "." and ","
}

// The two separators change places compared with decimalPoint, so a text that mixes them up reads
// differently or not at all.
RegionalSettings decimalComma()
{
    RegionalSettings s;
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    return s;
}

struct PatternCase
{
    double value;
    const char *pattern;
    const char *withPoint;
    const char *withComma;
};

} // namespace

// Semicolons split a pattern into sections for positive, negative and zero values. The negative
// section brings its own marks, so -5 gives (5.00) without a minus; if it is empty, the first
// section is used with a minus. A value that rounds to zero, such as -0.001 with two decimals,
// takes the zero section if there is one, and otherwise loses its sign. An automatic minus stands
// before leading quoted text, as in -$5.00.
TEST(NumberFormat, FormatsByPattern)
{
    // A 0 writes a digit even if it is a zero, while a # writes it only when needed: "#0.00##"
    // turns 1234.5 into 1234.50 and 1234.56789 into 1234.5679. Halves round on the decimal digits:
    // 2.675 gives 2.68, although the double lies slightly below that half. Digits fill the pattern
    // from the right, and surplus ones go to the first place, so 1234567 under "0-0" gives
    // 123456-7.
    const PatternCase cases[] = {
        {1234.5, "#0.00##", "1234.50", "1234,50"},
        {1234.56789, "#0.00##", "1234.5679", "1234,5679"},
        {0, "#0.00##", "0.00", "0,00"},
        {-1234.5, "#,##0.00", "-1,234.50", "-1.234,50"},
        {1234567.891, "#,##0.00", "1,234,567.89", "1.234.567,89"},
        {999.999, "#,##0.00", "1,000.00", "1.000,00"},
        {123, "#,##0", "123", "123"},
        {2.5, "0", "3", "3"},     // halves away from zero
        {-2.5, "0", "-3", "-3"},
        {2.675, "0.00", "2.68", "2,68"},
        {0.125, "0.00", "0.13", "0,13"},
        {5, "0.##", "5", "5"},
        {5.1, "0.##", "5.1", "5,1"},
        {0.5, "#.##", ".5", ",5"},
        {0, "#", "", ""},
        {0, "0", "0", "0"},
        {12, "000", "012", "012"},
        {123456, "000-000", "123-456", "123-456"},
        {1234567, "0", "1234567", "1234567"},
        {1234567, "0-0", "123456-7", "123456-7"},
        {5, "\"$\"0.00", "$5.00", "$5,00"},
        {-5, "\"$\"0.00", "-$5.00", "-$5,00"},
        {5, "0 'kg'", "5 kg", "5 kg"},
        {5, "0 \"#,0.;\"", "5 #,0.;", "5 #,0.;"},
        {-0.001, "0.00", "0.00", "0,00"}, // rounds to zero: no sign
        {5, "0.00;(0.00)", "5.00", "5,00"},
        {-5, "0.00;(0.00)", "(5.00)", "(5,00)"},
        {0, "0.00;(0.00);\"zero\"", "zero", "zero"},
        {0.001, "0.00;(0.00);\"zero\"", "zero", "zero"},
        {-0.001, "0.00;(0.00);\"zero\"", "zero", "zero"},
        {-5, "0.00;;\"zero\"", "-5.00", "-5,00"}, // empty negative section
        {1e20, "#,##0", "100,000,000,000,000,000,000", "100.000.000.000.000.000.000"},
        {0.1 + 0.2, "0.00000000000000000", "0.30000000000000004", "0,30000000000000004"},
        {1234.5, "", "1234.5", "1234,5"}, // empty pattern: general format
        {5, "x", "x", "x"}, // no digits: the text alone
        {-5, "x", "x", "x"},
    };
    for (const PatternCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " / " << c.pattern);
        EXPECT_EQ(NumberFormat::formatFloat(c.value, QString::fromUtf8(c.pattern), decimalPoint()),
                  QString::fromUtf8(c.withPoint));
        EXPECT_EQ(NumberFormat::formatFloat(c.value, QString::fromUtf8(c.pattern), decimalComma()),
                  QString::fromUtf8(c.withComma));
    }
}

TEST(NumberFormat, FormatsNonFiniteValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity and NaN have no digits to place, so fixed words replace the pattern's text.
    EXPECT_EQ(NumberFormat::formatFloat(inf, u"0.00"), "INF");
    EXPECT_EQ(NumberFormat::formatFloat(-inf, u"0.00"), "-INF");
    EXPECT_EQ(NumberFormat::formatFloat(std::nan(""), u"0.00"), "NAN");
    EXPECT_EQ(NumberFormat::floatToText(std::nan("")), "NAN");
}

TEST(NumberFormat, FormatsCurrencyExactly)
{
    // The largest value has 19 digits, more than a double can keep. Exact output down to the last
    // 7 shows that no step goes through a double.
    const Currency max = Currency::fromScaled(std::numeric_limits<qint64>::max());
    EXPECT_EQ(NumberFormat::formatCurrency(max, u"#,##0.0000", decimalPoint()),
              "922,337,203,685,477.5807");
    // -123456 ten-thousandths are -12.3456, which two decimals round to -12.35.
    EXPECT_EQ(NumberFormat::formatCurrency(Currency::fromScaled(-123456), u"0.00", decimalComma()),
              "-12,35");
    EXPECT_EQ(NumberFormat::currencyToText(max, decimalPoint()), "922337203685477.5807");
    // The smallest qint64 has no positive counterpart, so the digits cannot be had by simply
    // negating it.
    const Currency min = Currency::fromScaled(std::numeric_limits<qint64>::min());
    EXPECT_EQ(NumberFormat::currencyToText(min, decimalPoint()), "-922337203685477.5808");
    EXPECT_EQ(NumberFormat::currencyToText(Currency::fromScaled(123400), decimalComma()), "12,34");
    EXPECT_EQ(NumberFormat::currencyToText(Currency::fromScaled(-1), decimalPoint()), "-0.0001");
    EXPECT_EQ(NumberFormat::currencyToText(Currency(), decimalPoint()), "0");
}

TEST(NumberFormat, GeneralFormat)
{
    struct Case
    {
        double value;
        const char *withPoint;
    };
    // Fifteen significant digits are written, which hides the binary error in 0.1 + 0.2. Exponents
    // begin at 1e15 for large values, while 999999999999999 is still written out. For small values
    // 0.00001 stays plain and 0.000001 becomes 1E-6.
    const Case cases[] = {
        {0, "0"},
        {1234.5, "1234.5"},
        {-0.5, "-0.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {-1.5e-7, "-1.5E-7"},
        {1e100, "1E100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.withPoint);
        const QString point = QString::fromUtf8(c.withPoint);
        EXPECT_EQ(NumberFormat::floatToText(c.value, decimalPoint()), point);
        EXPECT_EQ(NumberFormat::floatToText(c.value, decimalComma()),
                  QString(point).replace(u'.', u','));
    }
    // A float is written with seven digits; with the fifteen of a double, 0.1f would show as
    // 0.100000001490116.
    EXPECT_EQ(NumberFormat::singleToText(0.1f, decimalPoint()), "0.1");
    EXPECT_EQ(NumberFormat::singleToText(1.0f / 3.0f, decimalComma()), "0,3333333");
}

TEST(NumberFormat, ReadsRegionalNumbers)
{
    struct Case
    {
        const char *text;
        double withPoint; // NaN: not a number under that setting
        double withComma;
    };
    const double no = std::nan("");
    // Blanks around a number are accepted, but not inside it. Digits may be missing on one side of
    // the decimal separator, as in ".5" and "5.". The thousands separator is refused even in its
    // right place, and so is an exponent too large for a double.
    const Case cases[] = {
        {"1.5", 1.5, no},
        {"1,5", no, 1.5},
        {" -2.5 ", -2.5, no},
        {"+3", 3, 3},
        {"1e3", 1000, 1000},
        {"1.5E-2", 0.015, no},
        {"1,5E-2", no, 0.015},
        {".5", 0.5, no},
        {"5.", 5, no},
        {"007", 7, 7},
        {"", no, no},
        {"   ", no, no},
        {"abc", no, no},
        {"1,234.5", no, no}, // no thousands separators
        {"1.234,5", no, no},
        {"1e", no, no},
        {"--1", no, no},
        {"1 2", no, no},
        {"1.2.3", no, no},
        {"1e999", no, no},
        {"-", no, no},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        double value = 0;
        EXPECT_EQ(NumberFormat::tryTextToFloat(text, decimalPoint(), &value),
                  !std::isnan(c.withPoint));
        // NaN is not equal to anything, itself included, so the marker has to be tested with
        // isnan. The value is looked at only where the text should read.
        if (!std::isnan(c.withPoint)) {
            EXPECT_DOUBLE_EQ(value, c.withPoint);
        }
        EXPECT_EQ(NumberFormat::tryTextToFloat(text, decimalComma(), &value),
                  !std::isnan(c.withComma));
        if (!std::isnan(c.withComma)) {
            EXPECT_DOUBLE_EQ(value, c.withComma);
        }
    }
    try {
        NumberFormat::textToFloat(u"abc", decimalPoint());
        FAIL();
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.message(), "The text \"abc\" is not a valid number.");
    }
}

TEST(NumberFormat, GeneralTextReadsBackExactly)
{
    for (double value : {0.1, 1234.5, -0.000123, 1e300, 123456789012345.0, 1.0 / 7.0}) {
        SCOPED_TRACE(value);
        for (const RegionalSettings &s : {decimalPoint(), decimalComma()}) {
            // Seventeen significant digits identify every double, so the comparison can be exact.
            // With the usual fifteen, 1.0 / 7.0 would come back slightly different.
            const double back = NumberFormat::textToFloat(NumberFormat::floatToText(value, s, 17), s);
            EXPECT_EQ(back, value);
        }
    }
}

TEST(NumberFormat, ReadsTextWrittenByAPattern)
{
    struct Case
    {
        const char *text;
        const char *pattern;
        double expected;
    };
    // Here the pattern tells what to expect around the digits: thousands separators and quoted
    // text are accepted, and (5.00) fits the negative section and so reads as -5. An empty pattern
    // reads plain numbers.
    const Case cases[] = {
        {"1,234.50", "#,##0.00", 1234.5},
        {"-1,234.50", "#,##0.00", -1234.5},
        {"(5.00)", "0.00;(0.00)", -5},
        {"5.00", "0.00;(0.00)", 5},
        {"$5.00", "\"$\"0.00", 5},
        {"5 kg", "0 'kg'", 5},
        {"1234.5", "", 1234.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(NumberFormat::parseFloat(QString::fromUtf8(c.text),
                                                  QString::fromUtf8(c.pattern), decimalPoint()),
                         c.expected);
    }
    EXPECT_DOUBLE_EQ(NumberFormat::parseFloat(u"1.234,50", u"#,##0.00", decimalComma()), 1234.5);
    EXPECT_THROW(NumberFormat::parseFloat(u"five", u"0.00", decimalPoint()), EConvertError);

    // Whatever a pattern writes, it reads back.
    for (const char *pattern : {"#0.00##", "#,##0.00", "0.00;(0.00)", "\"EUR \"#,##0.00"}) {
        for (double value : {0.0, 1234.5, -98765.4321, 0.25}) {
            for (const RegionalSettings &s : {decimalPoint(), decimalComma()}) {
                const QString p = QString::fromUtf8(pattern);
                const QString text = NumberFormat::formatFloat(value, p, s);
                SCOPED_TRACE(text.toStdString());
                // Patterns with two decimals lose the rest: -98765.4321 is written with .43 and
                // comes back 0.0021 away, within the tolerance.
                EXPECT_NEAR(NumberFormat::parseFloat(text, p, s), value, 0.005);
            }
        }
    }
}

TEST(Currency, ConvertsExactlyAndRoundsHalvesToEven)
{
    // Both limits are read without loss, so the digits must reach the scaled integer without
    // passing through a double.
    EXPECT_EQ(Currency::fromText(u"922337203685477.5807", decimalPoint()).scaled(),
              std::numeric_limits<qint64>::max());
    EXPECT_EQ(Currency::fromText(u"-922337203685477.5808", decimalPoint()).scaled(),
              std::numeric_limits<qint64>::min());
    // One ten-thousandth above the largest value raises and does not wrap around.
    EXPECT_THROW(Currency::fromText(u"922337203685477.5808", decimalPoint()), EConvertError);
    EXPECT_EQ(Currency::fromText(u"-12,3456", decimalComma()).scaled(), -123456);
    EXPECT_EQ(Currency::fromText(u"0.1", decimalPoint()).scaled(), 1000);
    // 1e2 is 100, which is 1000000 ten-thousandths.
    EXPECT_EQ(Currency::fromText(u"1e2", decimalPoint()).scaled(), 1000000);
    EXPECT_THROW(Currency::fromText(u"1,5", decimalPoint()), EConvertError);
    EXPECT_THROW(Currency::fromText(u"1e20", decimalPoint()), EConvertError);
    EXPECT_THROW(Currency::fromText(u"922337203685478", decimalPoint()), EConvertError);

    EXPECT_EQ(Currency::fromDouble(1.5).scaled(), 15000);
    // Scaled by 10000 this would be 1e20, while a qint64 ends near 9.2e18.
    EXPECT_THROW(Currency::fromDouble(1e16), EConvertError);
    EXPECT_THROW(Currency::fromDouble(std::nan("")), EConvertError);
    // The number itself fits a qint64, but multiplied by 10000 it would be about ten times too
    // large.
    EXPECT_THROW(Currency::fromInt64(std::numeric_limits<qint64>::max() / 1000), EConvertError);

    struct Case
    {
        qint64 scaled;
        qint64 rounded;
    };
    // Exact halves go to the even neighbour: 25000 is 2.5 and gives 2, 35000 is 3.5 and gives 4.
    // One unit more, 25001, is past the half and gives 3. This differs from formatFloat, which
    // writes 2.5 under "0" as 3.
    for (const Case c : {Case{25000, 2}, {35000, 4}, {-25000, -2}, {-35000, -4}, {25001, 3},
                         {24999, 2}, {5000, 0}, {15000, 2}, {-5000, 0}}) {
        SCOPED_TRACE(c.scaled);
        EXPECT_EQ(Currency::fromScaled(c.scaled).toInt64(), c.rounded);
    }
}

TEST(NumberFormat, ManyPatternsAndThreadsKeepTheirOwnResults)
{
    // More patterns than the formatter keeps parsed, in turn, on several threads.
    const QStringList patterns = {"#0.00##", "#,##0.00", "0", "0.000;(0.000)",
                                  "\"$\"0.00", "#.##", "000-000", "0.0"};
    const double value = -123456.789;
    // Worked out on this thread before the others start, then only read.
    QStringList expected;
    for (const QString &p : patterns)
        expected << NumberFormat::formatFloat(value, p, decimalComma());
    // Checked against a written text, since the other results are compared only with the
    // formatter's own output. The value is negative, so the second section supplies the brackets.
    EXPECT_EQ(expected.at(3), "(123456,789)");

    std::vector<std::thread> threads;
    std::atomic<int> mismatches = 0;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                // Each thread starts one pattern further on. In 200 rounds over eight patterns it
                // uses each of them 25 times.
                const int i = (round + t) % int(patterns.size());
                if (NumberFormat::formatFloat(value, patterns.at(i), decimalComma()) != expected.at(i))
                    ++mismatches;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
}

// Long patterns (more items than the parser keeps inline), more of them than
// the per-thread cache holds, so parsed sections are replaced and dropped:
// the leak checker sees any item list that is not freed.
TEST(NumberFormat, LongPatternsCycledThroughTheCache)
{
    const RegionalSettings rs = decimalPoint();
    for (int round = 0; round < 3; ++round) {
        // Six widths, 17 to 22 zeros before the point; the later rounds ask for them again after
        // others have taken their place.
        for (int width = 17; width < 23; ++width) {
            const QString pattern = QString(width, u'0') + QStringLiteral(".00");
            // The number fills one whole digit and zeros fill the rest: a width of 17 gives 16
            // zeros followed by 1.50.
            EXPECT_EQ(NumberFormat::formatFloat(1.5, pattern, rs), QString(width - 1, u'0') + QStringLiteral("1.50"));
            // Reading does not insist on the leading zeros that the pattern would write.
            EXPECT_EQ(NumberFormat::parseFloat(QStringLiteral("2.25"), pattern, rs), 2.25);
        }
    }
}
