#include "platform/process/CapturedProcess.h"

#include "platform/process/ProcessReaper.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto PollInterval = 100ms;

// The two ends of the output pipe, closed on every path.
class OutputPipe
{
public:
    OutputPipe()
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) == 0) {
            readEnd = ends[0];
            writeEnd = ends[1];
            fcntl(readEnd, F_SETFL, fcntl(readEnd, F_GETFL) | O_NONBLOCK);
        } else {
            error = errno;
        }
    }
    ~OutputPipe()
    {
        CloseWriteEnd();
        if (readEnd >= 0)
            close(readEnd);
    }
    OutputPipe(const OutputPipe &) = delete;
    OutputPipe &operator=(const OutputPipe &) = delete;

    void CloseWriteEnd()
    {
        if (writeEnd >= 0)
            close(writeEnd);
        writeEnd = -1;
    }

    int readEnd = -1;
    int writeEnd = -1;
    int error = 0;
};

// Waits up to one poll interval for output; with a negative fd (the pipe
// already closed) it only waits the interval.
void AwaitOutput(int fd)
{
    pollfd entry{fd, POLLIN, 0};
    while (poll(&entry, 1, int(PollInterval.count())) < 0 && errno == EINTR) {
    }
}

// Reads what is there, as much as still fits. False once the pipe is at
// its end (every writer gone) or broken.
bool ReadAvailable(int fd, QByteArray &output, qsizetype capacity)
{
    while (output.size() < capacity) {
        char chunk[65536];
        const size_t room = size_t(std::min<qsizetype>(capacity - output.size(), sizeof chunk));
        const ssize_t count = read(fd, chunk, room);
        if (count > 0) {
            output.append(chunk, count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        return count < 0 && errno == EAGAIN;
    }
    return true;
}

} // namespace

CapturedRun RunAndCapture(const ProcessSpawnRequest &request, std::chrono::milliseconds timeout,
                          qsizetype capacity)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    CapturedRun run;
    OutputPipe pipe;
    if (pipe.error != 0) {
        run.Error = pipe.error;
        return run;
    }
    ProcessSpawnRequest spawn = request;
    spawn.Streams = ProcessStreams::OutputTo;
    spawn.OutputFd = pipe.writeEnd;
    const SpawnedProcess process = SpawnProcess(spawn);
    pipe.CloseWriteEnd();
    if (!process.Started()) {
        run.Error = process.Error;
        return run;
    }
    run.Output.reserve(capacity);
    bool pipeOpen = true;
    for (;;) {
        if (pipeOpen)
            AwaitOutput(pipe.readEnd);
        const bool ended = ProcessEnded(process.Pid, run.Exit);
        // After the end the rest is drained; a child of the process that
        // still holds the pipe cannot keep the caller waiting.
        if (pipeOpen)
            pipeOpen = ReadAvailable(pipe.readEnd, run.Output, capacity);
        if (run.Output.size() >= capacity) {
            run.Result = CapturedRun::BufferFull;
            if (!ended)
                ProcessReaper::Adopt(process.Pid);
            return run;
        }
        if (ended) {
            run.Result = CapturedRun::Ended;
            return run;
        }
        if (!pipeOpen && Clock::now() <= deadline)
            AwaitOutput(-1);
        if (Clock::now() > deadline) {
            run.Result = CapturedRun::StillRunning;
            ProcessReaper::Adopt(process.Pid);
            return run;
        }
    }
}
