// Fetching 1,000,000 rows of 10 columns through the connection kinds'
// query dataset against a plain forward-only QSqlQuery loop on the same
// connection, for SQLite and PostgreSQL. Both sides read every value of
// every row; the dataset reads one way, as the plain loop does (a cached
// dataset, which keeps every row for free movement, is shown apart).
// PostgreSQL is the server in BRIMVALE_TEST_PG_* (start one with
// scripts/servers); without it those benchmarks are skipped.

#include "connections/TConnectionPostgre.h"
#include "connections/TConnectionSQLite.h"
#include "platform/data/TDataSet.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Fills a table in a SQLite file and another on a PostgreSQL server, then times reading them
// whole, either through the dataset that OpenQuery() returns or through a bare QSqlQuery on the
// same connection. Each fixture is built on first use, before the timed loop, and shared by the
// later benchmarks of that database. Both read loops count their rows and report an error if the
// count is not rowCount. At the end main() closes the connections that were made, through two
// pointers set by the accessors.
constexpr int rowCount = 1000000;
constexpr int columnCount = 10;
// The list must hold columnCount columns, because the loops read them by index from 0 to 9.
const QString selectAll = QStringLiteral(
    "SELECT id, i1, i2, i3, d1, d2, d3, t1, t2, t3 FROM fetch_bench ORDER BY id");

// dir is declared before connection and so destroyed after it: the directory is removed once the
// connection object is gone.
struct SqliteFixture
{
    QTemporaryDir dir;
    TConnectionSQLite connection;

    SqliteFixture()
    {
        connection.SetDatabase(dir.filePath("fetch.db"));
        connection.SetForceCreate(true);
        connection.Open();
        connection.ExecuteQuery(
            "CREATE TABLE fetch_bench (id INTEGER PRIMARY KEY, i1 INTEGER, i2 INTEGER, i3 INTEGER, "
            "d1 REAL, d2 REAL, d3 REAL, t1 TEXT, t2 TEXT, t3 TEXT)", {});
        // The recursive query counts x from 1 to 1,000,000, a literal that must equal rowCount.
        // For x = 53 the row starts 53, 4, 53, 159, 26.5, 13.25 and has the texts 'name 53' and
        // 'city 3'. Dividing by 3.0 keeps the fraction.
        connection.ExecuteQuery(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000) "
            "INSERT INTO fetch_bench SELECT x, x % 7, x % 1000, x * 3, x * 0.5, x * 0.25, x / 3.0, "
            "'name ' || x, 'city ' || (x % 50), 'note' FROM c", {});
    }
};

struct PostgresFixture
{
    TConnectionPostgre connection;
    // Stays false when no host is set, and turns true only after the table has been filled.
    bool ready = false;

    PostgresFixture()
    {
        if (qEnvironmentVariableIsEmpty("BRIMVALE_TEST_PG_HOST"))
            return;
        connection.SetServer(qEnvironmentVariable("BRIMVALE_TEST_PG_HOST"));
        // toInt() gives 0 when the variable is unset or not a number.
        connection.SetPort(qEnvironmentVariable("BRIMVALE_TEST_PG_PORT").toInt());
        connection.SetUserName(qEnvironmentVariable("BRIMVALE_TEST_PG_USER"));
        connection.SetDatabase(qEnvironmentVariable("BRIMVALE_TEST_PG_DATABASE"));
        connection.SetSavePassword(true);
        connection.Open();
        // The table lives on the server, so one left by an interrupted run would make CREATE TABLE
        // fail.
        connection.ExecuteQuery("DROP TABLE IF EXISTS fetch_bench", {});
        connection.ExecuteQuery(
            "CREATE TABLE fetch_bench (id INTEGER PRIMARY KEY, i1 INTEGER, i2 INTEGER, i3 INTEGER, "
            "d1 DOUBLE PRECISION, d2 DOUBLE PRECISION, d3 DOUBLE PRECISION, t1 TEXT, t2 TEXT, t3 TEXT)",
            {});
        connection.ExecuteQuery(
            "INSERT INTO fetch_bench SELECT x, x % 7, x % 1000, x * 3, x * 0.5, x * 0.25, x / 3.0, "
            "'name ' || x, 'city ' || (x % 50), 'note' FROM generate_series(1, 1000000) AS x", {});
        ready = true;
    }
    // The server outlives the program, so the table has to be removed explicitly. This is for the
    // end of the run, as the fixture is shared and is not filled again.
    void Drop()
    {
        if (ready)
            connection.ExecuteQuery("DROP TABLE fetch_bench", {});
        connection.Close();
    }
};

// Null until the accessor below has run. main() tests these instead of calling the accessors,
// which would build a fixture just to close it.
SqliteFixture *sqliteMade = nullptr;
PostgresFixture *postgresMade = nullptr;

SqliteFixture &sqlite()
{
    static SqliteFixture instance;
    sqliteMade = &instance;
    return instance;
}

PostgresFixture &postgres()
{
    static PostgresFixture instance;
    postgresMade = &instance;
    return instance;
}

void FetchDataset(benchmark::State &state, TConnectionUni &connection, bool uniDirectional)
{
    for (auto _ : state) {
        // The dataset is created, opened, read and destroyed inside the loop, so all of that
        // counts towards the time.
        std::unique_ptr<TDataSet> data(connection.OpenQuery(nullptr, selectAll, {}, uniDirectional));
        data->Open();
        int rows = 0;
        // An opened dataset already stands on its first row, so Next() comes after the reading.
        for (; !data->Eof(); data->Next()) {
            for (int c = 0; c < columnCount; ++c)
                benchmark::DoNotOptimize(data->Fields(c)->Value());
            ++rows;
        }
        if (rows != rowCount)
            state.SkipWithError("rows lost");
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

void FetchPlain(benchmark::State &state, TConnectionUni &connection)
{
    for (auto _ : state) {
        QSqlQuery query(connection.Handle().database());
        // Has to be set before exec() to take effect. The driver then need not keep rows already
        // passed.
        query.setForwardOnly(true);
        query.exec(selectAll);
        int rows = 0;
        // A query that has just been executed stands before its first row, so next() comes ahead
        // of the reading.
        while (query.next()) {
            for (int c = 0; c < columnCount; ++c)
                benchmark::DoNotOptimize(query.value(c));
            ++rows;
        }
        if (rows != rowCount)
            state.SkipWithError("rows lost");
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

void BM_SqliteQSqlQuery(benchmark::State &state)
{
    FetchPlain(state, sqlite().connection);
}

void BM_SqliteDataset(benchmark::State &state)
{
    FetchDataset(state, sqlite().connection, true);
}

// Every row read into memory at open, then walked.
void BM_SqliteDatasetCached(benchmark::State &state)
{
    FetchDataset(state, sqlite().connection, false);
}

void BM_PostgresQSqlQuery(benchmark::State &state)
{
    // The first call tries to set up the server table. Without a host the function leaves here and
    // no fetch is attempted.
    if (!postgres().ready)
        return state.SkipWithError("no PostgreSQL server (BRIMVALE_TEST_PG_*)");
    FetchPlain(state, postgres().connection);
}

void BM_PostgresDataset(benchmark::State &state)
{
    if (!postgres().ready)
        return state.SkipWithError("no PostgreSQL server (BRIMVALE_TEST_PG_*)");
    FetchDataset(state, postgres().connection, true);
}

} // namespace

BENCHMARK(BM_SqliteQSqlQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteDataset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteDatasetCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresQSqlQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresDataset)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections go while the drivers are still loaded.
    if (postgresMade)
        postgresMade->Drop();
    // No table is dropped here: the file goes with its temporary directory when the static fixture
    // is destroyed.
    if (sqliteMade)
        sqliteMade->connection.Close();
    return 0;
}
