// The in-memory SQL engine on 100,000 rows (integer, text, date, float,
// Boolean): loading them and reading them back with a query, against a
// plain prepared INSERT loop in one transaction and a plain QSqlQuery loop
// on an in-memory SQLite database of the same columns.

#include "core/values/DateTimeCodec.h"
#include "platform/data/LocalSqlEngine.h"
#include "platform/data/LocalSqlQuery.h"
#include "platform/data/SqlDatabaseHandle.h"
#include "platform/data/SqlValue.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Measures loading and reading a five-column table in LocalSqlEngine beside the same work done
// with bare Qt SQL calls. rows() supplies one shared data set in two forms, and the load
// benchmarks call it ahead of their loops so that building it is not timed. The query benchmarks
// fill their table once, then sum the Day column on every pass, so both sides have to deliver the
// date as a number.
constexpr int rowCount = 100000;

struct Rows
{
    QList<QList<Variant>> values;
    QList<QList<QVariant>> plain; // what the plain loop binds: the stored forms, ready

    Rows()
    {
        const double start = DateTimeCodec::encodeDate(2020, 1, 1);
        for (int i = 0; i < rowCount; ++i) {
            const QString name = QStringLiteral("Item %1").arg(i);
            // The dates repeat after 1,000 days. Row 1,500 has the start date plus 500 days, the
            // amount 375.0 and Done true.
            const double day = start + i % 1000;
            values.append({i, name, Variant::fromDateTime(day), i * 0.25, i % 2 == 0});
            plain.append({i, name, SqliteDateTimeText(day), i * 0.25, i % 2 == 0 ? 1 : 0});
        }
    }
};

const Rows &rows()
{
    static const Rows instance;
    return instance;
}

// The order must match the values in Rows and the plain CREATE TABLE; the query loops also rely on
// Day being column 2.
TFieldDefs columns()
{
    TFieldDefs defs;
    defs.Add("Id", ftInteger);
    defs.Add("Name", ftString, 20);
    defs.Add("Day", ftDate);
    defs.Add("Amount", ftFloat);
    defs.Add("Done", ftBoolean);
    return defs;
}

void load(LocalSqlEngine &engine)
{
    engine.CreateTable("Items", columns());
    qsizetype next = 0;
    // The callback hands over one row per call and returns false when none are left. next is
    // captured by reference, so the position carries over from call to call.
    engine.AppendRows("Items", [&next](QList<Variant> &row) {
        if (next == rows().values.size())
            return false;
        row = rows().values[next++];
        return true;
    });
}

void plainLoad(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.exec("CREATE TABLE Items (Id INTEGER, Name VARCHAR(20), Day DATE, Amount FLOAT, Done BOOLEAN)");
    // Without an explicit transaction SQLite would commit after each insert.
    query.exec("BEGIN");
    query.prepare("INSERT INTO Items VALUES (?, ?, ?, ?, ?)");
    for (const auto &row : rows().plain) {
        for (int c = 0; c < 5; ++c)
            query.bindValue(c, row[c]);
        query.exec();
    }
    QSqlQuery(db).exec("COMMIT");
}

void BM_EngineLoad(benchmark::State &state)
{
    rows();
    for (auto _ : state) {
        // A new engine for each iteration lets CreateTable() start from nothing. Creating, opening
        // and destroying it are part of the time.
        LocalSqlEngine engine;
        engine.Open();
        load(engine);
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

void BM_PlainInsertLoop(benchmark::State &state)
{
    rows();
    for (auto _ : state) {
        SqlDatabaseHandle handle(QStringLiteral("QSQLITE"));
        // A ":memory:" database belongs to its connection and vanishes with it, so each iteration
        // can create Items again.
        handle.open([](QSqlDatabase &db) { db.setDatabaseName(":memory:"); });
        plainLoad(handle.database());
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

void BM_EngineQuery(benchmark::State &state)
{
    LocalSqlEngine engine;
    engine.Open();
    load(engine);
    for (auto _ : state) {
        // The smallest amount is 0 * 0.25 = 0, so the condition is tested for each row but removes
        // none, and all 100,000 are read.
        std::unique_ptr<LocalSqlQuery> query(engine.NewQuery("SELECT * FROM Items WHERE Amount >= :min"));
        query->SetParamValue("min", 0.0);
        query->Open();
        double sum = 0;
        for (; !query->Eof(); query->Next())
            sum += query->Fields(2)->AsDateTime();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

void BM_PlainQueryLoop(benchmark::State &state)
{
    SqlDatabaseHandle handle(QStringLiteral("QSQLITE"));
    handle.open([](QSqlDatabase &db) { db.setDatabaseName(":memory:"); });
    plainLoad(handle.database());
    for (auto _ : state) {
        QSqlQuery query(handle.database());
        // Set before the query is prepared and executed, so that the result is read one way
        // without keeping passed rows.
        query.setForwardOnly(true);
        query.prepare("SELECT * FROM Items WHERE Amount >= ?");
        query.bindValue(0, 0.0);
        query.exec();
        double sum = 0;
        double day = 0;
        while (query.next()) {
            // SQLite returns the date as the text that was stored, so the plain loop has to parse
            // it before adding it up.
            ReadSqliteDateTimeText(query.value(2).toString(), &day);
            sum += day;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

} // namespace

BENCHMARK(BM_PlainInsertLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQueryLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineQuery)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
