/*
 * Checks, by tables, how names become SQL identifiers in each dialect, and which dialect belongs
 * to a Qt driver name. The Quote functions wrap every name listed here, while the Safe ones leave
 * a plain name alone. In both pairs the identifier form takes a dot as part of the name, and the
 * qualified form splits there and treats each part by itself.
 */
#include "platform/data/SqlDialect.h"

#include <gtest/gtest.h>

namespace {

struct QuoteCase
{
    TSqlDialect dialect;
    QString name;
    QString identifier;
    QString qualified;
};

TEST(SqlDialectTest, QuotesIdentifiersPerDialect)
{
    // Only the closing mark is doubled inside a name: "a]b" becomes "[a]]b]". The qualified form
    // first takes off brackets that are already there, so "[dbo].[Orders]" comes back unchanged.
    const QuoteCase cases[] = {
        {sdSQLite, "Name", "\"Name\"", "\"Name\""},
        {sdPostgreSQL, "a\"b", "\"a\"\"b\"", "\"a\"\"b\""},
        {sdMySQL, "a`b", "`a``b`", "`a``b`"},
        {sdMSSQL, "a]b", "[a]]b]", "[a]]b]"},
        {sdMSSQL, "dbo.Orders", "[dbo.Orders]", "[dbo].[Orders]"},
        {sdMSSQL, "[dbo].[Orders]", "[[dbo]].[Orders]]]", "[dbo].[Orders]"},
        {sdAccess, "Order Lines", "[Order Lines]", "[Order Lines]"},
        {sdStandard, "x; DROP TABLE t", "\"x; DROP TABLE t\"", "\"x; DROP TABLE t\""},
        {sdOracle, "s.t", "\"s.t\"", "\"s\".\"t\""},
    };
    for (const QuoteCase &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(QuoteIdentifier(c.dialect, c.name), c.identifier);
        EXPECT_EQ(QuoteQualifiedName(c.dialect, c.name), c.qualified);
    }
}

TEST(SqlDialectTest, SafeNamesChangeOnlyWhatMustBeQuoted)
{
    // A leading digit, a space or a letter such as "ö" forces quotes, and so does an empty name.
    // In "dbo.Order Lines" the qualified form quotes only the second part.
    const struct
    {
        TSqlDialect dialect;
        QString name;
        QString safe;
        QString qualified;
    } cases[] = {
        {sdPostgreSQL, "Orders", "Orders", "Orders"}, // the server still folds its case
        {sdPostgreSQL, "_a1", "_a1", "_a1"},
        {sdPostgreSQL, "1a", "\"1a\"", "\"1a\""},
        {sdMSSQL, "dbo.Order Lines", "[dbo.Order Lines]", "dbo.[Order Lines]"},
        {sdMySQL, "x`; DROP TABLE t", "`x``; DROP TABLE t`", "`x``; DROP TABLE t`"},
        {sdSQLite, "Größe", "\"Größe\"", "\"Größe\""},
        {sdMSSQL, "[dbo].Orders", "[[dbo]].Orders]", "[dbo].Orders"},
        {sdSQLite, "", "\"\"", "\"\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(SafeIdentifier(c.dialect, c.name), c.safe);
        EXPECT_EQ(SafeQualifiedName(c.dialect, c.name), c.qualified);
    }
}

TEST(SqlDialectTest, DialectOfDriver)
{
    EXPECT_EQ(SqlDialectForDriver("QSQLITE"), sdSQLite);
    EXPECT_EQ(SqlDialectForDriver("QPSQL"), sdPostgreSQL);
    EXPECT_EQ(SqlDialectForDriver("QMYSQL"), sdMySQL);
    EXPECT_EQ(SqlDialectForDriver("QIBASE"), sdInterbase);
    // ODBC reaches many kinds of server, so the driver name alone cannot tell the dialect.
    EXPECT_EQ(SqlDialectForDriver("QODBC"), sdStandard);
    // After an error inside a transaction PostgreSQL refuses further statements until a rollback.
    EXPECT_TRUE(FailedStatementAbortsTransaction(sdPostgreSQL));
    EXPECT_FALSE(FailedStatementAbortsTransaction(sdSQLite));
}

} // namespace
