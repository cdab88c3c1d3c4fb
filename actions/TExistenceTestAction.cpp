/*
 * Expands the entry's template, asks the subclass whether that path exists, and runs the children
 * when the outcome fits, keeping the outcome for a following Else.
 */
#include "actions/TExistenceTestAction.h"

#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

void TExistenceTestAction::Execute()
{
    // A test that fails before it knows the answer lets a following Else
    // run, as a missing entry would.
    FCondition = false;
    TJuxtornScript *project = GetProject();
    const QString path = StoredPath(project->GetVarText(NameTemplate(), nfaException));
    const bool exists = Exists(path);
    // True when the two flags differ: an existing entry with LogicalNot set gives true != true, so
    // false, and the children are skipped.
    FCondition = exists != LogicalNot;
    LogExecuted((exists ? ExistsText() : MissingText()).arg(path));
    if (FCondition) {
        TJuxContainerBase::Execute();
        return;
    }
    if (!NotFoundMessage.isEmpty())
        throw Exception(project->GetVarText(NotFoundMessage, nfaException));
}

void TExistenceTestAction::Validate()
{
    TJuxContainerBase::Validate();
    if (NameTemplate().isEmpty())
        Errors.append(DefineNameText());
}

void TExistenceTestAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxContainerBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(NameTemplate());
}
