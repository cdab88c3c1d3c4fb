#pragma once

#include <QString>
#include <QStringList>

// The two ways the command line action starts a program. A command line is
// the program followed by its arguments, already split (the program never
// passes through a shell). Exit codes follow the conventions scripts know:
// a process ended by a signal gives 128 + its number, one still running
// gives 259.

inline constexpr quint32 StillActiveExitCode = 259;

// Runs the command line and captures its output and errors (one stream,
// read in the code page rules of files) into Output, one entry per line.
// Waits at most TimeoutSeconds; a process still running then, or one that
// fills the 1 MiB capture, goes on running. Answers false when the program
// could not start; StartError then holds the system's reason and Output and
// ExitCode are left as they were. Raises "DSiExecuteAndCapture: Buffer
// full!" when the capture is full.
bool ExecuteAndCapture(const QStringList &CommandLine, QStringList &Output, const QString &WorkDir,
                       int TimeoutSeconds, quint32 &ExitCode, QString &StartError);

// Starts the command line in a session of its own with no streams. With
// Wait it waits without limit and answers the exit code; without it answers
// 0 at once. A program that cannot start gives the largest 32-bit integer.
int ExecuteDetached(const QStringList &CommandLine, const QString &WorkDir, bool Wait);
