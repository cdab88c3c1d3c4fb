/*
 * A page list such as 1-3,5 is split into entries at construction, and an entry's two numbers are
 * converted when it is read. A bad entry therefore raises EConvertError for its own index and
 * leaves its neighbours readable.
 */
#include "core/support/Exception.h"
#include "report/TPagesToPrint.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

// What reading one entry gives: its range, or the conversion error's text.
struct Entry
{
    Entry(TPrintRange range) : value(range) {}
    Entry(const QString &error) : value(error) {}
    std::variant<TPrintRange, QString> value;
    bool operator==(const Entry &) const = default;
};

// GoogleTest finds this by its name and prints entries through it when a comparison fails.
void PrintTo(const Entry &entry, std::ostream *os)
{
    if (const auto *range = std::get_if<TPrintRange>(&entry.value))
        *os << range->FromPage << "-" << range->ToPage;
    else
        *os << std::get<QString>(entry.value).toStdString();
}

Entry read(const TPagesToPrint &pages, int index)
{
    try {
        return pages.GetItem(index);
    } catch (const EConvertError &error) {
        return error.message();
    }
}

TEST(PagesToPrint, RangeTexts)
{
    const QString empty = QStringLiteral("'' is not a valid integer value");
    struct Case { const char *text; std::vector<Entry> entries; };
    // An entry splits at its first hyphen, so 1-3-5 gives 1 and the invalid 3-5, and -4 has an
    // empty first number. A trailing comma adds no entry, yet a lone comma gives one empty entry.
    // Blanks around numbers are dropped, and reversed ranges stay as typed.
    const Case cases[] = {
        {"1-3,5", {TPrintRange{1, 3}, TPrintRange{5, 5}}},
        {"7", {TPrintRange{7, 7}}},
        {"", {}},
        {"   ", {}},
        {",", {empty}},
        {"1,,2", {TPrintRange{1, 1}, empty, TPrintRange{2, 2}}},
        {"3-1", {TPrintRange{3, 1}}},
        {"1-3-5", {QStringLiteral("'3-5' is not a valid integer value")}},
        {"2 - 4 , 7 ,", {TPrintRange{2, 4}, TPrintRange{7, 7}}},
        {"\t 1-2 \r\n", {TPrintRange{1, 2}}},
        {",3", {empty, TPrintRange{3, 3}}},
        {"-4", {empty}},
        {"4-", {empty}},
        {"a-2", {QStringLiteral("'a' is not a valid integer value")}},
        {"1\t2", {QStringLiteral("'1\t2' is not a valid integer value")}},
        {"+2", {TPrintRange{2, 2}}},
        {"2147483647", {TPrintRange{2147483647, 2147483647}}},
        {"2147483648", {QStringLiteral("'2147483648' is not a valid integer value")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const TPagesToPrint pages(QString::fromLatin1(c.text));
        ASSERT_EQ(pages.Count(), int(c.entries.size()));
        for (int i = 0; i < pages.Count(); ++i)
            EXPECT_EQ(read(pages, i), c.entries[size_t(i)]) << i;
    }
}

TEST(PagesToPrint, EntriesAreKeptAsTheirTwoTexts)
{
    const TPagesToPrint pages(QStringLiteral("1-3, 5,,9-x"));
    // A single number fills both texts, and 9-x is kept because nothing is converted yet.
    EXPECT_EQ(pages.Items(), (QStringList{"1,3", "5,5", ",", "9,x"}));
}

} // namespace
