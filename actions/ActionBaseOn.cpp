/*
 * Gives the action classes their shared renaming, reference search, error check and run message on
 * top of a chosen engine base. The rename and reference methods pass the table from the virtual
 * GetNameRules to common routines, so a class changes what they touch by overriding that one
 * method.
 */
#include "actions/ActionBaseOn.h"

#include "core/script/TJuxtornScript.h"

#include <type_traits>

template <class EngineBase>
const NameRules &ActionBaseOn<EngineBase>::GetNameRules() const
{
    static const NameRules noRules;
    return noRules;
}

template <class EngineBase>
void ActionBaseOn<EngineBase>::RenameAction(const QString &oldName, const QString &newName)
{
    ApplyActionRename(this, GetNameRules(), oldName, newName);
}

template <class EngineBase>
void ActionBaseOn<EngineBase>::RenameParameter(const QString &oldName, const QString &newName)
{
    ApplyParameterRename(this, GetNameRules(), oldName, newName);
}

template <class EngineBase>
bool ActionBaseOn<EngineBase>::References(const QString &name)
{
    return RulesReference(this, GetNameRules(), name);
}

template <class EngineBase>
void ActionBaseOn<EngineBase>::CheckForErrors(TCheckErrorsObject *errObj)
{
    // The container's own check covers only the children, so the action's
    // lines are added first here.
    TJuxScriptAction::CheckForErrors(errObj);
    // Decided at compile time, because for a base that is not a container the call below would not
    // compile.
    if constexpr (std::is_base_of_v<TJuxScriptActionContainer, EngineBase>)
        TJuxScriptActionContainer::CheckForErrors(errObj);
}

template <class EngineBase>
void ActionBaseOn<EngineBase>::LogExecuted(const QString &text)
{
    this->GetProject()->AddMessage(this->Prefix, this, text, mtActionExecuted, false, false);
}

// The method bodies are visible only in this file, so a further engine base needs a line here and
// in the header's extern list.
template class ActionBaseOn<TJuxScriptAction>;
template class ActionBaseOn<TJuxScriptActionContainer>;
template class ActionBaseOn<TJuxScriptActionIterator>;
