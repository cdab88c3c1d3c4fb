// Opening a 100,000-row, 10-column .xlsx file (made by python3-openpyxl:
// numbers, shared texts, dates) and reading every cell, against
// python3-openpyxl in read-only mode iterating every cell and gnumeric's
// ssconvert converting the same file to CSV, each timed as a whole
// process; and the Excel files kind opening it into its in-memory tables.

#include "connections/TConnectionMDBXLS.h"
#include "platform/spreadsheet/SpreadsheetReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds one large workbook on first use and has four benchmarks read that same file. Two read it
// inside this process, through ReadWorkbook and TConnectionMDBXLS; the other two go through
// timeProcess, which starts a program for each iteration and hands its wall time to the benchmark
// library. All four call book() before their timed part, so making the file stays out of the
// figures.
constexpr int rowCount = 100000;
constexpr int columnCount = 10;

QString python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStandardPaths::findExecutable("python3");
}

// The workbook in a temporary folder that goes away with the object. dir must stay declared before
// path, because members are initialised in that order and path is built from dir.
struct Book
{
    QTemporaryDir dir;
    QString path = dir.filePath("big.xlsx");

    Book()
    {
        QProcess process;
        // The header row comes on top of the rowCount data rows. Row r = 4, for example, holds 4,
        // 2.0, 'item 4', 2020-01-05, 4, 'text 4', 12, -4, 'x' and 1.333...
        process.start(python(), {"-c",
                                 "import sys, datetime, openpyxl\n"
                                 "b = openpyxl.Workbook(write_only=True)\n"
                                 "s = b.create_sheet('Big')\n"
                                 "s.append(['c%d' % i for i in range(10)])\n"
                                 "d = datetime.date(2020, 1, 1)\n"
                                 "for r in range(int(sys.argv[2])):\n"
                                 "    s.append([r, r * 0.5, 'item %d' % (r % 1000), d + datetime.timedelta(r % 3000),\n"
                                 "              r % 7, 'text %d' % (r % 50), r * 3, -r, 'x', r / 3])\n"
                                 "b.save(sys.argv[1])\n",
                                 path, QString::number(rowCount)});
        process.waitForFinished(-1);
        if (process.exitCode() != 0 || !QFile::exists(path))
            std::abort();
    }
};

const Book &book()
{
    static Book file;
    return file;
}

void BM_ReadWorkbook(benchmark::State &state)
{
    const QString path = book().path;
    for (auto _ : state) {
        // The workbook lives for one iteration, so freeing it is part of the measured time.
        const Workbook workbook = ReadWorkbook(path);
        // One sheet, with 100,000 data rows and the header: 100,001 rows.
        if (workbook.size() != 1 || workbook.at(0).Rows.size() != rowCount + 1)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(workbook.at(0).Rows.constLast().size());
    }
}

void BM_MDBXLS_Open(benchmark::State &state)
{
    const QString path = book().path;
    for (auto _ : state) {
        TConnectionMDBXLS connection;
        connection.SetFileName(path);
        connection.Open();
        benchmark::DoNotOptimize(connection.GetActive());
        connection.Close();
    }
}

// Works only for benchmarks registered with UseManualTime, as the time comes from
// SetIterationTime. The arguments are ready before the call, so preparing them is not timed.
void timeProcess(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    for (auto _ : state) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        // -1 waits without limit; the default would give up after 30 seconds.
        process.waitForFinished(-1);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            state.SkipWithError(process.readAllStandardError().constData());
    }
}

void BM_Openpyxl_ReadOnly(benchmark::State &state)
{
    // The script counts the cells itself: (100,000 + 1) * 10 = 1,000,010. A failed assert ends
    // Python with a non-zero exit code, which timeProcess reports with the traceback.
    timeProcess(state, python(),
                {"-c",
                 "import sys, openpyxl\n"
                 "b = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
                 "n = sum(1 for row in b.active.iter_rows(values_only=True) for v in row)\n"
                 "assert n == (int(sys.argv[2]) + 1) * 10, n\n",
                 book().path, QString::number(rowCount)});
}

void BM_Ssconvert_Csv(benchmark::State &state)
{
    const QString ssconvert = QStandardPaths::findExecutable("ssconvert");
    if (ssconvert.isEmpty()) {
        state.SkipWithError("ssconvert (gnumeric) is not installed");
        return;
    }
    const QString csv = book().dir.filePath("big.csv");
    timeProcess(state, ssconvert, {"--export-type=Gnumeric_stf:stf_csv", book().path, csv});
}

} // namespace

BENCHMARK(BM_ReadWorkbook)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_MDBXLS_Open)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Openpyxl_ReadOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Ssconvert_Csv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

BENCHMARK_MAIN();
