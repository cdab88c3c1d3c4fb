// Opening a 1,000,000-line CSV file and reading every field of every record
// with the text dataset, against the sqlite3 shell importing the same file
// into an in-memory table ('.import --csv'), timed as a whole process.

#include "platform/data/TqzTxtDataset.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int lineCount = 1000000;

struct CsvFile
{
    QTemporaryDir dir;
    QString path = dir.filePath("sales.csv");

    // Id, Item (every tenth quoted, holding a comma and a quote), Amount,
    // Day, Note: five fields, about 50 bytes a line.
    CsvFile()
    {
        std::mt19937 random(20261217);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        QByteArray text = "Id,Item,Amount,Day,Note\r\n";
        for (int i = 1; i <= lineCount; ++i) {
            const int n = int(random() % 100000);
            text += QByteArray::number(i) + ',';
            text += i % 10 == 0 ? "\"Item " + QByteArray::number(n) + ", \"\"large\"\"\","
                                : "Item " + QByteArray::number(n) + ',';
            text += QByteArray::number(n / 100.0, 'f', 2) + ',';
            text += QByteArray::number(1 + n % 28).rightJustified(2, '0') + ".0"
                    + QByteArray::number(1 + n % 9) + ".2024,";
            text += "note " + QByteArray::number(i % 7) + "\r\n";
            if (text.size() > (1 << 20)) {
                file.write(text);
                text.clear();
            }
        }
        file.write(text);
    }
};

const CsvFile &csvFile()
{
    static CsvFile file;
    return file;
}

void readAll(TqzTxtDataset &table, benchmark::State &state)
{
    table.Open();
    qint64 chars = 0;
    int records = 0;
    while (!table.Eof()) {
        for (int i = 0; i < table.FieldCount(); ++i)
            chars += table.Fields(i)->Value().toText().size();
        ++records;
        table.Next();
    }
    table.Close();
    if (records != lineCount)
        state.SkipWithError("wrong record count");
    benchmark::DoNotOptimize(chars);
}

// Fields from the header, every value a text (as the sqlite3 shell takes
// them).
void BM_TxtDataset_Texts(benchmark::State &state)
{
    const QString path = csvFile().path;
    for (auto _ : state) {
        TqzTxtDataset table;
        table.SetFileName(path);
        table.SetDelimiter(u',');
        table.SetCsvFormat(true);
        table.SetOptions(TqzTxtDataset::tfoHeader);
        readAll(table, state);
    }
}

// Typed fields: an integer, a float and a date converted per read.
void BM_TxtDataset_Typed(benchmark::State &state)
{
    const QString path = csvFile().path;
    for (auto _ : state) {
        TqzTxtDataset table;
        table.SetFileName(path);
        table.SetDelimiter(u',');
        table.SetCsvFormat(true);
        table.SetDecimalSeparator(u'.');
        table.SetOptions(TqzTxtDataset::tfoHeader);
        table.TxtFields().Add("Id", tdtInteger);
        table.TxtFields().Add("Item", tdtString, 40);
        table.TxtFields().Add("Amount", tdtFloat);
        table.TxtFields().Add("Day", tdtDate);
        table.TxtFields().Add("Note", tdtString, 20);
        readAll(table, state);
    }
}

void BM_Sqlite3Shell_Import(benchmark::State &state)
{
    const QString shell = QStandardPaths::findExecutable("sqlite3");
    if (shell.isEmpty()) {
        state.SkipWithError("sqlite3 is not installed");
        return;
    }
    const QString path = csvFile().path;
    for (auto _ : state) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(shell, {":memory:", ".import --csv " + path + " t",
                              "SELECT count(*) FROM t"});
        process.waitForFinished(-1);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (process.readAllStandardOutput().trimmed() != QByteArray::number(lineCount))
            state.SkipWithError("sqlite3 did not import every line");
    }
}

} // namespace

BENCHMARK(BM_TxtDataset_Texts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TxtDataset_Typed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Sqlite3Shell_Import)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

BENCHMARK_MAIN();
