/*
 * Lets expressions read a script's variables by asking the script at each read, keeping no values
 * here. The script is held by a plain pointer and has to outlive the environment.
 */
#include "core/script/TJuxScriptExprEnvironment.h"

#include "core/expressions/ExprFunctions.h"
#include "core/script/TJuxtornScript.h"
#include "core/script/TMD5Function.h"

TJuxScriptExprEnvironment::TJuxScriptExprEnvironment(TJuxtornScript *script)
    : FScript(script)
{
    ExprContext context;
    context.Settings = RegionalSettings::program();
    SetContext(context);
    RegisterFunctions(*this, false);
    RegisterFunction<TMD5Function>();
}

void TJuxScriptExprEnvironment::CalcVariable(const QString &VariableName, Variant &Result) const
{
    // nfaException is passed for the null test below as well.
    Result = FScript->GetVariableValue(VariableName, nfaException, false);
}

bool TJuxScriptExprEnvironment::IsVariableNull(const QString &VariableName) const
{
    return FScript->GetVariableValue(VariableName, nfaException, true).isNull();
}
