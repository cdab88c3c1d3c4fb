/*
 * Copies one file between two paths that are expanded from templates and passed through
 * StoredPath. Execute logs either the copy or an action error. Validate catches properties left
 * empty, and CheckForErrors has the project check the templates in them.
 */
#include "actions/TCopyFileAction.h"

#include "core/files/FileCopy.h"
#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"

void TCopyFileAction::Execute()
{
    TJuxtornScript *project = GetProject();
    const QString source = StoredPath(project->GetVarText(Source, nfaException));
    const QString destination = StoredPath(project->GetVarText(Destination, nfaException));
    // An answer of 0 means the file was copied. Any other answer is added as a message rather than
    // thrown, which is why the script goes on.
    if (CopyFileError(source, destination, Overwrite) == 0)
        LogExecuted(ActionTexts::CopiedFromTo.arg(source, destination));
    else
        project->AddMessage(Prefix, this, ActionTexts::NotCopiedTo.arg(source, destination), mtActionError,
                            false, false);
}

void TCopyFileAction::Validate()
{
    TJuxActionBase::Validate();
    // The two properties are tested independently, so one check can report both.
    if (Source.isEmpty())
        Errors.append(ActionTexts::DefineSource);
    if (Destination.isEmpty())
        Errors.append(ActionTexts::DefineDestination);
}

void TCopyFileAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    TJuxtornScript *project = GetProject();
    project->ValidateVarText(Source);
    project->ValidateVarText(Destination);
}

const NameRules &TCopyFileAction::GetNameRules() const
{
    static const NameRules rules{
        {"Source", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Destination", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
