#pragma once

#include <QString>

class ScriptLibrary;
class TCompletionList;

// The global functions of report scripts: number and time conversion,
// message boxes through the program's notifier (in the server: its error
// log and the answers that change nothing), file names, keys in square
// brackets, running a program, and the progress window.
namespace ReportScriptFunctions {

// Declares the functions and the class TDelamDialog to the compiler (none
// in completion mode), and binds them.
void Declare(ScriptLibrary *Compiler, TCompletionList *List);
void Bind(ScriptLibrary &Exec);

// The folder part of a file name with its separator ("/", a stored "\" or
// a drive's ":"); the name part after it.
QString ExtractFilePath(const QString &FileName);
QString ExtractFileName(const QString &FileName);
// Runs Prog with Params (split into arguments, no shell), hidden, and waits
// for its end; answers the exit code. A program that cannot be started
// raises "Cannot run <Prog>".
int Cmd(const QString &Prog, const QString &Params);

} // namespace ReportScriptFunctions
