/*
 * Runs a command line either detached or waited for, depending on Wait. Execute expands Command as
 * a whole for the log only; the process gets the list that ExpandedArguments builds. RunAndWait
 * turns a failed start and a non-zero exit code into exceptions.
 */
#include "actions/TCmdAction.h"

#include "actions/CommandLineProcess.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

#include <QProcess>

void TCmdAction::Execute()
{
    LogExecuted(ActionTexts::ExecuteCommand.arg(GetProject()->GetVarText(Command, nfaException)));
    const QStringList commandLine = ExpandedArguments();
    if (!Wait) {
        // A program that cannot start is not reported here.
        ExecuteDetached(commandLine, {}, false);
        return;
    }
    RunAndWait(commandLine);
}

QStringList TCmdAction::ExpandedArguments() const
{
    // The split must come before the expansion. For a program followed by one template whose value
    // is my file.txt, the list has two entries; expanding first would give three.
    QStringList arguments = QProcess::splitCommand(Command);
    for (QString &argument : arguments)
        argument = GetProject()->GetVarText(argument, nfaException);
    return arguments;
}

void TCmdAction::RunAndWait(const QStringList &commandLine)
{
    QStringList output;
    quint32 exitCode = 0;
    QString startError;
    if (!ExecuteAndCapture(commandLine, output, {}, WaitSeconds, exitCode, startError))
        throw Exception(ActionTexts::CannotExecute.arg(commandLine.value(0), startError));
    // The output is logged before the exit code is tested, so a failing command still leaves its
    // messages in the log.
    LogExecuted(output.join(QStringLiteral("\r\n")));
    if (exitCode != 0)
        throw Exception(ActionTexts::CommandError.arg(exitCode));
}

void TCmdAction::Validate()
{
    TJuxActionBase::Validate();
    if (Command.isEmpty())
        Errors.append(ActionTexts::DefineCommand);
}

void TCmdAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(Command);
}

const NameRules &TCmdAction::GetNameRules() const
{
    static const NameRules rules{
        {"Command", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
