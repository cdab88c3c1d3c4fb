#pragma once

#include "actions/NameRules.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxScriptActionContainer.h"
#include "core/script/TJuxScriptActionIterator.h"

// What the action classes share on top of the run engine's bases: renaming
// and references driven by each class's NameRules table, and the run message
// of an executed step.
class TJuxActionBase : public TJuxScriptAction
{
    Q_OBJECT

public:
    using TJuxScriptAction::TJuxScriptAction;

    // The rules of the class's text properties; none by default.
    virtual const NameRules &GetNameRules() const;
    void RenameAction(const QString &oldName, const QString &newName) override;
    void RenameParameter(const QString &oldName, const QString &newName) override;
    bool References(const QString &name) override;

protected:
    // Adds an "action executed" message for the action.
    void LogExecuted(const QString &text);
};

// The same for actions that hold child actions.
class TJuxContainerBase : public TJuxScriptActionContainer
{
    Q_OBJECT

public:
    using TJuxScriptActionContainer::TJuxScriptActionContainer;

    virtual const NameRules &GetNameRules() const;
    void RenameAction(const QString &oldName, const QString &newName) override;
    void RenameParameter(const QString &oldName, const QString &newName) override;
    bool References(const QString &name) override;
    // The action's own lines (Validate), then its children's checks.
    void CheckForErrors(TCheckErrorsObject *errObj) override;

protected:
    void LogExecuted(const QString &text);
};

// The same for the iterators, which run their children once per pass.
class TJuxIteratorBase : public TJuxScriptActionIterator
{
    Q_OBJECT

public:
    using TJuxScriptActionIterator::TJuxScriptActionIterator;

    virtual const NameRules &GetNameRules() const;
    void RenameAction(const QString &oldName, const QString &newName) override;
    void RenameParameter(const QString &oldName, const QString &newName) override;
    bool References(const QString &name) override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;

protected:
    void LogExecuted(const QString &text);
};
