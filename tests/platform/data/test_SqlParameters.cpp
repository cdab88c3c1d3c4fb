/*
 * Checks how ParseSqlParameters turns :name markers into ? and lists the names in order of
 * appearance. Each table row gives a statement, the text expected back and its names; a colon
 * inside quotes, comments or dollar-quoted text, in a cast such as A::text or in an assignment
 * stays as written. A second test asks the result for its names without repeats.
 */
#include "platform/data/SqlParameters.h"

#include <gtest/gtest.h>

namespace {

struct ParameterCase
{
    QString sql;
    QString text;
    QStringList names;
};

TEST(SqlParametersTest, FindsNamesOutsideQuotesCommentsAndCasts)
{
    // The list of names must stay as long as the row of ? marks, so :X and :x give two entries.
    const ParameterCase cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :b_2", "SELECT * FROM T WHERE A = ? AND B = ?",
         {"A", "b_2"}},
        {"WHERE A = :X OR B = :x", "WHERE A = ? OR B = ?", {"X", "x"}},
        {"WHERE A = ':no' AND B = :yes", "WHERE A = ':no' AND B = ?", {"yes"}},
        {"WHERE A = 'it''s :no' AND B = :yes", "WHERE A = 'it''s :no' AND B = ?", {"yes"}},
        {"SELECT \"col:no\" FROM T", "SELECT \"col:no\" FROM T", {}},
        {"SELECT [a:no], `b:no` FROM T", "SELECT [a:no], `b:no` FROM T", {}},
        {"SELECT 1 -- :no\nFROM T WHERE A = :yes", "SELECT 1 -- :no\nFROM T WHERE A = ?", {"yes"}},
        {"SELECT /* :no */ :yes", "SELECT /* :no */ ?", {"yes"}},
        {"SELECT A::text, :p::int", "SELECT A::text, ?::int", {"p"}},
        {"SELECT $$ :no $$, $t$ :no $t$, :yes", "SELECT $$ :no $$, $t$ :no $t$, ?", {"yes"}},
        {"SELECT $1, :yes", "SELECT $1, ?", {"yes"}},
        {"x := 1; y = :yes", "x := 1; y = ?", {"yes"}},
        {"SELECT 'open :no", "SELECT 'open :no", {}},
        {"SELECT :Größe", "SELECT ?", {"Größe"}},
        {"SELECT :", "SELECT :", {}},
    };
    for (const ParameterCase &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const ParsedSql parsed = ParseSqlParameters(c.sql);
        EXPECT_EQ(parsed.Text, c.text);
        EXPECT_EQ(parsed.Names, c.names);
    }
}

TEST(SqlParametersTest, UniqueNamesIgnoreCase)
{
    // The markers give A, B and a; the later a is dropped as a repeat, and the first spelling is
    // kept.
    const ParsedSql parsed = ParseSqlParameters("a = :A or b = :B or c = :a");
    EXPECT_EQ(parsed.UniqueNames(), (QStringList{"A", "B"}));
}

} // namespace
