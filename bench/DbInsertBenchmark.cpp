// 10,000 runs of the database insert action in a loop of a script against a
// plain prepared INSERT loop over QSqlQuery, both under the same
// transaction mode, on a SQLite file and on PostgreSQL. PostgreSQL is the
// server in BRIMVALE_TEST_PG_* (start one with scripts/servers); without it
// those benchmarks are skipped.

#include "actions/RegisterActionClasses.h"
#include "actions/TDbExecuteAction.h"
#include "actions/TDbInsertAction.h"
#include "connections/ConnectionRegistry.h"
#include "connections/TConnectionPostgre.h"
#include "connections/TConnectionSQLite.h"
#include "core/script/TJuxScriptActionIterator.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxtornScript.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <stdexcept>

namespace {

// Shared by the script's loop, the plain loop, the row check and the reported item count, so both
// sides are measured on the same work.
constexpr int rowCount = 10000;

// Runs its children Count times; its value "Index" is the pass, from 1.
class RepeatAction : public TJuxScriptActionIterator
{
public:
    using TJuxScriptActionIterator::TJuxScriptActionIterator;
    // The counter is a member because the children read it through GetValue while they run. A pass
    // that returns false ends the loop early.
    void Execute() override
    {
        for (m_index = 1; m_index <= Count; ++m_index) {
            if (!ExecuteIteration())
                break;
        }
    }
    // The name is ignored: whatever value is asked for, the answer is the current pass.
    Variant GetValue(const QString &, bool) override { return Variant(m_index); }
    int Count = rowCount;

private:
    int m_index = 0;
};

// The name matters where other actions refer to it: "Loop" is what %Loop.Index% looks up. The
// parent is either the script itself or an action that holds children.
template<class T>
T *addAction(TJuxtornScript &script, TJuxScriptObject &parent, const QString &name)
{
    auto *action = new T(&script);
    action->setObjectName(name);
    parent.Add(action);
    return action;
}

// The order is fixed by the PostgreSQL benchmarks, which cast their argument to this type: 0 is
// OneTransaction, 1 is Autocommit.
enum class Mode { OneTransaction, Autocommit };

// A script whose database "Bench" is of the given kind, and whose actions
// insert rowCount rows into bench_insert: one insert action in a loop,
// between BEGIN and COMMIT statements in the one-transaction mode.
struct Subject
{
    TJuxtornScript script;
    TConnectionUni *connection = nullptr;

    Subject(const QString &connectionType, const std::function<void(TConnectionUni *)> &configure, Mode mode)
    {
        // Both registrations come before the database is added, since the connection is chosen
        // below by the name of its type.
        RegisterConnections();
        RegisterActionClasses();
        script.SetWaitForExecute(true);
        TJuxScriptDatabase *database = script.Databases()->Add();
        database->SetDatabaseName(QStringLiteral("Bench"));
        database->SetConnectionType(connectionType);
        connection = qobject_cast<TConnectionUni *>(database->Connection());
        configure(connection);
        // Actions are added in the order they are to run: BEGIN, the loop, COMMIT. In autocommit
        // mode the loop stands alone.
        if (mode == Mode::OneTransaction)
            statement(QStringLiteral("BEGIN"));
        auto *loop = addAction<RepeatAction>(script, script, QStringLiteral("Loop"));
        auto *insert = addAction<TDbInsertAction>(script, *loop, QStringLiteral("Ins"));
        insert->Database = QStringLiteral("Bench");
        insert->TableName = QStringLiteral("bench_insert");
        // Pass 7 inserts "item 7", 7 and 2.5, the same values PlainLoop binds for i = 7. The id is
        // left out because the key column generates it.
        insert->SetAddFields({"name=item %Loop.Index%", "qty=%Loop.Index%", "price=2.5"});
        if (mode == Mode::OneTransaction)
            statement(QStringLiteral("COMMIT"));
    }

    void statement(const QString &sql)
    {
        // The SQL text also serves as the action's name, so the two statements are named "BEGIN"
        // and "COMMIT".
        auto *execute = addAction<TDbExecuteAction>(script, script, sql);
        execute->Database = QStringLiteral("Bench");
        execute->SQL = sql;
    }

    void Run()
    {
        script.PrepareForRun();
        script.Run();
    }
};

// QSqlQuery reports a failure only by returning false; this turns it into an exception carrying
// the driver's message.
void exec(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        throw std::runtime_error(query.lastError().text().toStdString());
}

// Makes the table anew on the open connection of the subject's kind.
void resetTable(TConnectionUni *connection, const QString &keyColumn, const QString &doubleType)
{
    // Opens the connection only when it is not open yet, and closes it at the end whichever way it
    // came, so callers get it back closed.
    if (!connection->Active())
        connection->Open();
    QSqlQuery query(connection->Handle().database());
    exec(query, QStringLiteral("DROP TABLE IF EXISTS bench_insert"));
    // For SQLite this gives (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(40), qty INTEGER,
    // price REAL). The key and the floating-point type are the parts that differ between the two
    // databases.
    exec(query, QStringLiteral("CREATE TABLE bench_insert (%1, name VARCHAR(40), qty INTEGER, price %2)")
                    .arg(keyColumn, doubleType));
    connection->Close();
}

// Expects a closed connection and leaves it closed. Counting over a newly opened connection finds
// the rows that were really stored.
int countRows(TConnectionUni *connection)
{
    connection->Open();
    QSqlQuery query(connection->Handle().database());
    exec(query, QStringLiteral("SELECT count(*) FROM bench_insert"));
    // A query stands before its first row after exec, so next() must be called before the count
    // can be read.
    query.next();
    const int rows = query.value(0).toInt();
    connection->Close();
    return rows;
}

// QSqlDatabase is a handle, so the copy works on the caller's connection, which must be open
// already. The statement is prepared once and only its values change from row to row.
void PlainLoop(QSqlDatabase database, Mode mode)
{
    QSqlQuery query(database);
    if (!query.prepare(QStringLiteral("INSERT INTO bench_insert (name, qty, price) VALUES (?, ?, ?)")))
        throw std::runtime_error(query.lastError().text().toStdString());
    if (mode == Mode::OneTransaction)
        database.transaction();
    // Without the surrounding transaction, each exec commits its own row.
    for (int i = 1; i <= rowCount; ++i) {
        query.bindValue(0, QStringLiteral("item %1").arg(i));
        query.bindValue(1, i);
        query.bindValue(2, 2.5);
        if (!query.exec())
            throw std::runtime_error(query.lastError().text().toStdString());
    }
    if (mode == Mode::OneTransaction)
        database.commit();
}

// What a benchmark needs to know about one database. The configure function casts to a concrete
// connection class without a check, so it must belong to the class named in connectionType.
struct Kind
{
    QString connectionType;
    std::function<void(TConnectionUni *)> configure;
    QString keyColumn;
    QString doubleType;
};

Kind sqliteKind(const QTemporaryDir &dir)
{
    // Captured by value, because the function object is called after this function has returned.
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    return {QStringLiteral("TConnectionSQLite"),
            [file](TConnectionUni *c) {
                auto *sqlite = static_cast<TConnectionSQLite *>(c);
                sqlite->SetDatabase(file);
                sqlite->SetForceCreate(true);
            },
            QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT"), QStringLiteral("REAL")};
}

bool postgresAvailable()
{
    // Only the host decides; the other variables are read as they are, and an unset port becomes
    // 0.
    return !qEnvironmentVariableIsEmpty("BRIMVALE_TEST_PG_HOST");
}

Kind postgresKind()
{
    return {QStringLiteral("TConnectionPostgre"),
            [](TConnectionUni *c) {
                auto *pg = static_cast<TConnectionPostgre *>(c);
                pg->SetServer(qEnvironmentVariable("BRIMVALE_TEST_PG_HOST"));
                pg->SetPort(qEnvironmentVariable("BRIMVALE_TEST_PG_PORT").toInt());
                pg->SetUserName(qEnvironmentVariable("BRIMVALE_TEST_PG_USER"));
                pg->SetDatabase(qEnvironmentVariable("BRIMVALE_TEST_PG_DATABASE"));
                pg->SetSavePassword(true);
            },
            QStringLiteral("id SERIAL PRIMARY KEY"), QStringLiteral("DOUBLE PRECISION")};
}

void InsertAction(benchmark::State &state, const Kind &kind, Mode mode)
{
    Subject subject(kind.connectionType, kind.configure, mode);
    for (auto _ : state) {
        state.PauseTiming();
        // The table is remade outside the timed part, so every pass starts with no rows and the
        // final count can be compared with rowCount.
        resetTable(subject.connection, kind.keyColumn, kind.doubleType);
        state.ResumeTiming();
        subject.Run();
        state.PauseTiming();
        // The script's status is looked at first, so a failed run is reported with its own message
        // and not as lost rows.
        if (subject.script.Status() != esSuccess)
            state.SkipWithError(subject.script.ErrorMessage().toStdString().c_str());
        else if (countRows(subject.connection) != rowCount)
            state.SkipWithError("rows lost");
        state.ResumeTiming();
    }
    // Lets the library report rows per second: 5 passes make 50,000 items.
    state.SetItemsProcessed(state.iterations() * rowCount);
}

void PreparedLoop(benchmark::State &state, const Kind &kind, Mode mode)
{
    // Used only for its configured connection; the script inside is not run here.
    Subject subject(kind.connectionType, kind.configure, mode);
    for (auto _ : state) {
        state.PauseTiming();
        resetTable(subject.connection, kind.keyColumn, kind.doubleType);
        // Opened before timing resumes, so the measured time covers the statement, the inserts and
        // the transaction but not connecting.
        subject.connection->Open();
        state.ResumeTiming();
        PlainLoop(subject.connection->Handle().database(), mode);
        state.PauseTiming();
        subject.connection->Close();
        if (countRows(subject.connection) != rowCount)
            state.SkipWithError("rows lost");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

QTemporaryDir &sqliteFolder()
{
    // One folder for both SQLite benchmarks, which therefore work on the same file; it is deleted
    // when the program ends.
    static QTemporaryDir dir;
    return dir;
}

void BM_SqliteInsertAction(benchmark::State &state)
{
    InsertAction(state, sqliteKind(sqliteFolder()), Mode::OneTransaction);
}

void BM_SqlitePreparedLoop(benchmark::State &state)
{
    PreparedLoop(state, sqliteKind(sqliteFolder()), Mode::OneTransaction);
}

void BM_PostgresInsertAction(benchmark::State &state)
{
    if (!postgresAvailable()) {
        state.SkipWithError("BRIMVALE_TEST_PG_HOST is not set");
        // SkipWithError does not leave the function, so the return is needed to keep from
        // connecting without a server.
        return;
    }
    InsertAction(state, postgresKind(), static_cast<Mode>(state.range(0)));
}

void BM_PostgresPreparedLoop(benchmark::State &state)
{
    if (!postgresAvailable()) {
        state.SkipWithError("BRIMVALE_TEST_PG_HOST is not set");
        return;
    }
    PreparedLoop(state, postgresKind(), static_cast<Mode>(state.range(0)));
}

} // namespace

// Wall-clock time is used because waiting for the disk or the server does not show up as processor
// time.
BENCHMARK(BM_SqliteInsertAction)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SqlitePreparedLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
// Argument 0: one transaction; 1: every row committed by itself.
BENCHMARK(BM_PostgresInsertAction)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PostgresPreparedLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char **argv)
{
    // Must exist before the benchmarks run, since Qt loads its SQL drivers as plugins.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
