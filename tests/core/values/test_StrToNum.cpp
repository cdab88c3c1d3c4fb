/*
 * Checks two functions that turn text into a double under given separators, and the error they
 * raise. StrToNum tries the regional separators and then the point as decimal separator;
 * StrToNumLocal rewrites the kept separator into the regional one before it reads. Both fail with
 * an EConvertError that quotes a text, and the quoted text shows the difference between them.
 */
#include "core/values/StrToNum.h"

#include "core/support/Exception.h"

#include <gtest/gtest.h>

namespace {
RegionalSettings withSeparators(QChar decimal, QChar thousands)
{
    RegionalSettings settings;
    settings.DecimalSeparator = decimal;
    settings.ThousandSeparator = thousands;
    return settings;
}
} // namespace

TEST(StrToNum, ReadsUnderBothDecimalSeparators)
{
    const RegionalSettings point = withSeparators(u'.', u',');
    const RegionalSettings comma = withSeparators(u',', u'.');
    struct Case { QString text; const RegionalSettings *settings; double expected; };
    // Under comma settings 1.234,56 reads regionally. The last row, 1,234.56, fails that way and
    // succeeds on the second reading, where the comma separates thousands.
    const Case cases[] = {
        {"1,234.56", &point, 1234.56},
        {"1234.5", &point, 1234.5},
        {"-12", &point, -12},
        {" 7.25 ", &point, 7.25},
        {"1e3", &point, 1000},
        {"1.234,56", &comma, 1234.56},
        {"12,5", &comma, 12.5},
        {"12.5", &comma, 12.5}, // the kept "." fails regionally, then reads as "."
        {"1,234.56", &comma, 1234.56},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(StrToNum(c.text, *c.settings), c.expected) << c.text.toStdString();
}

TEST(StrToNum, RejectsWhatIsNoNumberWithTheTextInTheMessage)
{
    const RegionalSettings point = withSeparators(u'.', u',');
    // 12,5 is rejected although the comma is the thousand separator here; simply dropping it would
    // give 125. Empty text is an error too, not zero.
    for (const QString text : {"", "abc", "12a", "1,5,", "12,5"}) {
        try {
            StrToNum(text, point);
            ADD_FAILURE() << "no error for " << text.toStdString();
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Invalid number %1.").arg(text));
        }
    }
}

TEST(StrToNum, OnlySignDigitsOnePointAndExponentMakeANumber)
{
    const RegionalSettings point = withSeparators(u'.', u',');
    const RegionalSettings comma = withSeparators(u',', u'.');
    struct Case { QString text; const RegionalSettings *settings; bool number; double value; };
    // Names for infinity and not-a-number, hexadecimal, doubled signs and inner blanks are
    // refused. So are numbers outside the range of a double: 1e400 does not become infinity, nor
    // 1e-400 zero. Digits may be missing on one side of the point, as in -.5 and 5.
    const Case cases[] = {
        {"inf", &point, false, 0},
        {"-Infinity", &point, false, 0},
        {"nan", &point, false, 0},
        {"NaN", &comma, false, 0},
        {"+-1", &point, false, 0},
        {"-+1", &point, false, 0},
        {"--1", &point, false, 0},
        {"0x10", &point, false, 0},
        {"1e", &point, false, 0},
        {"e5", &point, false, 0},
        {"1e400", &point, false, 0},
        {"1e-400", &point, false, 0},
        {"1 000", &point, false, 0},
        {"+1", &point, true, 1},
        {"-.5", &point, true, -0.5},
        {"5.", &point, true, 5},
        {"1,5E+2", &comma, true, 150},
        {"-2.5e-1", &comma, true, -0.25},
    };
    for (const Case &c : cases) {
        // The two functions share a signature, so one loop holds both to the same grammar.
        for (auto read : {&StrToNum, &StrToNumLocal}) {
            try {
                const double value = read(c.text, *c.settings);
                EXPECT_TRUE(c.number) << c.text.toStdString();
                EXPECT_DOUBLE_EQ(value, c.value) << c.text.toStdString();
            } catch (const EConvertError &error) {
                EXPECT_FALSE(c.number) << c.text.toStdString();
                // The rejected texts contain neither point nor comma, so StrToNumLocal has nothing
                // to rewrite and both functions quote the input unchanged.
                EXPECT_EQ(error.message(), QStringLiteral("Invalid number %1.").arg(c.text));
            }
        }
    }
}

TEST(StrToNumLocal, TheMessageQuotesTheTextWithItsFirstKeptSeparatorMadeRegional)
{
    const RegionalSettings point = withSeparators(u'.', u',');
    const RegionalSettings comma = withSeparators(u',', u'.');
    struct Case { QString text; const RegionalSettings *settings; QString shown; };
    // With a decimal point, 1,2,3 becomes 1.2,3 before the reading fails, as later commas stay. A
    // grouping mark ahead of the replaced separator is removed, so 1.000,5x is shown as 1000.5x.
    const Case cases[] = {
        {"1,2,3", &point, "1.2,3"},
        {"1.2.3", &comma, "1,2.3"},
        {"1.000,5x", &point, "1000.5x"},
        {"abc", &comma, "abc"},
    };
    for (const Case &c : cases) {
        try {
            StrToNumLocal(c.text, *c.settings);
            ADD_FAILURE() << "no error for " << c.text.toStdString();
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Invalid number %1.").arg(c.shown));
        }
        // StrToNum quotes the text as given.
        EXPECT_THROW(StrToNum(c.text, *c.settings), EConvertError);
    }
}

TEST(StrToNumLocal, TheKeptSeparatorBecomesTheRegionalOne)
{
    const RegionalSettings point = withSeparators(u'.', u',');
    const RegionalSettings comma = withSeparators(u',', u'.');
    // StrToNum rejects this same text under these settings; here the comma is rewritten to a point
    // first.
    EXPECT_DOUBLE_EQ(StrToNumLocal("12,5", point), 12.5);
    EXPECT_DOUBLE_EQ(StrToNumLocal("1.234,5", point), 1234.5);
    EXPECT_DOUBLE_EQ(StrToNumLocal("12.5", comma), 12.5);
    EXPECT_DOUBLE_EQ(StrToNumLocal("42", comma), 42);
    EXPECT_THROW(StrToNumLocal("x", comma), EConvertError);
}
