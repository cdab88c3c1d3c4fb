/*
 * Carries out the shared part of ending a run and leaves only the choice of exception to the
 * derived class.
 */
#include "actions/TEndRunActionBase.h"

#include "core/script/TJuxtornScript.h"

void TEndRunActionBase::Execute()
{
    TJuxtornScript *project = GetProject();
    const QString message = project->GetVarText(Message, nfaException);
    // Logged before EndRun, which does not return; a line placed after that call would not be
    // reached.
    project->AddMessage(Prefix, this, message, mtActionError, false, false);
    EndRun(message);
}

void TEndRunActionBase::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(Message);
}

const NameRules &TEndRunActionBase::GetNameRules() const
{
    static const NameRules rules{
        {"Message", NameRule::KeepForAction, NameRule::KeepForParameter, NameRule::ContainsNameDot},
    };
    return rules;
}
