/*
 * Expands the task name, goes through the running processes and sends SIGKILL to those that match
 * and that MayEnd lets through. The name rule for TaskName lets the base's rename and reference
 * methods handle that property.
 */
#include "actions/TKillTaskAction.h"

#include "actions/ProcessSnapshot.h"
#include "core/script/TJuxtornScript.h"

#include <csignal>
#include <unistd.h>

namespace {

bool MayEnd(pid_t pid)
{
    // Signal 0 delivers nothing; kill only reports whether the process exists and may be
    // signalled.
    return pid != 1 && pid != getpid() && kill(pid, 0) == 0;
}

} // namespace

void TKillTaskAction::Execute()
{
    KillProcessesByName(GetProject()->GetVarText(TaskName, nfaException));
}

void TKillTaskAction::KillProcessesByName(const QString &taskName)
{
    for (const RunningProcess &process : TakeProcessSnapshot()) {
        // The name is tested first, so only matching processes are probed.
        if (!MatchesTaskName(process, taskName) || !MayEnd(process.Pid))
            continue;
        LogExecuted(ActionTexts::KillTask.arg(process.Pid));
        kill(process.Pid, SIGKILL);
    }
}

void TKillTaskAction::Validate()
{
    TJuxContainerBase::Validate();
    if (TaskName.isEmpty())
        Errors.append(ActionTexts::DefineTaskName);
}

void TKillTaskAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxContainerBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(TaskName);
}

const NameRules &TKillTaskAction::GetNameRules() const
{
    static const NameRules rules{
        {"TaskName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
