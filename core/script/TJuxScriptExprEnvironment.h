#pragma once

#include "core/expressions/ExprEnvironment.h"

class TJuxtornScript;

// The expression environment of a script: the standard function library
// without the totals over records, the script's MD5 function, and host
// variables read as the script reads references (action values and the
// System, Script and Request variables).
class TJuxScriptExprEnvironment : public TqzExprEnvironment
{
public:
    explicit TJuxScriptExprEnvironment(TJuxtornScript *script);

    TJuxtornScript *Script() const { return FScript; }

    void CalcVariable(const QString &VariableName, Variant &Result) const override;
    bool IsVariableNull(const QString &VariableName) const override;

private:
    TJuxtornScript *FScript;
};
