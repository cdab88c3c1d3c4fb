#pragma once

#include <QList>
#include <QString>

#include <sys/types.h>

// One running process of the machine as /proc shows it: the names a task
// name may match.
struct RunningProcess
{
    pid_t Pid = 0;
    QString ExecutableBaseName; // of the /proc/<pid>/exe link; empty when it cannot be read
    QString Comm; // the kernel's short command name
    QString Argv0; // the first word of its command line
};

// The processes running now; those that end while being read are left out.
QList<RunningProcess> TakeProcessSnapshot();

// True when one of the process's names equals the task name without regard
// to case; a task name ending in ".exe" also matches without that ending,
// so names written for the other platform still find their program.
bool MatchesTaskName(const RunningProcess &process, const QString &taskName);
