#include "actions/TStopAction.h"

#include "core/script/ScriptExceptions.h"
#include "core/script/TJuxtornScript.h"

void TStopAction::Execute()
{
    TJuxtornScript *project = GetProject();
    const QString message = project->GetVarText(Message, nfaException);
    project->AddMessage(Prefix, this, message, mtActionError, false, false);
    throw EStopScriptException(message);
}

void TStopAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(Message);
}

const NameRules &TStopAction::GetNameRules() const
{
    static const NameRules rules{
        {"Message", NameRule::KeepForAction, NameRule::KeepForParameter, NameRule::ContainsNameDot},
    };
    return rules;
}
