// Import of 10,000 rows into a SQLite file: the connections' import (insert
// and keyed overwrite) against a plain prepared INSERT loop in one
// transaction on the same data.

#include "connections/SqlImportTarget.h"
#include "platform/data/SqlDatabaseHandle.h"
#include "platform/data/TMemoryDataSet.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times filling a three-column table, by hand with a prepared statement and through
// ImportDataset() with an SqlImportTarget. One shared Fixture holds the open database and the same
// rows twice, as a dataset for the import and as plain lists for the loop. Each iteration first
// calls resetTable() with the clock stopped, so it meets a new table, empty for inserting and
// filled for overwriting.
constexpr int rowCount = 10000;

// dir comes before handle so that the handle is destroyed first and the directory with the
// database file after it.
struct Fixture
{
    QTemporaryDir dir;
    SqlDatabaseHandle handle{QStringLiteral("QSQLITE")};
    TMemoryDataSet source;
    QList<QList<QVariant>> plainRows;

    Fixture()
    {
        handle.open([this](QSqlDatabase &db) { db.setDatabaseName(dir.filePath("bench.db")); });
        source.FieldDefs().Add("Id", ftInteger);
        source.FieldDefs().Add("Item", ftString, 20);
        source.FieldDefs().Add("Amount", ftFloat);
        source.Open();
        for (int i = 1; i <= rowCount; ++i) {
            const QString item = QStringLiteral("Item %1").arg(i);
            // Both copies get the same values and must stay equal for a fair comparison: i = 3
            // gives 3, "Item 3", 1.5.
            source.AppendRecord({i, item, i * 0.5});
            plainRows.append({i, item, i * 0.5});
        }
    }

    // When filled, the table holds the same Ids as the source, so an import keyed on Id meets a
    // match for each row. The table declares no key or index.
    void resetTable(bool filled)
    {
        QSqlQuery query(handle.database());
        query.exec("DROP TABLE IF EXISTS Sales");
        query.exec("CREATE TABLE Sales (Id INTEGER, Item TEXT, Amount REAL)");
        if (filled) {
            // One transaction around the inserts spares SQLite a commit to disk for each row.
            handle.database().transaction();
            query.prepare("INSERT INTO Sales VALUES (?, ?, ?)");
            for (const auto &row : plainRows) {
                for (int c = 0; c < 3; ++c)
                    query.bindValue(c, row[c]);
                query.exec();
            }
            handle.database().commit();
        }
    }
};

Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

void BM_PreparedInsertLoop(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.resetTable(false);
        state.ResumeTiming();
        // A copy of a QSqlDatabase refers to the same connection, so the transaction covers the
        // query below.
        QSqlDatabase db = f.handle.database();
        db.transaction();
        QSqlQuery query(db);
        query.prepare("INSERT INTO Sales (Id, Item, Amount) VALUES (?, ?, ?)");
        for (const auto &row : f.plainRows) {
            for (int c = 0; c < 3; ++c)
                query.bindValue(c, row[c]);
            query.exec();
        }
        // The commit is inside the timed part, as writing to the file belongs to the cost of the
        // load.
        db.commit();
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

void runImport(benchmark::State &state, bool filled, const QString &keys, const QString &mode)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.resetTable(filled);
        // The source is shared by all iterations, so it is put back on its first row before each
        // import.
        f.source.First();
        state.ResumeTiming();
        SqlImportTarget target(f.handle, "Sales", false);
        const TImportResult result = ImportDataset(&f.source, target, "Id, Item, Amount", keys, mode);
        // Done has to reach rowCount in both modes, whether the rows were inserted or overwritten.
        if (result.Done != rowCount)
            state.SkipWithError("import lost rows");
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

void BM_ImportInsert(benchmark::State &state)
{
    runImport(state, false, QString(), QStringLiteral("INSERT"));
}

// Every row found by key in a table of 10,000 and updated.
void BM_ImportOverwrite(benchmark::State &state)
{
    runImport(state, true, QStringLiteral("Id"), QStringLiteral("OVERWRITE"));
}

} // namespace

BENCHMARK(BM_PreparedInsertLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOverwrite)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Qt loads its SQL drivers as plugins and expects an application object to exist by then.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
