/*
 * Runs a service as a detached program and tracks it through its pid file, /proc and signals.
 * State queries, start and stop all rely on RunningPid, which looks afresh on each call, so
 * nothing is remembered between them. A successful launch alone does not make the state running:
 * the pid file must first name the new process.
 */
#include "platform/service/ProcessServiceController.h"

#include "core/support/Exception.h"

#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <signal.h>

namespace {

// The program file a process runs, without the mark of a replaced file.
QString ExecutableOf(pid_t Pid)
{
    QString target = QFileInfo(QStringLiteral("/proc/%1/exe").arg(Pid)).symLinkTarget();
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

} // namespace

ProcessServiceController::ProcessServiceController(QString Executable, QString PidFileName)
    : m_executable(std::move(Executable))
    , m_pidFile(std::move(PidFileName))
{
}

bool ProcessServiceController::Find()
{
    return QFileInfo(m_executable).isExecutable();
}

pid_t ProcessServiceController::RunningPid() const
{
    const pid_t pid = m_pidFile.Read();
    // Signal 0 delivers nothing and only tests whether the process exists; EPERM means that it
    // does but may not be signalled.
    if (pid <= 0 || (::kill(pid, 0) != 0 && errno != EPERM))
        return 0;
    // A process of another user may hide its program file: then its
    // name is all there is to compare.
    const QString running = ExecutableOf(pid);
    const QFileInfo wanted(m_executable);
    if (running.isEmpty()) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        if (!comm.open(QIODevice::ReadOnly))
            return 0;
        // Linux cuts comm to 15 characters, so the file name only has to begin with it.
        return wanted.fileName().startsWith(QString::fromLocal8Bit(comm.readAll().trimmed())) ? pid : 0;
    }
    // The link in /proc holds the resolved path, which differs from the absolute one when
    // m_executable leads through symbolic links.
    return running == wanted.canonicalFilePath() || running == wanted.absoluteFilePath() ? pid : 0;
}

TServiceState ProcessServiceController::State()
{
    return RunningPid() ? TServiceState::ssRunning : TServiceState::ssStopped;
}

bool ProcessServiceController::AcceptsStop()
{
    return RunningPid() != 0;
}

void ProcessServiceController::SendStart()
{
    if (RunningPid())
        return;
    const QFileInfo program(m_executable);
    if (!QProcess::startDetached(program.absoluteFilePath(), {}, program.absolutePath()))
        throw Exception(QStringLiteral("%1 could not be started.").arg(program.absoluteFilePath()));
}

void ProcessServiceController::SendStop()
{
    const pid_t pid = RunningPid();
    if (pid && ::kill(pid, SIGTERM) != 0)
        throw Exception(QString::fromLocal8Bit(std::strerror(errno)));
}
