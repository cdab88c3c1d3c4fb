/*
 * Checks that the text FilterLiteral writes for a value is what a TqzDBFilter compiles back into
 * that value. One test compares the written text with a table of literals, then sends each literal
 * through a real filter and compares the constant. The other expects EConvertError with an exact
 * message for values that no literal can hold. The fixture keeps the comma regional settings in
 * force, so text that followed them would not match.
 */
#include "core/support/Exception.h"
#include "core/values/Currency.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/RegionalSettings.h"
#include "platform/data/FilterLiteral.h"
#include "platform/data/TMemoryDataSet.h"
#include "platform/data/TqzDBFilter.h"
#include "tests/support/RegionalScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class FilterLiteralTest : public ::testing::Test
{
protected:
    // The constant a filter compiles from "X = literal".
    Variant readBack(const QString &literal)
    {
        // No records are added, because only the compiled condition is read. The single string
        // field gives the filter a column X to compile against.
        TMemoryDataSet data;
        data.FieldDefs().Add("X", ftString, 20);
        data.Open();
        TqzDBFilter filter(&data);
        filter.SetFilter("X = " + literal);
        filter.BuildFilter();
        return filter.List().first().Value;
    }

private:
    // Built before each test body and destroyed after it, since googletest makes a new fixture
    // object per test.
    RegionalScope m_comma{CommaRegionalSettings()};
};

} // namespace

TEST_F(FilterLiteralTest, ValuesAreWrittenAsTheFilterReadsThem)
{
    const double leapDay = DateTimeCodec::encodeDate(2024, 2, 29);
    const struct
    {
        const char *name;
        Variant value;
        QString literal;
    } cases[] = {
        {"float", 1.5, "1.5"},
        {"negative float", -3.25, "-3.25"},
        {"float of many digits", 0.1 + 0.2, "0.30000000000000004"},
        {"small float", 1e-7, "0.0000001"},
        {"large float", 1.5e20, "150000000000000000000"},
        {"single float", 0.5f, "0.5"},
        {"integer", 42, "42"},
        {"negative integer", -7, "-7"},
        {"64-bit integer", 5000000000LL, "5000000000"},
        {"Currency", Currency::fromDouble(1234567.8901), "1234567.8901"},
        {"date and time", Variant::fromDateTime(leapDay + 0.75), "\"29.02.2024 18:00:00\""},
        {"date at midnight", Variant::fromDateTime(leapDay), "\"29.02.2024\""},
        {"True", true, "TRUE"},
        {"False", false, "FALSE"},
        {"text", "Ben", "'Ben'"},
        {"text that looks like a number", "1,5", "'1,5'"},
        {"Null", Variant::null(), "''"},
        {"unassigned", Variant(), "''"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(FilterLiteral(test.value).toStdString(), test.literal.toStdString());
        const Variant back = readBack(test.literal);
        if (test.value.isNumber())
            EXPECT_EQ(back.toDouble(TqzDBFilter::LiteralSettings()), test.value.toDouble());
        else if (test.value.isBoolean())
            EXPECT_EQ(back, test.value);
        else
            EXPECT_EQ(back.toText(), test.value.toText());
    }
}

TEST_F(FilterLiteralTest, WhatNoLiteralCanHoldIsRefused)
{
    const struct
    {
        const char *name;
        Variant value;
        QString message;
    } cases[] = {
        {"text with a quote", "O'Brien", "The value O'Brien holds a single quote, which a record filter cannot hold."},
        {"not a number", std::numeric_limits<double>::quiet_NaN(),
         "The value nan cannot be written into a record filter."},
        {"infinite", std::numeric_limits<double>::infinity(), "The value inf cannot be written into a record filter."},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        try {
            FilterLiteral(test.value);
            // Reached only when nothing was thrown. An exception of another type passes the catch
            // and fails the test too.
            ADD_FAILURE() << "no error";
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.message(), test.message);
        }
    }
}
