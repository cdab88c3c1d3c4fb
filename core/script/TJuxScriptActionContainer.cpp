/*
 * Runs child actions in order and passes preparation, clean-up and error checks on to them, so
 * that nested containers carry each call further down the tree.
 */
#include "core/script/TJuxScriptActionContainer.h"

#include "core/script/TCheckErrorsObject.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

TJuxScriptActionContainer::TJuxScriptActionContainer(QObject *owner)
    : TJuxScriptAction(owner)
{
}

bool TJuxScriptActionContainer::CanHaveChildren() const
{
    return true;
}

void TJuxScriptActionContainer::Execute()
{
    ExecuteChildren();
    // Reached only when no exception left the children's run; otherwise no child is told.
    for (TJuxScriptAction *child : Actions())
        child->ParentFinished();
}

void TJuxScriptActionContainer::ExecuteChildren()
{
    TJuxtornScript *project = GetProject();
    const int count = ActionsCount();
    for (int i = 0; i < count; ++i)
        project->RunHonouringExit(GetAction(i));
}

void TJuxScriptActionContainer::InitPrefix()
{
    TJuxScriptAction::InitPrefix();
    for (TJuxScriptAction *child : Actions())
        child->InitPrefix();
}

void TJuxScriptActionContainer::PrepareForRun()
{
    TJuxScriptAction::PrepareForRun();
    for (TJuxScriptAction *child : Actions()) {
        // Set before the child prepares, because a child container builds its own children's
        // prefixes from it: from an empty prefix, the levels get two blanks, then four.
        child->Prefix = Prefix + QStringLiteral("  ");
        child->PrepareForRun();
    }
}

void TJuxScriptActionContainer::UnPrepare()
{
    TJuxScriptAction::UnPrepare();
    for (TJuxScriptAction *child : Actions())
        child->UnPrepare();
}

void TJuxScriptActionContainer::CheckForErrors(TCheckErrorsObject *errObj)
{
    for (TJuxScriptAction *child : Actions()) {
        // A disabled container hides its whole subtree from the check.
        if (!child->Enabled())
            continue;
        // Caught per child, so its siblings are still checked and the line names the child that
        // raised.
        try {
            child->CheckForErrors(errObj);
        } catch (const Exception &error) {
            errObj->AddError(child, error.message());
        }
    }
}
