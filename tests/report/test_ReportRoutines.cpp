/*
 * Tests the small helpers for report text: raising an error, formatting a value by a mask,
 * splitting a dataset and field reference, and taking off brackets. Most are tables of input and
 * expected text. The formatting tests put regional settings in place for their own duration,
 * because the result depends on them.
 */
#include "core/support/Exception.h"
#include "report/ReportRoutines.h"
#include "tests/support/RegionalScope.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportRoutines, ReportErrorRaisesTheMessage)
{
    try {
        ReportError(QStringLiteral("Layout broken"), true);
        // Reached only when ReportError returns, so a call that raises nothing cannot pass
        // unnoticed.
        FAIL() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Layout broken"));
    }
}

TEST(ReportRoutines, FormatValue)
{
    RegionalSettings settings; // point, comma, "dd.mm.yyyy"
    const RegionalScope scope(settings);
    const Variant date = Variant::fromDateTime(45292.75); // 2024-01-01 18:00
    struct Case { const char *mask; Variant value; const char *text; };
    // Null is formatted as zero. Text that reads as a number or a date is formatted as one, and
    // other text comes back unchanged. A slash in a mask stands for the date separator, here a
    // point. The amount 2.25 is a tie at one decimal and goes up to 2.3. A boolean ignores its
    // mask.
    const Case cases[] = {
        {"", Variant::null(), "0"},
        {"0.00", Variant::null(), "0.00"},
        {"0.00", Variant("12.5"), "12.50"},
        {"0.00", Variant("12,5"), "12.50"},      // the lenient reader takes either separator
        {"0.00", Variant("abc"), "abc"},
        {"", Variant("abc"), "abc"},
        {"", Variant(12.5), "12.5"},
        {"", Variant(1.0 / 3), "0.333333333333333"}, // the 15-digit general format
        {"#,##0.00", Variant(1234567.891), "1,234,567.89"},
        {"000", Variant(7), "007"},
        {"", Variant(7), "7"},
        {"0.0", Variant(Currency::fromDouble(2.25)), "2.3"},
        {"", date, "01.01.2024"},
        {"yyyy-mm-dd hh:nn", date, "2024-01-01 18:00"},
        {"dd/mm", Variant("01.02.2024"), "01.02"}, // text that reads as a date
        {"", Variant(true), "True"},
        {"0", Variant(true), "True"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        SCOPED_TRACE(c.value.toText().toStdString());
        EXPECT_EQ(FormatValue(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.text));
    }
}

// The mask keeps its decimal point while the output gets the comma.
TEST(ReportRoutines, FormatValueFollowsTheRegionalSettings)
{
    const RegionalScope scope(CommaRegionalSettings());
    EXPECT_EQ(FormatValue(QStringLiteral("0.00"), Variant("12,5")), QStringLiteral("12,50"));
    EXPECT_EQ(FormatValue(QString(), Variant(12.5)), QStringLiteral("12,5"));
    EXPECT_EQ(FormatValue(QString(), Variant::fromDateTime(45292)), QStringLiteral("01/01/2024"));
}

TEST(ReportRoutines, FieldReferences)
{
    struct Case { const char *text; const char *dataset; const char *field; };
    // The split is at the first point, so "a.b.c" gives a and b.c. Without a point both functions
    // return the whole text.
    const Case cases[] = {
        {"Orders.Amount", "Orders", "Amount"},
        {"Amount", "Amount", "Amount"},
        {"a.b.c", "a", "b.c"},
        {".x", "", "x"},
        {"x.", "x", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExtractDatasetName(QString::fromUtf8(c.text)), QString::fromUtf8(c.dataset));
        EXPECT_EQ(ExtractFieldName(QString::fromUtf8(c.text)), QString::fromUtf8(c.field));
    }
    // A field name is cut off at 1000 characters, here from 1500.
    const QString longField(1500, u'f');
    EXPECT_EQ(ExtractFieldName(QStringLiteral("d.") + longField).size(), 1000);
}

TEST(ReportRoutines, StripBrackets)
{
    struct Case { const char *text; const char *stripped; };
    // Brackets go only as a pair, and only the outermost one: "[[a]]" keeps its inner pair, and a
    // single bracket is not its own partner.
    const Case cases[] = {
        {"[Orders.Amount]", "Orders.Amount"}, {"[]", ""}, {"[", "["}, {"]", "]"},
        {"[a", "[a"}, {"a]", "a]"}, {"[[a]]", "[a]"}, {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StripBrackets(QString::fromUtf8(c.text)), QString::fromUtf8(c.stripped));
    }
}

} // namespace
