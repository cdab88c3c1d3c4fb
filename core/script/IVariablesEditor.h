#pragma once

#include "core/script/ScriptVariables.h"

#include <QStringList>

// An editor of an action's settings that offers the variables a template or
// an expression may name, so that pickers and completers ask the editor
// rather than reach into the script themselves. The designer's editors
// implement it, answering as the script's GetVariables does: with vtSystem
// the system variables, then a line "-" when separators are asked for, then
// with vtProject the values the named actions offer.
class IVariablesEditor
{
public:
    virtual ~IVariablesEditor() = default;

    virtual void GetVariables(QStringList &List, TVariableTypes AType, bool WithSeparators) = 0;
};
