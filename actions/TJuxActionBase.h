#pragma once

#include "actions/ActionBaseOn.h"

// The bases the action classes derive from, one per run-engine base. They
// are QObject classes in their own right, so qobject_cast and the class
// hierarchy can name them; what they add lives in ActionBaseOn.

// The base of a plain action.
class TJuxActionBase : public ActionBaseOn<TJuxScriptAction>
{
    Q_OBJECT

public:
    using ActionBaseOn<TJuxScriptAction>::ActionBaseOn;
};

// The base of an action that holds child actions.
class TJuxContainerBase : public ActionBaseOn<TJuxScriptActionContainer>
{
    Q_OBJECT

public:
    using ActionBaseOn<TJuxScriptActionContainer>::ActionBaseOn;
};

// The base of the iterators, which run their children once per pass.
class TJuxIteratorBase : public ActionBaseOn<TJuxScriptActionIterator>
{
    Q_OBJECT

public:
    using ActionBaseOn<TJuxScriptActionIterator>::ActionBaseOn;
};
