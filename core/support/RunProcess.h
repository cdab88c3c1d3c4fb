#pragma once

#include <QString>

// Starts program Prog with the arguments in Params. No shell is involved:
// Params is split into arguments first (blanks separate, double quotes group),
// so values inside it can never become commands. The program runs in a
// session of its own with its standard streams on /dev/null, as a program
// with a console of its own would. Show has no meaning for Linux processes
// and is accepted for callers' sake. With Wait the call
// returns the program's exit code (-1 when it crashed); otherwise 0 once the
// program has started (the program-wide reaper collects it when it ends).
// -1 when it cannot be started at all.
int RunProcess(const QString &Prog, bool Wait, const QString &Params, bool Show);
