#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// Where a spawned process's standard streams go.
enum class ProcessStreams {
    // Input, output and errors on /dev/null, in a session of its own: the
    // process no longer belongs to the program's terminal or process group.
    Detached,
    // Input on /dev/null, output and errors both on the given descriptor.
    OutputTo,
};

struct ProcessSpawnRequest
{
    // A name without "/" is looked up in PATH.
    QString Program;
    // The arguments after the program's name, each passed as it is.
    QStringList Arguments;
    // Empty: the program's current folder.
    QString WorkDir;
    ProcessStreams Streams = ProcessStreams::Detached;
    // The write end for ProcessStreams::OutputTo.
    int OutputFd = -1;
};

struct SpawnedProcess
{
    pid_t Pid = -1;
    // errno of a failed start (the program missing, not executable, the
    // folder missing ...).
    int Error = 0;

    bool Started() const { return Pid > 0; }
};

// How a process ended.
struct ProcessExit
{
    bool Signalled = false;
    // The exit status, or the signal's number when Signalled.
    int Code = 0;
};

// Starts the program without a shell. The child gets the program's
// environment, default signal handling, an empty signal mask and no
// descriptor of the program other than its three standard streams.
SpawnedProcess SpawnProcess(const ProcessSpawnRequest &request);

// Waits without limit for the process to end and collects it.
ProcessExit WaitForProcess(pid_t pid);

// Collects the process when it has ended; false while it still runs.
bool ProcessEnded(pid_t pid, ProcessExit &exit);
