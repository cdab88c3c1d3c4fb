#include "actions/TAbortAction.h"

#include "core/script/ScriptExceptions.h"
#include "core/script/TJuxtornScript.h"

void TAbortAction::Execute()
{
    TJuxtornScript *project = GetProject();
    const QString message = project->GetVarText(Message, nfaException);
    project->AddMessage(Prefix, this, message, mtActionError, false, false);
    throw EAbortException(message);
}

void TAbortAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(Message);
}

const NameRules &TAbortAction::GetNameRules() const
{
    static const NameRules rules{
        {"Message", NameRule::KeepForAction, NameRule::KeepForParameter, NameRule::ContainsNameDot},
    };
    return rules;
}
