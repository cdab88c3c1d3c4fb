/*
 * Gives the three action bases one shared set of defaults: renaming and reference searches hand
 * the object and its name rules to free functions, and run messages go through one helper.
 * GetNameRules is virtual, so a derived class that overrides it steers RenameAction,
 * RenameParameter and References without overriding them. The blocks for the three bases are alike
 * and need to be changed together; the container and iterator bases add an error check.
 */
#include "actions/TJuxActionBase.h"

#include "core/script/TJuxtornScript.h"

namespace {

const NameRules &noRules()
{
    // One empty list for the whole process, so the reference that the GetNameRules defaults return
    // stays valid after the call.
    static const NameRules rules;
    return rules;
}

void logExecuted(TJuxScriptAction *action, const QString &text)
{
    action->GetProject()->AddMessage(action->Prefix, action, text, mtActionExecuted, false, false);
}

} // namespace

const NameRules &TJuxActionBase::GetNameRules() const
{
    return noRules();
}

void TJuxActionBase::RenameAction(const QString &oldName, const QString &newName)
{
    ApplyActionRename(this, GetNameRules(), oldName, newName);
}

void TJuxActionBase::RenameParameter(const QString &oldName, const QString &newName)
{
    ApplyParameterRename(this, GetNameRules(), oldName, newName);
}

bool TJuxActionBase::References(const QString &name)
{
    return RulesReference(this, GetNameRules(), name);
}

void TJuxActionBase::LogExecuted(const QString &text)
{
    logExecuted(this, text);
}

const NameRules &TJuxContainerBase::GetNameRules() const
{
    return noRules();
}

void TJuxContainerBase::RenameAction(const QString &oldName, const QString &newName)
{
    ApplyActionRename(this, GetNameRules(), oldName, newName);
}

void TJuxContainerBase::RenameParameter(const QString &oldName, const QString &newName)
{
    ApplyParameterRename(this, GetNameRules(), oldName, newName);
}

bool TJuxContainerBase::References(const QString &name)
{
    return RulesReference(this, GetNameRules(), name);
}

void TJuxContainerBase::CheckForErrors(TCheckErrorsObject *errObj)
{
    // The action's own check runs before the container's. The qualified names bypass virtual
    // dispatch, which would otherwise come back to this method and recurse.
    TJuxScriptAction::CheckForErrors(errObj);
    TJuxScriptActionContainer::CheckForErrors(errObj);
}

void TJuxContainerBase::LogExecuted(const QString &text)
{
    logExecuted(this, text);
}

const NameRules &TJuxIteratorBase::GetNameRules() const
{
    return noRules();
}

void TJuxIteratorBase::RenameAction(const QString &oldName, const QString &newName)
{
    ApplyActionRename(this, GetNameRules(), oldName, newName);
}

void TJuxIteratorBase::RenameParameter(const QString &oldName, const QString &newName)
{
    ApplyParameterRename(this, GetNameRules(), oldName, newName);
}

bool TJuxIteratorBase::References(const QString &name)
{
    return RulesReference(this, GetNameRules(), name);
}

void TJuxIteratorBase::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxScriptAction::CheckForErrors(errObj);
    TJuxScriptActionContainer::CheckForErrors(errObj);
}

void TJuxIteratorBase::LogExecuted(const QString &text)
{
    logExecuted(this, text);
}
