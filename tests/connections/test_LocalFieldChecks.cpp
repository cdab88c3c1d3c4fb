/*
 * Pins down how a field row given as texts (name, type, size) is validated and turned into a field
 * definition. The first test runs a table of rows through CheckLocalField, where an empty message
 * means the row is accepted. The second covers the conversion between type names and TFieldType
 * and the building of a TFieldDef. Both call free functions and share no state.
 */
#include "connections/LocalFieldChecks.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalFieldChecksTest, TheDefineFieldChecksInTheirOrder)
{
    struct Case
    {
        const char *name;
        const char *type;
        const char *size;
        const char *message; // "" when the field is accepted
    };
    // Rows with two mistakes fix the order: an empty name wins over a bad size, and "a-b" with
    // size "x" gets the name message. "-5" parses as a number, so it fails the range check and not
    // the number check.
    const Case cases[] = {
        {"", "String", "50", "Enter field name."},
        {"", "Integer", "x", "Enter field name."},
        {"1abc", "String", "50", "Enter field must start with a valid character."},
        {"_abc", "String", "50", "Enter field must start with a valid character."},
        {"Äbc", "String", "50", "Enter field must start with a valid character."},
        {"a-b", "String", "50", "Field name must include only valid characters."},
        {"a b", "Integer", "", "Field name must include only valid characters."},
        {"a-b", "String", "x", "Field name must include only valid characters."},
        {"Name", "String", "", "Size is not a valid number."},
        {"Name", "String", "x", "Size is not a valid number."},
        {"Name", "String", "0", "Size must be betwen 1 and 255."},
        {"Name", "String", "1", ""},
        {"Name", "String", "255", ""},
        {"Name", "String", "256", "Size must be betwen 1 and 255."},
        {"Name", "String", "-5", "Size must be betwen 1 and 255."},
        {"Name_2", "Integer", "", ""},
        {"Name", "DateTime", "x", ""}, // the size counts for strings only
        {"n0_", "Boolean", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CheckLocalField(QString::fromUtf8(c.name), c.type, c.size), QString::fromUtf8(c.message))
            << c.name << " " << c.type << " " << c.size;
    }
}

TEST(LocalFieldChecksTest, TypeNamesBothWays)
{
    EXPECT_EQ(LocalFieldTypeNames(),
              (QStringList{"String", "Integer", "Float", "Boolean", "Date", "Time", "DateTime"}));
    // Names match without regard to letter case, and an unknown or empty name falls back to
    // ftString. The two directions are therefore not inverses: ftWideString gives "WideString",
    // which reads back as ftString.
    const std::pair<const char *, TFieldType> types[] = {
        {"String", ftString},   {"integer", ftInteger}, {"FLOAT", ftFloat},       {"Boolean", ftBoolean},
        {"Date", ftDate},       {"Time", ftTime},       {"DateTime", ftDateTime}, {"WideString", ftString},
        {"", ftString},
    };
    for (const auto &[name, type] : types)
        EXPECT_EQ(LocalFieldType(name), type) << name;
    EXPECT_EQ(LocalFieldTypeName(ftString), "String");
    EXPECT_EQ(LocalFieldTypeName(ftWideString), "WideString");
    EXPECT_EQ(LocalFieldTypeName(ftDateTime), "DateTime");

    const TFieldDef text = LocalFieldDefOfRow("Name", "String", "40");
    EXPECT_EQ(text.DataType, ftString);
    EXPECT_EQ(text.Size, 40);
    EXPECT_FALSE(text.Required);
    EXPECT_EQ(LocalFieldDefOfRow("Count", "Integer", "").Size, 0);
}

} // namespace
