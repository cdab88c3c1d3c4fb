// Linked into every program of the ThreadSanitizer build (BRIMVALE_TSAN).
//
// QProcess starts a program with clone(CLONE_VM | CLONE_VFORK): the child
// runs in the parent's memory, with the parent's thread-local data, until it
// calls execve. The sanitizer does not see that clone, so the child's calls
// (sigaction, dup3, close) run through the sanitizer's hooks as if they were
// the parent's own thread and leave the parent's bookkeeping wrong: mutexes
// the thread takes afterwards stop ordering its accesses (reports of races
// in our code that do not exist), and the parent can be left marked as a
// forked child, so its next thread start ends it ("starting new threads
// after multi-threaded fork is not supported").
//
// This clone turns exactly that request into a fork(), which the sanitizer
// follows: the child gets a copy of the memory and runs the same function
// there. The parent no longer waits for the child's execve, which QProcess
// does not rely on (it learns of a failed start through a pipe). Every other
// clone goes to the C library unchanged.

#include <dlfcn.h>
#include <errno.h>
#include <sched.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef CLONE_PIDFD
#define CLONE_PIDFD 0x00001000
#endif

namespace {

using CloneFunction = int (*)(int (*)(void *), void *, int, void *, ...);

CloneFunction libraryClone()
{
    static const auto next = reinterpret_cast<CloneFunction>(dlsym(RTLD_NEXT, "clone"));
    return next;
}

bool isProcessStartBeforeExec(int flags)
{
    const int allowed = CLONE_VM | CLONE_VFORK | CLONE_PIDFD;
    return (flags & CLONE_VM) && (flags & CLONE_VFORK) && (flags & CSIGNAL) == SIGCHLD
           && (flags & ~CSIGNAL & ~allowed) == 0;
}

int forkAndRun(int (*function)(void *), void *argument, int flags, pid_t *pidFd)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(function(argument));
    if (child > 0 && (flags & CLONE_PIDFD)) {
        // A child that has already ended stays a zombie until it is waited
        // for, so its process id cannot have been reused here.
        const long fd = syscall(SYS_pidfd_open, child, 0);
        if (fd < 0) {
            // The caller learns of no child: none may be left running.
            const int error = errno;
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            errno = error;
            return -1;
        }
        *pidFd = pid_t(fd);
    }
    return child;
}

} // namespace

extern "C" int clone(int (*function)(void *), void *stack, int flags, void *argument, ...)
{
    va_list rest;
    va_start(rest, argument);
    auto *parentTid = va_arg(rest, pid_t *);
    void *tls = va_arg(rest, void *);
    auto *childTid = va_arg(rest, pid_t *);
    va_end(rest);
    if (isProcessStartBeforeExec(flags))
        return forkAndRun(function, argument, flags, parentTid);
    return libraryClone()(function, stack, flags, argument, parentTid, tls, childTid);
}
