/*
 * Starts a child through posix_spawnp and collects its end through waitpid. SpawnProcess converts
 * the request to local 8-bit strings, fills in the attributes and then the file actions, and
 * returns either a pid or an error number. The pid then goes to WaitForProcess or ProcessEnded,
 * which both decode the status through ExitOf.
 */
#include "platform/process/ProcessSpawn.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char **environ;

namespace {

// The spawn attributes and file actions, freed on every path.
class SpawnSetup
{
public:
    SpawnSetup()
    {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    // A copy would destroy the same attributes and actions twice.
    SpawnSetup(const SpawnSetup &) = delete;
    SpawnSetup &operator=(const SpawnSetup &) = delete;

    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
};

void SetAttributes(SpawnSetup &setup, ProcessStreams streams)
{
    // Ignored signals (SIGPIPE in a server) would pass on to the child;
    // blocked ones likewise.
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&setup.attributes, &all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    // The signal set and the mask stored above take effect only because these flags name them.
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (streams == ProcessStreams::Detached)
        flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&setup.attributes, flags);
}

void SetFileActions(SpawnSetup &setup, const ProcessSpawnRequest &request, const QByteArray &workDir)
{
    posix_spawn_file_actions_t *actions = &setup.actions;
    posix_spawn_file_actions_addopen(actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (request.Streams == ProcessStreams::OutputTo) {
        posix_spawn_file_actions_adddup2(actions, request.OutputFd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(actions, request.OutputFd, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(actions, STDOUT_FILENO, STDERR_FILENO);
    }
    // The child runs the actions in the order they were added, so this must follow the dup2
    // actions: an OutputFd above 2 would otherwise be closed before it is copied.
    posix_spawn_file_actions_addclosefrom_np(actions, STDERR_FILENO + 1);
    if (!workDir.isEmpty())
        posix_spawn_file_actions_addchdir_np(actions, workDir.constData());
}

ProcessExit ExitOf(int status)
{
    if (WIFSIGNALED(status))
        return {true, WTERMSIG(status)};
    return {false, WEXITSTATUS(status)};
}

} // namespace

SpawnedProcess SpawnProcess(const ProcessSpawnRequest &request)
{
    const QByteArray program = request.Program.toLocal8Bit();
    if (program.isEmpty())
        return {-1, ENOENT};
    std::vector<QByteArray> arguments{program};
    for (const QString &argument : request.Arguments)
        arguments.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    // argv points into the buffers of arguments, so that vector must be complete before this loop
    // and outlive the spawn call.
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    SpawnSetup setup;
    SetAttributes(setup, request.Streams);
    SetFileActions(setup, request, request.WorkDir.toLocal8Bit());
    pid_t pid = -1;
    // The error number is the return value; errno is not the place to look.
    const int error = posix_spawnp(&pid, program.constData(), &setup.actions, &setup.attributes,
                                   argv.data(), environ);
    if (error != 0)
        return {-1, error};
    return {pid, 0};
}

ProcessExit WaitForProcess(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // Another error, such as ECHILD for a pid already collected, ends the wait with Signalled
        // and code 0, a number no real signal has.
        if (errno != EINTR)
            return {true, 0};
    }
    return ExitOf(status);
}

bool ProcessEnded(pid_t pid, ProcessExit &exit)
{
    int status = 0;
    pid_t answer;
    do {
        answer = waitpid(pid, &status, WNOHANG);
    } while (answer < 0 && errno == EINTR);
    if (answer == 0)
        return false;
    // An error (no such child) counts as ended: nothing is left to collect.
    exit = answer > 0 ? ExitOf(status) : ProcessExit{true, 0};
    return true;
}
