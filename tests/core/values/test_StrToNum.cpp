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
    for (const QString text : {"", "abc", "12a", "1,5,", "12,5"}) {
        try {
            StrToNum(text, point);
            ADD_FAILURE() << "no error for " << text.toStdString();
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Invalid number %1.").arg(text));
        }
    }
}

TEST(StrToNumLocal, TheKeptSeparatorBecomesTheRegionalOne)
{
    const RegionalSettings point = withSeparators(u'.', u',');
    const RegionalSettings comma = withSeparators(u',', u'.');
    EXPECT_DOUBLE_EQ(StrToNumLocal("12,5", point), 12.5);
    EXPECT_DOUBLE_EQ(StrToNumLocal("1.234,5", point), 1234.5);
    EXPECT_DOUBLE_EQ(StrToNumLocal("12.5", comma), 12.5);
    EXPECT_DOUBLE_EQ(StrToNumLocal("42", comma), 42);
    EXPECT_THROW(StrToNumLocal("x", comma), EConvertError);
}
