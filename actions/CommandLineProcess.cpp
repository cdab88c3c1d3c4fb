/*
 * Runs a program either with its output captured under a time limit or detached from the caller.
 * Both ways build their start request with RequestFor and translate the exit with ExitCodeOf, so
 * the same end gives the same code. A failed start is told by the return value; only a full
 * capture raises.
 */
#include "actions/CommandLineProcess.h"

#include "actions/ActionHelpers.h"
#include "actions/ActionTexts.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "platform/process/CapturedProcess.h"
#include "platform/process/ProcessReaper.h"

#include <climits>
#include <system_error>

namespace {

using namespace std::chrono_literals;

constexpr qsizetype CaptureCapacity = 1024 * 1024;

ProcessSpawnRequest RequestFor(const QStringList &CommandLine, const QString &WorkDir)
{
    ProcessSpawnRequest request;
    // On an empty command line value(0) gives an empty program name and mid(1) no arguments, where
    // indexing would be out of range.
    request.Program = CommandLine.value(0);
    request.Arguments = CommandLine.mid(1);
    request.WorkDir = WorkDir;
    return request;
}

quint32 ExitCodeOf(const ProcessExit &exit)
{
    // A process ended by signal 9 gives 137; one that exits with 3 gives 3.
    return exit.Signalled ? quint32(128 + exit.Code) : quint32(exit.Code);
}

} // namespace

bool ExecuteAndCapture(const QStringList &CommandLine, QStringList &Output, const QString &WorkDir,
                       int TimeoutSeconds, quint32 &ExitCode, QString &StartError)
{
    const CapturedRun run = RunAndCapture(RequestFor(CommandLine, WorkDir),
                                          std::chrono::seconds(TimeoutSeconds), CaptureCapacity);
    switch (run.Result) {
    case CapturedRun::NotStarted:
        StartError = QString::fromStdString(std::generic_category().message(run.Error));
        return false;
    case CapturedRun::BufferFull:
        throw Exception(ActionTexts::CaptureBufferFull);
    // Running out of time counts as a successful call: the output captured so far is returned
    // together with the code 259.
    case CapturedRun::StillRunning:
        ExitCode = StillActiveExitCode;
        break;
    case CapturedRun::Ended:
        ExitCode = ExitCodeOf(run.Exit);
        break;
    }
    Output = splitTextLines(CodePage::decode(run.Output));
    return true;
}

int ExecuteDetached(const QStringList &CommandLine, const QString &WorkDir, bool Wait)
{
    const SpawnedProcess process = SpawnProcess(RequestFor(CommandLine, WorkDir));
    if (!process.Started())
        return INT_MAX;
    if (!Wait) {
        // Nobody here waits for this child, so its process id is handed on; a child that is never
        // waited for stays a zombie after it ends.
        ProcessReaper::Adopt(process.Pid);
        return 0;
    }
    return int(ExitCodeOf(WaitForProcess(process.Pid)));
}
