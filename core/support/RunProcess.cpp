/*
 * Starts a program detached from the caller's streams and either waits for its exit code or leaves
 * it running.
 */
#include "core/support/RunProcess.h"

#include "platform/process/ProcessReaper.h"
#include "platform/process/ProcessSpawn.h"

#include <QProcess>

int RunProcess(const QString &Prog, bool Wait, const QString &Params, bool Show)
{
    Q_UNUSED(Show);
    ProcessSpawnRequest request;
    request.Program = Prog;
    request.Arguments = QProcess::splitCommand(Params);
    request.Streams = ProcessStreams::Detached;
    const SpawnedProcess process = SpawnProcess(request);
    // -1 stands for a failed start and, below, for an end by signal.
    if (!process.Started())
        return -1;
    if (!Wait) {
        // An ended child stays a zombie until someone waits for it, so its pid is handed over. The
        // 0 says only that it started.
        ProcessReaper::Adopt(process.Pid);
        return 0;
    }
    const ProcessExit exit = WaitForProcess(process.Pid);
    return exit.Signalled ? -1 : exit.Code;
}
