/*
 * Walks the numbered folders of /proc and collects for each process the three names a task name is
 * compared with. The read helpers answer an empty text for a file that cannot be opened, and
 * SameName refuses empty names, so an unreadable name gives no match.
 */
#include "actions/ProcessSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString ReadFirstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readLine()).trimmed();
}

QString ReadArgv0(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray commandLine = file.readAll();
    // Null bytes separate the arguments: "/usr/bin/foo\0-v\0" gives "/usr/bin/foo". An empty
    // command line, as kernel threads have, gives an empty text.
    return QString::fromLocal8Bit(commandLine.left(commandLine.indexOf('\0')));
}

bool SameName(const QString &name, const QString &taskName)
{
    return !name.isEmpty() && name.compare(taskName, Qt::CaseInsensitive) == 0;
}

} // namespace

QList<RunningProcess> TakeProcessSnapshot()
{
    QList<RunningProcess> processes;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isNumber = false;
        const pid_t pid = pid_t(entry.toInt(&isNumber));
        // /proc also holds folders such as "sys"; only those named by a number are processes.
        if (!isNumber)
            continue;
        const QString folder = QStringLiteral("/proc/") + entry;
        RunningProcess process;
        process.Pid = pid;
        process.Comm = ReadFirstLine(folder + QStringLiteral("/comm"));
        if (process.Comm.isEmpty())
            continue; // ended meanwhile
        process.ExecutableBaseName = QFileInfo(QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget()).fileName();
        process.Argv0 = ReadArgv0(folder + QStringLiteral("/cmdline"));
        processes.append(process);
    }
    return processes;
}

bool MatchesTaskName(const RunningProcess &process, const QString &taskName)
{
    QStringList names{taskName};
    // "Notepad.exe" is tried in full and then as "Notepad", the last four characters being the
    // ending.
    if (taskName.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        names.append(taskName.chopped(4));
    for (const QString &name : std::as_const(names)) {
        if (SameName(process.ExecutableBaseName, name) || SameName(process.Comm, name)
            || SameName(process.Argv0, name))
            return true;
    }
    return false;
}
