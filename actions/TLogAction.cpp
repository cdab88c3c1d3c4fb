/*
 * Expands Value and either stores it as the run's note or adds it to the run log as a message.
 */
#include "actions/TLogAction.h"

#include "core/script/TJuxtornScript.h"

TLogAction::TLogAction(QObject *owner)
    : TJuxActionBase(owner)
{
    SetIgnoreFailure(true);
}

void TLogAction::Execute()
{
    TJuxtornScript *project = GetProject();
    const QString text = project->GetVarText(Value, nfaException);
    if (IsNote) {
        project->Note = text;
        // A note is not added to the log as well.
        return;
    }
    // Both flags are true here, where the base's LogExecuted passes false.
    project->AddMessage(Prefix, this, text, mtActionExecuted, true, true);
}

void TLogAction::Validate()
{
    TJuxActionBase::Validate();
    if (Value.isEmpty())
        Errors.append(ActionTexts::DefineWhatToLog);
}

void TLogAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(Value);
}

const NameRules &TLogAction::GetNameRules() const
{
    // Built on the first call and shared by all instances.
    static const NameRules rules{
        {"Value", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
