#include "ActionTestSupport.h"

#include "actions/SetFieldValue.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "platform/data/TMemoryDataSet.h"
#include "tests/support/RegionalScope.h"

#include <optional>

namespace {

// One record being inserted into columns of every kind SetFieldValue
// tells apart; every column starts as 42 (or its text) so that a value
// left untouched shows.
class FieldTarget
{
public:
    FieldTarget()
    {
        const QList<QPair<QString, TFieldType>> columns{
            {"Small", ftSmallint}, {"Int", ftInteger},   {"Big", ftLargeint}, {"Flt", ftFloat},
            {"Money", ftCurrency}, {"Day", ftDate},      {"Hour", ftTime},     {"Stamp", ftDateTime},
            {"Text", ftWideString}, {"Flag", ftBoolean},
        };
        for (const auto &[name, type] : columns)
            dataset.FieldDefs().Add(name, type);
        dataset.Open();
        dataset.Insert();
        for (int i = 0; i < dataset.FieldCount(); ++i)
            dataset.Fields(i)->SetValue(dataset.Fields(i)->DataType() == ftBoolean ? Variant(true) : Variant(42));
    }
    TField *Field(const QString &name) { return dataset.FieldByName(name); }

    TMemoryDataSet dataset;
};

double day(int year, int month, int dayOfMonth)
{
    return DateTimeCodec::encodeDate(year, month, dayOfMonth);
}

struct Case
{
    const char *field;
    Variant value;
    bool nullIfEmpty;
    bool written;
    Variant stored;
};

} // namespace

TEST(SetFieldValue, ReadsTextsByTheColumnType)
{
    const Case cases[] = {
        // Whole numbers are cut toward zero; 64-bit columns keep every digit.
        {"Int", "7.9", false, true, Variant(7)},
        {"Int", "-7,9", false, true, Variant(-7)},
        {"Small", " 12 ", false, true, Variant::fromInt16(12)},
        {"Big", "9007199254740993", false, true, Variant(9007199254740993LL)},
        {"Big", "-5000000000.99", false, true, Variant(-5000000000LL)},
        // Either decimal separator reads.
        {"Flt", "12,5", false, true, Variant(12.5)},
        {"Flt", "12.5", false, true, Variant(12.5)},
        {"Money", "1.234,5", false, true, Variant(Currency::fromDouble(1234.5))},
        // Dates and times are guessed from their layout.
        {"Day", "29.02.2024", false, true, Variant::fromDateTime(day(2024, 2, 29))},
        {"Day", "2024-02-29", false, true, Variant::fromDateTime(day(2024, 2, 29))},
        {"Hour", "08:30", false, true, Variant::fromDateTime(8.5 / 24)},
        {"Stamp", "29.02.2024 08:30", false, true, Variant::fromDateTime(day(2024, 2, 29) + 8.5 / 24)},
        // Other columns take the value as it is.
        {"Text", "7.9", false, true, Variant("7.9")},
        {"Flag", "False", false, true, Variant(false)},
        // A value that is no text goes to the field unchanged: the field
        // converts it by its own rules (an integer rounds).
        {"Int", Variant(7.5), false, true, Variant(8)},
        {"Day", Variant(45351.75), false, true, Variant::fromDateTime(45351.75)},
        {"Text", Variant(12.5), false, true, Variant("12.5")},
        // Null clears any column.
        {"Int", Variant::null(), false, true, Variant::null()},
        {"Text", Variant::null(), false, true, Variant::null()},
        // The empty text clears a number, date or time column only when
        // asked to, and never a text column.
        {"Int", "", true, true, Variant::null()},
        {"Int", "", false, false, Variant(42)},
        {"Flt", "", true, true, Variant::null()},
        {"Flt", "", false, false, Variant(42.0)},
        {"Day", "", true, true, Variant::null()},
        {"Day", "", false, false, Variant::fromDateTime(42)},
        {"Stamp", "", true, true, Variant::null()},
        {"Text", "", true, true, Variant("")},
        {"Text", "", false, true, Variant("")},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(std::string(test.field) + " <- " + test.value.toText().toStdString()
                     + (test.nullIfEmpty ? " (null if empty)" : ""));
        FieldTarget target;
        TField *field = target.Field(test.field);
        EXPECT_EQ(SetFieldValue(field, test.value, test.nullIfEmpty), test.written);
        EXPECT_EQ(field->Value(), test.stored);
    }
}

TEST(SetFieldValue, ReadsNumbersAlikeUnderACommaDecimalSeparator)
{
    const RegionalScope comma(CommaRegionalSettings());
    for (const QString &text : {QStringLiteral("12,5"), QStringLiteral("12.5")}) {
        FieldTarget target;
        SetFieldValue(target.Field("Flt"), text, false);
        EXPECT_EQ(target.Field("Flt")->Value(), Variant(12.5)) << text.toStdString();
    }
}

TEST(SetFieldValue, ErrorsNameTheFieldAndTheValue)
{
    const QList<QPair<Case, QString>> cases{
        {{"Int", "x", false, false, {}}, "Invalid number x. at SetFieldValue Int to x"},
        {{"Small", "70000", false, false, {}}, "The value 70000 does not fit into Int16. at SetFieldValue Small to 70000"},
        {{"Int", "1e30", false, false, {}}, "The value 1E30 does not fit into an integer. at SetFieldValue Int to 1e30"},
        {{"Day", "someday", false, false, {}},
         "Too many separators in the string someday. at SetFieldValue Day to someday"},
        {{"Flag", "maybe", false, false, {}}, ""},
    };
    for (const auto &[test, message] : cases) {
        SCOPED_TRACE(test.value.toText().toStdString());
        FieldTarget target;
        try {
            SetFieldValue(target.Field(test.field), test.value, false);
            FAIL() << "no error";
        } catch (const Exception &error) {
            if (message.isEmpty())
                EXPECT_TRUE(error.message().endsWith(" at SetFieldValue Flag to maybe")) << error.message().toStdString();
            else
                EXPECT_EQ(error.message(), message) << error.message().toStdString();
        }
    }
}
