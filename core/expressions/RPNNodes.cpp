/*
 * Evaluates the leaves of an expression, which take their values from the literal itself, the
 * expression's variables or the environment. Each leaf moves the shared cursor back one node, so
 * whatever evaluated it finds the cursor on the node before.
 */
#include "core/expressions/RPNNodes.h"

#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/ExprException.h"
#include "core/expressions/RPNExpr.h"
#include "core/support/CoreTexts.h"

namespace {

// Fields and host variables can be compiled into nodes without an environment, but evaluating them
// then raises an error that names them.
const TqzExprEnvironment &environmentFor(const TqzRPNExpr *owner, const QString &name)
{
    if (!owner->Environment())
        throw EExprException(CoreTexts::ExprNoEnvironment.arg(name));
    return *owner->Environment();
}

} // namespace

TRPNOperand::TRPNOperand(TqzRPNExpr *AOwner, const Variant &AValue)
    : TRPNObject(AOwner, otOperand)
    , Value(AValue)
{}

QString TRPNOperand::GetString() const
{
    return Value.toText(FOwner->Settings());
}

void TRPNOperand::GetValue(Variant &Result)
{
    FOwner->SetPosition(FOwner->Position() - 1);
    Result = Value;
}

TRPNDataField::TRPNDataField(TqzRPNExpr *AOwner, const QString &AField, int ASlot)
    : TRPNObject(AOwner, otDataField)
    , FField(AField)
    , FSlot(ASlot)
{}

void TRPNDataField::GetValue(Variant &Result)
{
    FOwner->SetPosition(FOwner->Position() - 1);
    const TqzExprEnvironment &environment = environmentFor(FOwner, FField);
    // A bound field is asked for by slot; with -1 the environment gets only the name.
    if (FSlot >= 0)
        environment.CalcDataFieldAt(FSlot, FField, Result);
    else
        environment.CalcDataField(FField, Result);
}

TRPNStaticVariable::TRPNStaticVariable(TqzRPNExpr *AOwner, const QString &AName)
    : TRPNObject(AOwner, otVariable)
    , FName(AName)
{}

void TRPNStaticVariable::GetValue(Variant &Result)
{
    FOwner->SetPosition(FOwner->Position() - 1);
    // The variable is looked up at each evaluation, so a changed value counts without a new
    // Prepare.
    Result = FOwner->Variables().VarByName(FName).Value;
}

TRPNRuntimeVariable::TRPNRuntimeVariable(TqzRPNExpr *AOwner, const QString &AName)
    : TRPNObject(AOwner, otVariable)
    , FName(AName)
{}

void TRPNRuntimeVariable::GetValue(Variant &Result)
{
    FOwner->SetPosition(FOwner->Position() - 1);
    environmentFor(FOwner, FName).CalcVariable(FName, Result);
}

// Moves the cursor just as GetValue does, since ISNULL calls this in place of an evaluation.
bool TRPNRuntimeVariable::IsNull()
{
    FOwner->SetPosition(FOwner->Position() - 1);
    return environmentFor(FOwner, FName).IsVariableNull(FName);
}
