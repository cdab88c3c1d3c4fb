/*
 * Checks the conversion between typed SOAP values and their XML Schema text, in both directions.
 * Write is compared with a table of expected texts, Read is checked value by value, and a last
 * table holds texts that Read has to refuse with an exception for the kind asked for.
 */
#include "core/support/Exception.h"
#include "platform/soap/XsdText.h"

#include <gtest/gtest.h>

namespace {

struct WriteCase
{
    SoapValue value;
    const char *text;
};

TEST(XsdText, WritesTheLexicalForms)
{
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // 0.1f must give 0.1, not the longer digits it has as a double. Milliseconds appear only when
    // there are some. A local time gets no zone, UTC gets Z, and -5 * 3600 - 1800 is -19800
    // seconds, or -05:30. Decimals lose outer blanks but keep the trailing zero, while texts keep
    // their blanks.
    const WriteCase cases[] = {
        {SoapValue::FromText(QStringLiteral(" a b ")), " a b "},
        {SoapValue::FromInt(-2147483647 - 1), "-2147483648"},
        {SoapValue::FromDouble(0.1), "0.1"},
        {SoapValue::FromDouble(1e300), "1e+300"},
        {SoapValue::FromDouble(-qInf()), "-INF"},
        {SoapValue::FromFloat(0.1f), "0.1"},
        {SoapValue::FromBoolean(true), "true"},
        {SoapValue::FromDate(QDate(2024, 2, 29)), "2024-02-29"},
        {SoapValue::FromTime(QTime(7, 5, 3)), "07:05:03"},
        {SoapValue::FromTime(QTime(23, 59, 59, 250)), "23:59:59.250"},
        {SoapValue::FromDateTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))), "2024-01-02T03:04:05"},
        {SoapValue::FromDateTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC)), "2024-01-02T03:04:05Z"},
        {SoapValue::FromDateTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, -5 * 3600 - 1800)),
         "2024-01-02T03:04:05-05:30"},
        {SoapValue::FromDecimal(QStringLiteral(" -12.50 ")), "-12.50"},
    };
    for (const WriteCase &c : cases)
        EXPECT_EQ(XsdText::Write(c.value), QString::fromLatin1(c.text)) << c.text;
}

// A zone in the text sets the result's time spec, and the clock time stays as written. The
// conversion to the core's number ignores the zone: with 30 December 1899 as day 0, the 31st at
// 06:00 gives 1 + 6/24 = 1.25 whatever the offset.
TEST(XsdText, ReadsDateTimesWithAndWithoutZones)
{
    const QDateTime utc = XsdText::Read(SoapKind::DateTime, QStringLiteral("2024-06-01T12:30:00Z")).ToDateTime();
    EXPECT_EQ(utc.timeSpec(), Qt::UTC);
    EXPECT_EQ(utc.time(), QTime(12, 30));

    // The fraction .5 is half a second, 500 milliseconds, not 5. Two hours are 7200 seconds, and
    // 12:30 less those is 10:30 in UTC.
    const QDateTime offset = XsdText::Read(SoapKind::DateTime, QStringLiteral("2024-06-01T12:30:00.5+02:00")).ToDateTime();
    EXPECT_EQ(offset.date(), QDate(2024, 6, 1));
    EXPECT_EQ(offset.time(), QTime(12, 30, 0, 500));
    EXPECT_EQ(offset.offsetFromUtc(), 7200);
    EXPECT_EQ(offset.toUTC().time(), QTime(10, 30, 0, 500));

    // Blanks around the text are ignored, and a missing zone means local time, not UTC.
    const QDateTime plain = XsdText::Read(SoapKind::DateTime, QStringLiteral(" 2024-06-01T12:30:00 ")).ToDateTime();
    EXPECT_EQ(plain.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(plain.time(), QTime(12, 30));
    // The core's date-time takes the fields as written.
    EXPECT_EQ(XsdText::Read(SoapKind::DateTime, QStringLiteral("1899-12-31T06:00:00+05:00")).ToVariant().toDouble(), 1.25);

    // Dates and times may carry a zone too; it is accepted and does not move the value.
    EXPECT_EQ(XsdText::Read(SoapKind::Date, QStringLiteral("2024-06-01+02:00")).ToDate(), QDate(2024, 6, 1));
    EXPECT_EQ(XsdText::Read(SoapKind::Time, QStringLiteral("08:00:00Z")).ToTime(), QTime(8, 0));
}

TEST(XsdText, ReadsTheOtherScalars)
{
    EXPECT_EQ(XsdText::Read(SoapKind::Int, QStringLiteral("+42")).ToInt(), 42);
    EXPECT_EQ(XsdText::Read(SoapKind::Double, QStringLiteral("1.5E3")).ToDouble(), 1500.0);
    // XML Schema spells infinity INF, the same form that Write produces.
    EXPECT_TRUE(std::isinf(XsdText::Read(SoapKind::Double, QStringLiteral("INF")).ToDouble()));
    EXPECT_EQ(XsdText::Read(SoapKind::Float, QStringLiteral("0.25")).ToFloat(), 0.25f);
    EXPECT_TRUE(XsdText::Read(SoapKind::Boolean, QStringLiteral("1")).ToBoolean());
    EXPECT_FALSE(XsdText::Read(SoapKind::Boolean, QStringLiteral("false")).ToBoolean());
    EXPECT_EQ(XsdText::Read(SoapKind::Decimal, QStringLiteral("7.50")).ToVariant().toDouble(), 7.5);
    EXPECT_EQ(XsdText::Read(SoapKind::Text, QStringLiteral(" kept ")).ToText(), QStringLiteral(" kept "));
}

TEST(XsdText, RefusesFormsThatAreNoValueOfTheKind)
{
    // 2147483648 is one more than an int holds. 30 February has the right form but is no day. A
    // date-time needs its time part, and a zone needs hours and minutes, so +5 is not enough. A
    // decimal allows no exponent and, unlike a text, cannot be empty.
    const std::pair<SoapKind, const char *> cases[] = {
        {SoapKind::Int, "12.5"},          {SoapKind::Int, "2147483648"},     {SoapKind::Double, "1,5"},
        {SoapKind::Boolean, "yes"},       {SoapKind::Date, "2024-02-30"},    {SoapKind::Date, "01.02.2024"},
        {SoapKind::Time, "25:00:00"},     {SoapKind::DateTime, "2024-01-01"}, {SoapKind::DateTime, "2024-01-01T10:00:00+5"},
        {SoapKind::Decimal, "1e5"},       {SoapKind::Decimal, ""},
    };
    for (const auto &[kind, text] : cases)
        EXPECT_THROW(XsdText::Read(kind, QString::fromLatin1(text)), Exception) << text;
}

} // namespace
