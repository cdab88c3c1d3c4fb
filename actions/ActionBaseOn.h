#pragma once

#include "actions/NameRules.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxScriptActionContainer.h"
#include "core/script/TJuxScriptActionIterator.h"

// What the action classes share on top of whichever run-engine base they
// stand on: renaming and references driven by each class's NameRules table,
// the action's own check lines ahead of its children's, and the run message
// of an executed step. moc cannot read a class template, so the QObject
// bases the actions derive from are thin classes over its instantiations
// (TJuxActionBase.h).
template <class EngineBase>
class ActionBaseOn : public EngineBase
{
public:
    using EngineBase::EngineBase;

    // The rules of the class's text properties; none by default.
    virtual const NameRules &GetNameRules() const;
    void RenameAction(const QString &oldName, const QString &newName) override;
    void RenameParameter(const QString &oldName, const QString &newName) override;
    bool References(const QString &name) override;
    // The action's own lines (Validate), then a container's children's checks.
    void CheckForErrors(TCheckErrorsObject *errObj) override;

protected:
    // Adds an "action executed" message for the action.
    void LogExecuted(const QString &text);
};

// Made once, in ActionBaseOn.cpp, for the three engine bases.
extern template class ActionBaseOn<TJuxScriptAction>;
extern template class ActionBaseOn<TJuxScriptActionContainer>;
extern template class ActionBaseOn<TJuxScriptActionIterator>;
