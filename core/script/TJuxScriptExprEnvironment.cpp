#include "core/TJuxScriptExprEnvironment.h"

#include "core/ExprFunctions.h"
#include "core/TJuxtornScript.h"
#include "core/TMD5Function.h"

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
    Result = FScript->GetVariableValue(VariableName, nfaException, false);
}

bool TJuxScriptExprEnvironment::IsVariableNull(const QString &VariableName) const
{
    return FScript->GetVariableValue(VariableName, nfaException, true).isNull();
}
