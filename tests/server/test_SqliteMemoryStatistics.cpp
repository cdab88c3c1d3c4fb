#include "server/SqliteMemoryStatistics.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cstdlib>

#include <sqlite3.h>

// SQLite's memory statistics, seen through the library the program links:
// each case runs in a fresh process of its own (SQLite takes the setting
// only before its first use in a process).

namespace {

// Opens a database through Qt's SQLite driver, writes to it, and tells
// what SQLite counted as in use meanwhile.
sqlite3_int64 MemoryCountedWhileQtWrites()
{
    sqlite3_int64 used = -1;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("statistics"));
        database.setDatabaseName(QStringLiteral(":memory:"));
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(QStringLiteral("CREATE TABLE t (x TEXT)"))
                && query.exec(QStringLiteral("INSERT INTO t VALUES ('value')")))
                used = sqlite3_memory_used();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("statistics"));
    return used;
}

} // namespace

// With the statistics on, Qt's connections show in the counters of the
// library the program links: the driver uses that same library, so the
// setting reaches it.
TEST(SqliteMemoryStatisticsDeathTest, QtsDriverCountsInTheLinkedLibrary)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(MemoryCountedWhileQtWrites() > 0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(SqliteMemoryStatisticsDeathTest, TurnedOffAtTheStartNothingIsCounted)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool off = TurnOffSqliteMemoryStatistics();
            std::exit(off && MemoryCountedWhileQtWrites() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Once SQLite is in use, the setting is refused and says so.
TEST(SqliteMemoryStatisticsDeathTest, TurnedOffTooLateIsRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MemoryCountedWhileQtWrites();
            std::exit(TurnOffSqliteMemoryStatistics() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}
