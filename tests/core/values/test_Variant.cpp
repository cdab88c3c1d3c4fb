/*
 * Exercises Variant as a value that carries its own kind: how it is built, converted to text,
 * numbers, Booleans, dates and Currency, compared, copied, and exchanged with QVariant. Many cases
 * sit in tables whose rows pair an input with its expected result. Conversions that depend on
 * separators or date order are given a RegionalSettings, supplied by two helpers with different
 * conventions. Failed conversions are expected as EConvertError, which another helper turns into
 * its message for comparison. Equality of two Variants includes the kind, so one EXPECT_EQ checks
 * both kind and value.
 */
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/Variant.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Type = Variant::Type;

namespace {

RegionalSettings decimalPoint()
{
    return RegionalSettings();
}

// Differs from the defaults in separators, date order and clock, so a conversion that ignored its
// settings argument would give a different result. The time format has no seconds, which is why
// they are missing from the expected text.
RegionalSettings decimalComma()
{
    RegionalSettings s;
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    s.DateSeparator = u'/';
    s.ShortDateFormat = "mm/dd/yyyy";
    s.LongTimeFormat = "h:nn am/pm";
    return s;
}

// A date-time is one double, so a date and a time of day combine by addition.
const double sampleDate = DateTimeCodec::encodeDate(2021, 3, 5);
const double sampleTime = DateTimeCodec::encodeTime(14, 7, 9, 0);

// Runs the call and returns the message of the EConvertError it raises. The marker text stands for
// success, so a test can ask for some error without fixing its wording. Exceptions of other types
// pass through and fail the test.
template<typename Call>
QString conversionError(Call call)
{
    try {
        call();
    } catch (const EConvertError &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

TEST(Variant, KindsOfConstructedValues)
{
    EXPECT_EQ(Variant().type(), Type::Empty);
    EXPECT_EQ(Variant::null().type(), Type::Null);
    EXPECT_EQ(Variant(true).type(), Type::Boolean);
    // The C++ type of the argument picks the kind. Integer literals have no 8-bit or 16-bit form,
    // so the tests make those kinds with named functions.
    EXPECT_EQ(Variant(5).type(), Type::Int32);
    EXPECT_EQ(Variant(5LL).type(), Type::Int64);
    EXPECT_EQ(Variant(5U).type(), Type::UInt32);
    EXPECT_EQ(Variant::fromInt8(5).type(), Type::Int8);
    EXPECT_EQ(Variant::fromInt16(5).type(), Type::Int16);
    EXPECT_EQ(Variant::fromUInt8(5).type(), Type::UInt8);
    EXPECT_EQ(Variant::fromUInt16(5).type(), Type::UInt16);
    EXPECT_EQ(Variant(1.5f).type(), Type::Single);
    EXPECT_EQ(Variant(1.5).type(), Type::Double);
    EXPECT_EQ(Variant(Currency::fromScaled(15000)).type(), Type::Currency);
    EXPECT_EQ(Variant::fromDateTime(1.5).type(), Type::DateTime);
    // A string literal decays to a pointer, which C++ would rather convert to bool than to a class
    // such as QString, so Variant has to accept it explicitly.
    EXPECT_EQ(Variant("text").type(), Type::Text); // never a Boolean
    EXPECT_EQ(Variant(QStringLiteral("text")).type(), Type::Text);

    EXPECT_TRUE(Variant::fromDateTime(1).isNumber());
    EXPECT_TRUE(Variant(Currency()).isNumber());
    // A Boolean converts to a number elsewhere, yet isNumber leaves it out, as it does text that
    // reads as a number.
    EXPECT_FALSE(Variant(true).isNumber());
    EXPECT_FALSE(Variant("1").isNumber());
}

TEST(Variant, ToText)
{
    struct Case
    {
        Variant value;
        const char *withPoint;
        const char *withComma;
    };
    // The sum 0.1 + 0.2 is not exactly 0.3 in binary, so a Double is printed with fewer digits
    // than would tell the two apart. A Single prints by its own precision: 0.1f gives 0.1, not the
    // longer digits of its widened value. Currency counts ten-thousandths, so 123400 is 12.34 and
    // -1 is -0.0001. A date without a time of day prints no time.
    const Case cases[] = {
        {Variant(), "", ""},
        {Variant::null(), "", ""},
        {Variant(true), "True", "True"},
        {Variant(false), "False", "False"},
        {Variant(-5), "-5", "-5"},
        {Variant(std::numeric_limits<long long>::min()), "-9223372036854775808",
         "-9223372036854775808"},
        {Variant(4000000000U), "4000000000", "4000000000"},
        {Variant::fromInt8(-128), "-128", "-128"},
        {Variant::fromUInt16(65535), "65535", "65535"},
        {Variant(1234.5), "1234.5", "1234,5"},
        {Variant(0.1 + 0.2), "0.3", "0,3"},
        {Variant(1e20), "1E20", "1E20"},
        {Variant(0.1f), "0.1", "0,1"},
        {Variant(Currency::fromScaled(123400)), "12.34", "12,34"},
        {Variant(Currency::fromScaled(-1)), "-0.0001", "-0,0001"},
        {Variant::fromDateTime(sampleDate + sampleTime), "05.03.2021 14:07:09",
         "03/05/2021 2:07 pm"},
        {Variant::fromDateTime(sampleDate), "05.03.2021", "03/05/2021"},
        {Variant("a text"), "a text", "a text"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.withPoint);
        EXPECT_EQ(c.value.toText(decimalPoint()), c.withPoint);
        EXPECT_EQ(c.value.toText(decimalComma()), c.withComma);
    }
}

TEST(Variant, ToIntegerRoundsHalvesToEven)
{
    struct Case
    {
        Variant value;
        qint64 expected;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, for Double, Currency and
    // text alike; 2.5001 is past the half and gives 3. The DateTime 44260.5 goes down to 44260 by
    // the same rule. True counts as -1 and Empty as 0. Text may have blanks around it, a plus sign
    // or an exponent.
    const Case cases[] = {
        {Variant(0.5), 0},
        {Variant(1.5), 2},
        {Variant(2.5), 2},
        {Variant(3.5), 4},
        {Variant(-0.5), 0},
        {Variant(-1.5), -2},
        {Variant(-2.5), -2},
        {Variant(2.4999), 2},
        {Variant(2.5001), 3},
        {Variant(2.5f), 2},
        {Variant::fromDateTime(44260.5), 44260},
        {Variant(Currency::fromScaled(25000)), 2},
        {Variant(Currency::fromScaled(35000)), 4},
        {Variant(Currency::fromScaled(-25000)), -2},
        {Variant("2.5"), 2},
        {Variant("3.5"), 4},
        {Variant(" 42 "), 42},
        {Variant("+7"), 7},
        {Variant("9223372036854775807"), std::numeric_limits<qint64>::max()},
        {Variant("1e3"), 1000},
        {Variant(true), -1},
        {Variant(false), 0},
        {Variant(), 0},
        {Variant(-7), -7},
        {Variant(4000000000U), 4000000000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.value));
        EXPECT_EQ(c.value.toInt64(decimalPoint()), c.expected);
    }
    // The text is read by the given settings and then rounded: 3,5 is three and a half and goes to
    // 4.
    EXPECT_EQ(Variant("3,5").toInt64(decimalComma()), 4);
    EXPECT_EQ(Variant(2.5).toInt(), 2);
}

TEST(Variant, ToIntegerFailures)
{
    // Null refuses to become a number, unlike Empty, which gives 0.
    EXPECT_EQ(conversionError([] { Variant::null().toInt64(); }),
              "A Null value cannot be converted to Int64.");
    EXPECT_EQ(conversionError([] { Variant("abc").toInt64(); }),
              "The text \"abc\" cannot be converted to an integer.");
    // Text of no length is not treated like Empty: it is an error.
    EXPECT_EQ(conversionError([] { Variant("").toInt64(); }),
              "The text \"\" cannot be converted to an integer.");
    // The largest qint64 is about 9.22e18, so 1e19 is out of range.
    EXPECT_EQ(conversionError([] { Variant(1e19).toInt64(); }),
              "The value 1E19 does not fit into an integer.");
    // 3e9 fits into 64 bits but exceeds 2147483647, so the narrower conversion fails and names
    // Int32 in its message.
    EXPECT_EQ(conversionError([] { Variant(3e9).toInt(); }),
              "The value 3000000000 does not fit into Int32.");
    EXPECT_NE(conversionError([] { Variant(std::nan("")).toInt64(); }), "<no error>");
    EXPECT_NE(conversionError([] { Variant("3,5").toInt64(RegionalSettings()); }), "<no error>");
    // This is one above the largest qint64. Whole numbers in text need exact reading: as doubles,
    // this text and 9223372036854775807, which must convert, would both be 2^63.
    EXPECT_NE(conversionError([] { Variant("9223372036854775808").toInt64(); }), "<no error>");
    EXPECT_NE(conversionError([] { Variant("+-5").toInt64(); }), "<no error>");
}

TEST(Variant, ToFloat)
{
    EXPECT_EQ(Variant().toDouble(), 0.0);
    EXPECT_EQ(Variant(true).toDouble(), -1.0);
    EXPECT_EQ(Variant(7).toDouble(), 7.0);
    // 0.5 is exact in binary, so widening the Single leaves nothing to round in this comparison.
    EXPECT_EQ(Variant(0.5f).toDouble(), 0.5);
    EXPECT_EQ(Variant(Currency::fromScaled(15000)).toDouble(), 1.5);
    EXPECT_EQ(Variant::fromDateTime(44260.25).toDouble(), 44260.25);
    EXPECT_EQ(Variant("1.5").toDouble(decimalPoint()), 1.5);
    EXPECT_EQ(Variant("1,5").toDouble(decimalComma()), 1.5);
    EXPECT_EQ(conversionError([] { Variant("1,5").toDouble(RegionalSettings()); }),
              "The text \"1,5\" is not a valid number.");
    EXPECT_EQ(conversionError([] { Variant::null().toDouble(); }),
              "A Null value cannot be converted to Double.");
}

TEST(Variant, ToBoolean)
{
    struct Case
    {
        Variant value;
        bool expected;
    };
    // Numbers are true unless they are zero. Text may be true or false, in either case and with
    // blanks around it, or a number, so "0.0" is false and "1" is true. Other words, such as yes,
    // fail below.
    const Case cases[] = {
        {Variant(), false},         {Variant(true), true},     {Variant(false), false},
        {Variant(0), false},        {Variant(2), true},        {Variant(-1), true},
        {Variant(0.0), false},      {Variant(0.1), true},      {Variant(Currency()), false},
        {Variant("true"), true},    {Variant(" TRUE "), true}, {Variant("False"), false},
        {Variant("1"), true},       {Variant("0"), false},     {Variant("0.0"), false},
        {Variant::fromDateTime(0), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.value));
        EXPECT_EQ(c.value.toBool(decimalPoint()), c.expected);
    }
    EXPECT_EQ(conversionError([] { Variant("yes").toBool(); }),
              "The text \"yes\" cannot be converted to Boolean.");
    EXPECT_EQ(conversionError([] { Variant::null().toBool(); }),
              "A Null value cannot be converted to Boolean.");
}

TEST(Variant, ToDateTime)
{
    EXPECT_EQ(Variant().toDateTime(), 0.0);
    EXPECT_EQ(Variant(44260.5).toDateTime(), 44260.5);
    EXPECT_EQ(Variant(44260).toDateTime(), 44260.0);
    EXPECT_EQ(Variant("05.03.2021 14:07:09").toDateTime(decimalPoint()), sampleDate + sampleTime);
    EXPECT_EQ(Variant("03/05/2021").toDateTime(decimalComma()), sampleDate);
    // A time without a date gives just the fraction of a day.
    EXPECT_EQ(Variant("2:07 pm").toDateTime(decimalComma()),
              DateTimeCodec::encodeTime(14, 7, 0, 0));
    EXPECT_EQ(conversionError([] { Variant::null().toDateTime(); }),
              "A Null value cannot be converted to DateTime.");
    EXPECT_EQ(conversionError([] { Variant(1e10).toDateTime(); }),
              "The value 10000000000 is out of the range of date-times.");
    // The text has the right shape, but February has no 31st day; the date must be refused and not
    // rolled over into March.
    EXPECT_EQ(conversionError([] { Variant("31.02.2021").toDateTime(RegionalSettings()); }),
              "The text \"31.02.2021\" is not a valid date.");
}

TEST(Variant, ToCurrency)
{
    EXPECT_EQ(Variant(1.5).toCurrency().scaled(), 15000);
    // Currency keeps four decimals: 1.23456 is 12345.6 ten-thousandths, which rounds to 12346.
    EXPECT_EQ(Variant(1.23456).toCurrency().scaled(), 12346);
    EXPECT_EQ(Variant(7).toCurrency().scaled(), 70000);
    EXPECT_EQ(Variant("12,3456").toCurrency(decimalComma()).scaled(), 123456);
    EXPECT_EQ(Variant().toCurrency().scaled(), 0);
    EXPECT_THROW(Variant(1e300).toCurrency(), EConvertError);
    // The value fits a qint64, but multiplied by 10000 it does not, so the conversion has to throw
    // rather than wrap.
    EXPECT_THROW(Variant(std::numeric_limits<long long>::max()).toCurrency(), EConvertError);
    EXPECT_THROW(Variant::null().toCurrency(), EConvertError);
}

TEST(Variant, ConvertsBetweenKinds)
{
    EXPECT_EQ(Variant(127).convertedTo(Type::Int8), Variant::fromInt8(127));
    EXPECT_EQ(Variant(-128).convertedTo(Type::Int8), Variant::fromInt8(-128));
    // Rounding comes before the range check: 255.4 becomes 255, the largest value of a UInt8.
    EXPECT_EQ(Variant(255.4).convertedTo(Type::UInt8), Variant::fromUInt8(255));
    EXPECT_EQ(Variant("65535").convertedTo(Type::UInt16), Variant::fromUInt16(65535));
    EXPECT_EQ(Variant(4294967295LL).convertedTo(Type::UInt32), Variant(4294967295U));
    EXPECT_EQ(Variant(2.5).convertedTo(Type::Int32), Variant(2));
    EXPECT_EQ(Variant(7).convertedTo(Type::Text), Variant("7"));
    EXPECT_EQ(Variant("1.5").convertedTo(Type::Single), Variant(1.5f));
    EXPECT_EQ(Variant(1.5).convertedTo(Type::Currency), Variant(Currency::fromScaled(15000)));
    EXPECT_EQ(Variant(44260).convertedTo(Type::DateTime), Variant::fromDateTime(44260));
    // Null and Empty as targets discard the value, so text that is no number, and Null itself,
    // convert without an error.
    EXPECT_EQ(Variant("x").convertedTo(Type::Null), Variant::null());
    EXPECT_EQ(Variant::null().convertedTo(Type::Empty), Variant());

    // One step outside the range must fail rather than wrap; in eight bits 128 would turn into
    // -128.
    EXPECT_EQ(conversionError([] { Variant(128).convertedTo(Type::Int8); }),
              "The value 128 does not fit into Int8.");
    EXPECT_EQ(conversionError([] { Variant(-1).convertedTo(Type::UInt8); }),
              "The value -1 does not fit into UInt8.");
    EXPECT_EQ(conversionError([] { Variant(4294967296LL).convertedTo(Type::UInt32); }),
              "The value 4294967296 does not fit into UInt32.");
    // The largest float is about 3.4e38, so 1e39 has to be an error and not infinity.
    EXPECT_EQ(conversionError([] { Variant(1e39).convertedTo(Type::Single); }),
              "The value 1E39 does not fit into a Single.");
    // Null does convert to text, while the integer target on the next line throws.
    EXPECT_EQ(conversionError([] { Variant::null().convertedTo(Type::Text); }), "<no error>");
    EXPECT_THROW(Variant::null().convertedTo(Type::Int32), EConvertError);
}

TEST(Variant, Comparison)
{
    using std::partial_ordering;
    struct Case
    {
        Variant left;
        Variant right;
        partial_ordering expected;
    };
    const long long big = std::numeric_limits<long long>::max();
    // Null equals itself and is below the other kinds tried here, Empty included; Empty is
    // equivalent to 0 and to empty text. Large integers must be compared as integers: as doubles,
    // big and big - 1 both round to 2^63 and would look equal. 4000000000U against -1 needs a
    // wider signed type, since -1 in 32 unsigned bits is 4294967295. When one side is text, the
    // number 10 is compared as "10" and sorts before "9". NaN is why the result is a partial
    // ordering.
    const Case cases[] = {
        {Variant::null(), Variant::null(), partial_ordering::equivalent},
        {Variant::null(), Variant(), partial_ordering::less},
        {Variant::null(), Variant(-1e300), partial_ordering::less},
        {Variant::null(), Variant(""), partial_ordering::less},
        {Variant(false), Variant::null(), partial_ordering::greater},
        {Variant(), Variant(), partial_ordering::equivalent},
        {Variant(), Variant(0), partial_ordering::equivalent},
        {Variant(), Variant(""), partial_ordering::equivalent},
        {Variant(1), Variant(2), partial_ordering::less},
        {Variant(1), Variant(1.0), partial_ordering::equivalent},
        {Variant(1.5), Variant(Currency::fromScaled(15000)), partial_ordering::equivalent},
        {Variant(Currency::fromScaled(10000)), Variant(1), partial_ordering::equivalent},
        {Variant(Currency::fromScaled(1)), Variant(0), partial_ordering::greater},
        {Variant(big), Variant(big - 1), partial_ordering::greater},
        {Variant(4000000000U), Variant(-1), partial_ordering::greater},
        {Variant::fromDateTime(44260), Variant(44260.0), partial_ordering::equivalent},
        {Variant::fromDateTime(44260), Variant::fromDateTime(44261), partial_ordering::less},
        {Variant(false), Variant(true), partial_ordering::less},
        {Variant(true), Variant(0), partial_ordering::less}, // True is -1
        {Variant("a"), Variant("b"), partial_ordering::less},
        {Variant("B"), Variant("a"), partial_ordering::less}, // by code unit
        {Variant("10"), Variant("9"), partial_ordering::less},
        {Variant(10), Variant("9"), partial_ordering::less}, // text compares as text
        {Variant("True"), Variant(true), partial_ordering::equivalent},
        {Variant(std::nan("")), Variant(1), partial_ordering::unordered},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.left) + " vs " + testing::PrintToString(c.right));
        EXPECT_EQ(Variant::compare(c.left, c.right, decimalPoint()), c.expected);
    }
}

// Equality is stricter than compare, which calls 1 and 1.0 equivalent: here the kinds must match,
// and even Int32 and Int64 differ.
TEST(Variant, EqualityMeansSameKindAndValue)
{
    EXPECT_EQ(Variant(1), Variant(1));
    EXPECT_NE(Variant(1), Variant(1.0));
    EXPECT_NE(Variant(1), Variant(1LL));
    EXPECT_NE(Variant(), Variant::null());
    EXPECT_EQ(Variant("a"), Variant(QStringLiteral("a")));
}

TEST(Variant, FromQVariant)
{
    struct Case
    {
        QVariant qt;
        Variant expected;
    };
    // An invalid QVariant is Empty, while one with a type but no value is Null. A null QString
    // held as a value is still text. The unsigned 64-bit 7 becomes an Int64, where it fits. Bytes
    // are decoded as Latin-1, in which 0xe9 is the letter U+00E9. A time without a date becomes a
    // fraction of a day.
    const Case cases[] = {
        {QVariant(), Variant()},
        {QVariant(QMetaType::fromType<int>()), Variant::null()}, // as SQL gives NULL
        {QVariant(QMetaType::fromType<QString>()), Variant::null()},
        {QVariant::fromValue(nullptr), Variant::null()},
        {QVariant(true), Variant(true)},
        {QVariant(5), Variant(5)},
        {QVariant(5U), Variant(5U)},
        {QVariant(qlonglong(1) << 40), Variant((1LL << 40))},
        {QVariant(qulonglong(7)), Variant(7LL)},
        {QVariant::fromValue<short>(-3), Variant::fromInt16(-3)},
        {QVariant::fromValue<uchar>(200), Variant::fromUInt8(200)},
        {QVariant(1.5), Variant(1.5)},
        {QVariant(1.5f), Variant(1.5f)},
        {QVariant(QStringLiteral("x")), Variant("x")},
        {QVariant(QString()), Variant(QString())},
        {QVariant(QChar(u'x')), Variant("x")},
        {QVariant(QByteArray("\xe9t\xe9")), Variant(QStringLiteral("\u00e9t\u00e9"))},
        {QVariant(QDate(2021, 3, 5)), Variant::fromDateTime(sampleDate)},
        {QVariant(QTime(14, 7, 9)), Variant::fromDateTime(sampleTime)},
        {QVariant(QDateTime(QDate(2021, 3, 5), QTime(14, 7, 9))),
         Variant::fromDateTime(sampleDate + sampleTime)},
    };
    for (const Case &c : cases) {
        // An invalid QVariant has no type name to show, so the trace gets a word of its own.
        SCOPED_TRACE(c.qt.typeName() ? c.qt.typeName() : "invalid");
        EXPECT_EQ(Variant::fromQVariant(c.qt), c.expected);
    }
    EXPECT_EQ(conversionError([] { Variant::fromQVariant(QVariant(QStringList{"a"})); }),
              "A value of type QStringList cannot be held as a script value.");
    // 2^64 - 1 is too large for an Int64; an error must come instead of a wrapped -1.
    EXPECT_NE(conversionError([] {
                  Variant::fromQVariant(QVariant(std::numeric_limits<qulonglong>::max()));
              }),
              "<no error>");
}

TEST(Variant, ToQVariant)
{
    // Empty and Null need different Qt forms, one invalid and one valid but null, or fromQVariant
    // could not tell them apart on the way back.
    EXPECT_FALSE(Variant().toQVariant().isValid());
    const QVariant null = Variant::null().toQVariant();
    EXPECT_TRUE(null.isValid());
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(Variant(true).toQVariant(), QVariant(true));
    EXPECT_EQ(Variant::fromInt8(-5).toQVariant(), QVariant(-5));
    // The value exceeds the range of int, so it has to leave in a wider type.
    EXPECT_EQ(Variant(4000000000U).toQVariant(), QVariant(qlonglong(4000000000)));
    EXPECT_EQ(Variant(1.5).toQVariant(), QVariant(1.5));
    // QVariant compares numbers of different types by value, so this checks the amount and not the
    // exact Qt type.
    EXPECT_EQ(Variant(Currency::fromScaled(15000)).toQVariant(), QVariant(1.5));
    EXPECT_EQ(Variant("x").toQVariant(), QVariant(QStringLiteral("x")));
    EXPECT_EQ(Variant::fromDateTime(sampleDate + sampleTime).toQVariant(),
              QVariant(QDateTime(QDate(2021, 3, 5), QTime(14, 7, 9))));

    // Round trips through Qt keep the value.
    for (const Variant &v : {Variant(), Variant::null(), Variant(true), Variant(-5),
                             Variant(1LL << 40), Variant(2.25), Variant("text"),
                             Variant::fromDateTime(sampleDate + sampleTime)}) {
        SCOPED_TRACE(testing::PrintToString(v));
        // Because the kind counts too, -5 has to return as an Int32 and 1LL << 40 as an Int64.
        EXPECT_EQ(Variant::fromQVariant(v.toQVariant()), v);
    }
}

TEST(Variant, CopiesReplaceKindValueAndText)
{
    Variant text("abc");
    Variant number(2.5);
    Variant target = number;
    // The target goes from number to text and back, so assignment has to replace the kind together
    // with the content.
    target = text;
    EXPECT_EQ(target, Variant("abc"));
    target = number;
    EXPECT_EQ(target, Variant(2.5));
    // Converting to text shows that nothing of the earlier "abc" is left behind.
    EXPECT_EQ(target.toText(), QStringLiteral("2.5"));
    target = Variant::null();
    EXPECT_TRUE(target.isNull());
    target = text;
    // Self-assignment must keep the text; releasing the old content before copying would lose it.
    target = target;
    EXPECT_EQ(target, Variant("abc"));
}
