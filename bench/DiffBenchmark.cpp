// Comparing two 100,000-line execution logs with 1% of the lines changed:
// the console's line difference engine (reading both files, hashing every
// line, the shortest edit script) against GNU diff --minimal on the same
// files, timed as a whole process.

#include "console/HashLine.h"
#include "console/TDiff.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Times three ways of comparing one generated pair of files, which logFiles() builds once for all
// the benchmarks. Two of them reduce each line to a 32-bit hash and hand both hash arrays to
// TDiff, one with reading and hashing inside the timed loop and one with them done beforehand. The
// third starts the external tool and reports a time it measures itself. A file that cannot be
// written or read aborts the process, while a failed comparison is reported through the benchmark
// state.
constexpr int lineCount = 100000;
constexpr int changedLines = lineCount / 100;

// dir has to be declared before the two paths, because their initialisers call it and members are
// initialised in declaration order.
struct LogFiles
{
    QTemporaryDir dir;
    QString oldPath = dir.filePath("old.log");
    QString newPath = dir.filePath("new.log");

    LogFiles()
    {
        std::mt19937 random(20261218);
        QByteArrayList lines;
        lines.reserve(lineCount);
        for (int i = 0; i < lineCount; ++i) {
            lines << "2026-12-18 04:" + QByteArray::number(i / 6000 % 60).rightJustified(2, '0') + ':'
                         + QByteArray::number(i / 100 % 60).rightJustified(2, '0') + " [Info]    Action "
                         + QByteArray::number(random() % 500) + ": step " + QByteArray::number(random() % 40)
                         + " done";
        }
        write(oldPath, lines);
        // The old file is already on disk, so the lines can be changed in place. An index may be
        // drawn twice, which makes 1,000 the upper limit of changed lines, not an exact count.
        for (int i = 0; i < changedLines; ++i)
            lines[int(random() % lineCount)] = "2026-12-18 05:00:00 [Error]   Action "
                                               + QByteArray::number(random() % 500) + ": failed";
        write(newPath, lines);
    }

    static void write(const QString &path, const QByteArrayList &lines)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(lines.join('\n') + '\n') < 0)
            std::abort();
    }
};

const LogFiles &logFiles()
{
    static LogFiles files;
    return files;
}

std::vector<qint32> hashedLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    std::vector<qint32> hashes;
    hashes.reserve(lineCount);
    const QString text = QString::fromUtf8(file.readAll());
    // Skipping empty parts drops the piece after the final newline. The views point into text,
    // which must therefore live as long as the loop.
    for (const QStringView line : QStringTokenizer(text, u'\n', Qt::SkipEmptyParts))
        hashes.push_back(HashLine(line.toString(), false, false));
    return hashes;
}

void BM_TDiff_Logs(benchmark::State &state)
{
    const LogFiles &files = logFiles();
    for (auto _ : state) {
        const std::vector<qint32> first = hashedLines(files.oldPath);
        const std::vector<qint32> second = hashedLines(files.newPath);
        TDiff diff;
        if (!diff.Execute(first.data(), second.data(), qint32(first.size()), qint32(second.size())))
            state.SkipWithError("the comparison failed");
        state.counters["changed"] = diff.DiffStats().modifies + diff.DiffStats().adds + diff.DiffStats().deletes;
    }
}

// The comparison alone, on lines hashed beforehand.
void BM_TDiff_EngineOnly(benchmark::State &state)
{
    const LogFiles &files = logFiles();
    const std::vector<qint32> first = hashedLines(files.oldPath);
    const std::vector<qint32> second = hashedLines(files.newPath);
    for (auto _ : state) {
        TDiff diff;
        if (!diff.Execute(first.data(), second.data(), qint32(first.size()), qint32(second.size())))
            state.SkipWithError("the comparison failed");
        benchmark::DoNotOptimize(diff.Count());
    }
}

void BM_GnuDiff_Minimal(benchmark::State &state)
{
    const QString tool = QStandardPaths::findExecutable("diff");
    if (tool.isEmpty()) {
        state.SkipWithError("diff is not installed");
        return;
    }
    const LogFiles &files = logFiles();
    for (auto _ : state) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(tool, {"--minimal", files.oldPath, files.newPath});
        process.waitForFinished(-1);
        const QByteArray output = process.readAllStandardOutput();
        // UseManualTime() takes its figure from here, in seconds: 250,000,000 ns becomes 0.25.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // diff exits with 1 when the files differ, 0 when they are equal and 2 on trouble.
        if (process.exitCode() != 1)
            state.SkipWithError("diff found no difference");
        // Counts the old file's lines in the output. The first output line is a change header, so
        // each "< " line follows a newline.
        state.counters["changed"] = double(output.count("\n< "));
    }
}

} // namespace

BENCHMARK(BM_TDiff_Logs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_TDiff_EngineOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_GnuDiff_Minimal)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

BENCHMARK_MAIN();
