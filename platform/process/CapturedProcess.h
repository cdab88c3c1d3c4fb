#pragma once

#include "platform/process/ProcessSpawn.h"

#include <QByteArray>

#include <chrono>

// Runs a program and captures what it writes to its standard output and
// standard error (both on one pipe), waiting at most until a deadline.
struct CapturedRun
{
    enum Outcome {
        NotStarted,   // Error tells why
        Ended,        // Exit tells how
        StillRunning, // the deadline passed first; the process goes on
        BufferFull,   // it wrote the whole capacity; the process goes on
    };

    Outcome Result = NotStarted;
    int Error = 0;
    QByteArray Output;
    ProcessExit Exit;
};

// Polls every 100 ms against a monotonic deadline. A process that is still
// running at the end (deadline or full buffer) is left running and handed to
// the program's reaper; its pipe is closed, so it sees a broken pipe should
// it write more.
CapturedRun RunAndCapture(const ProcessSpawnRequest &request, std::chrono::milliseconds timeout,
                          qsizetype capacity);
