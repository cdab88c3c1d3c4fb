// The text-file connection kind against the sqlite3 shell doing the same
// work on the same files: a 1,000,000-line CSV opened and summed by GROUP
// BY, and an UPDATE of 10,000 rows of a 100,000-line file written back.

#include "connections/TConnectionTXT.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// Runs the same two SQL statements through TConnectionTXT and through the sqlite3 shell, on CSV
// text generated from a fixed seed. The grouping benchmarks only read the million-line folder; the
// update benchmarks share the smaller one and call Write before each iteration to restore its file
// from memory. defineSales describes the file to the connection, while runShell creates a matching
// table and imports into it. Both SQL texts are shared, so a change to one affects both sides of a
// comparison.
const QString groupBy =
    QStringLiteral("SELECT Customer, SUM(Amount) FROM [sales] GROUP BY Customer ORDER BY Customer");
// Ids run from 1 without gaps, so in 100,000 lines this matches 10, 20, ... 100,000: 10,000 rows.
const QString update =
    QStringLiteral("UPDATE [sales] SET Amount = Amount + 1 WHERE Id % 10 = 0");

// Id, Customer (one of 1,000), Amount with two decimals.
QByteArray salesText(int lines)
{
    // The fixed seed gives the same text on every run, so figures from different runs rest on the
    // same data.
    std::mt19937 random(20261218);
    QByteArray text = "Id,Customer,Amount\r\n";
    // 28 bytes is the length of a typical line with a six-digit id, such as "123456,Customer
    // 345,123.45" and its line end.
    text.reserve(lines * 28);
    for (int i = 1; i <= lines; ++i) {
        // One number gives both fields: n = 12345 becomes Customer 345 with the amount 123.45.
        const int n = int(random() % 100000);
        text += QByteArray::number(i) + ",Customer " + QByteArray::number(n % 1000) + ','
                + QByteArray::number(n / 100.0, 'f', 2) + "\r\n";
    }
    return text;
}

struct SalesFolder
{
    QTemporaryDir dir;
    QString path = dir.filePath("sales.csv");
    // Kept after the file is written, so that Write can restore it without generating it again.
    QByteArray text;

    explicit SalesFolder(int lines)
        : text(salesText(lines))
    {
        Write();
    }
    // Replaces the file with the original text. Without this, each update iteration would start
    // from amounts the previous one had already raised by 1.
    void Write() const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            std::abort();
    }
};

const SalesFolder &million()
{
    static SalesFolder folder(1000000);
    return folder;
}

const SalesFolder &hundredThousand()
{
    static SalesFolder folder(100000);
    return folder;
}

// Call it before Open, on a new connection. The fields are added in the order of the file's
// columns, and their types match those in runShell's CREATE TABLE.
void defineSales(TConnectionTXT &connection, const SalesFolder &folder)
{
    connection.SetDatabase(folder.dir.path());
    TTxtTable *sales = connection.Tables()->Add();
    sales->FileName = QStringLiteral("sales.csv");
    sales->Delimiter = u',';
    sales->CsvFormat = true;
    sales->Options = tfoHeader;
    sales->DecimalSeparator = u'.';
    sales->ThousandSeparator = u' ';
    sales->Fields()->Add(QStringLiteral("Id"), tdtInteger);
    sales->Fields()->Add(QStringLiteral("Customer"), tdtString, 20);
    sales->Fields()->Add(QStringLiteral("Amount"), tdtFloat);
}

// Answers an empty string after marking the benchmark as skipped; the caller must then return
// without running its loop.
QString shellPath(benchmark::State &state)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        state.SkipWithError("sqlite3 is not installed");
    return shell;
}

// The shell's commands on the folder's file, timed from start to exit.
double runShell(const QString &shell, const SalesFolder &folder, const QStringList &commands,
                QByteArray *output = nullptr)
{
    // The shell runs its arguments in order. The table is created first so that the import fills
    // typed columns; as it already exists, the header line would be imported as a row without
    // --skip 1.
    QStringList arguments{QStringLiteral(":memory:"),
                          QStringLiteral("CREATE TABLE sales(Id INTEGER, Customer VARCHAR(20), Amount FLOAT)"),
                          QStringLiteral(".import --csv --skip 1 ") + folder.path + QStringLiteral(" sales")};
    arguments += commands;
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(shell, arguments);
    process.waitForFinished(-1);
    // Taken before the output is read, so collecting it is not counted.
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (output)
        *output = process.readAllStandardOutput();
    return seconds;
}

void BM_TxtKind_OpenGroupBy(benchmark::State &state)
{
    const SalesFolder &folder = million();
    for (auto _ : state) {
        TConnectionTXT connection;
        defineSales(connection, folder);
        connection.Open();
        std::unique_ptr<TDataSet> result(connection.OpenQuery(nullptr, groupBy, {}, false));
        result->Open();
        int groups = 0;
        for (; !result->Eof(); result->Next())
            ++groups;
        // Customer is n % 1000, and a million lines cover all 1,000 values.
        if (groups != 1000)
            state.SkipWithError("wrong group count");
        // The result came from this connection, so it is released before the connection closes.
        result.reset();
        connection.Close();
    }
}

void BM_Sqlite3Shell_ImportGroupBy(benchmark::State &state)
{
    const QString shell = shellPath(state);
    if (shell.isEmpty())
        return;
    for (auto _ : state) {
        QByteArray output;
        // million() is evaluated before runShell starts its timer, so building the folder is not
        // counted even when this benchmark runs alone.
        state.SetIterationTime(runShell(shell, million(), {groupBy}, &output));
        // The shell prints one line per group.
        if (output.count('\n') != 1000)
            state.SkipWithError("wrong group count");
    }
}

void BM_TxtKind_Update10k(benchmark::State &state)
{
    const SalesFolder &folder = hundredThousand();
    for (auto _ : state) {
        // Restored before the timer starts, so this write is not measured.
        folder.Write();
        QElapsedTimer timer;
        timer.start();
        TConnectionTXT connection;
        defineSales(connection, folder);
        connection.Open();
        if (connection.ExecuteQuery(update, {}) != 10000)
            state.SkipWithError("wrong row count");
        // Closing stays inside the timed part, so work left until then is counted too.
        connection.Close();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

// The shell imports, updates and writes the whole table back as CSV.
void BM_Sqlite3Shell_Update10k(benchmark::State &state)
{
    const QString shell = shellPath(state);
    if (shell.isEmpty())
        return;
    const SalesFolder &folder = hundredThousand();
    for (auto _ : state) {
        folder.Write();
        // .once redirects only the next statement's output, so the SELECT has to follow it
        // directly. The headers and CSV mode set before it give the file its header line and
        // format.
        state.SetIterationTime(runShell(
            shell, folder,
            {update, QStringLiteral(".headers on"), QStringLiteral(".mode csv"),
             QStringLiteral(".once ") + folder.path, QStringLiteral("SELECT * FROM sales")}));
    }
}

} // namespace

BENCHMARK(BM_TxtKind_OpenGroupBy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Sqlite3Shell_ImportGroupBy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
// Manual time leaves out the Write at the start of each iteration, which UseRealTime would count.
BENCHMARK(BM_TxtKind_Update10k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Sqlite3Shell_Update10k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

BENCHMARK_MAIN();
