// Opening a 20,000-row, 10-column .xlsx file (made by python3-openpyxl:
// numbers, texts, dates), writing 1,000 cells and saving it, against
// python3-openpyxl loading the same file, writing the same cells and saving
// it, timed as a whole process.

#include "platform/spreadsheet/SpreadsheetWorkbook.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Also handed to both python scripts as an argument, so the file and the rows written stay in step
// with it.
constexpr int rowCount = 20000;
// Should divide rowCount evenly, since rowOf and the peer script both use the integer quotient,
// here 20, as the row step.
constexpr int writeCount = 1000;

// The system interpreter comes first, because a python3 found earlier on the search path may lack
// openpyxl. With neither present the result is empty and starting the process fails.
QString python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStandardPaths::findExecutable("python3");
}

struct Book
{
    // Must stay declared before path, whose initializer uses it. The directory and everything
    // saved in it go away with this object.
    QTemporaryDir dir;
    QString path = dir.filePath("book.xlsx");

    Book()
    {
        QProcess process;
        process.start(python(), {"-c",
                                 "import sys, datetime, openpyxl\n"
                                 "b = openpyxl.Workbook()\n"
                                 "s = b.active\n"
                                 "d = datetime.date(2020, 1, 1)\n"
                                 "for r in range(int(sys.argv[2])):\n"
                                 "    s.append([r, r * 0.5, 'item %d' % (r % 1000), d + datetime.timedelta(r % 3000),\n"
                                 "              r % 7, 'text %d' % (r % 50), r * 3, -r, 'x', r / 3])\n"
                                 "b.save(sys.argv[1])\n",
                                 path, QString::number(rowCount)});
        // No time limit: writing 200,000 cells can take longer than the default wait.
        process.waitForFinished(-1);
        // A python that never started leaves no file, which the second test catches. Without the
        // input there is nothing to measure, so the whole program ends.
        if (process.exitCode() != 0 || !QFile::exists(path))
            std::abort();
    }
};

const Book &book()
{
    static Book file;
    return file;
}

// The cells written: every 20th row, the column turning with the row.
int rowOf(int i)
{
    // The last index, 999, gives row 19980, still inside the file, so existing cells are
    // overwritten and the sheet does not grow.
    return i * (rowCount / writeCount);
}

int columnOf(int i)
{
    // Index 13 gives column 3, and with rowOf the cell in row 260. Numbers, texts and dates are
    // all overwritten in turn.
    return i % 10;
}

void BM_Workbook_OpenWriteSave(benchmark::State &state)
{
    // Saved under another name, so every iteration loads the untouched original. Calling book()
    // here also creates the file before timing starts.
    const QString out = book().dir.filePath("ours.xlsx");
    for (auto _ : state) {
        SpreadsheetWorkbook workbook;
        workbook.LoadFromFile(book().path);
        // Column comes before row in SetCellText, and both count from 0; the openpyxl script adds
        // 1 to each to reach the same cells.
        for (int i = 0; i < writeCount; ++i)
            workbook.SetCellText(0, columnOf(i), rowOf(i), QStringLiteral("written %1").arg(i));
        workbook.SaveToFile(out);
        benchmark::DoNotOptimize(workbook.SaveCount());
    }
}

void BM_Openpyxl_OpenWriteSave(benchmark::State &state)
{
    const QString out = book().dir.filePath("peer.xlsx");
    for (auto _ : state) {
        QProcess process;
        QElapsedTimer timer;
        // Started before the process, so interpreter start and the import of openpyxl count
        // towards the peer's time.
        timer.start();
        process.start(python(), {"-c",
                                 "import sys, openpyxl\n"
                                 "b = openpyxl.load_workbook(sys.argv[1])\n"
                                 "s = b.worksheets[0]\n"
                                 "for i in range(int(sys.argv[3])):\n"
                                 "    s.cell(row=i * (int(sys.argv[4]) // int(sys.argv[3])) + 1, column=i % 10 + 1,\n"
                                 "           value='written %d' % i)\n"
                                 "b.save(sys.argv[2])\n",
                                 book().path, out, QString::number(writeCount), QString::number(rowCount)});
        process.waitForFinished(-1);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // The exit code means something only after a normal exit, so a crash is tested for first.
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            state.SkipWithError(process.readAllStandardError().constData());
    }
}

} // namespace

BENCHMARK(BM_Workbook_OpenWriteSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// Manual time makes the library use the value from SetIterationTime. Three fixed iterations keep
// these slow runs bounded.
BENCHMARK(BM_Openpyxl_OpenWriteSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

BENCHMARK_MAIN();
