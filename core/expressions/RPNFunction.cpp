/*
 * Evaluates function calls in the postfix list: each argument is reached through its recorded
 * root, the cursor is then put before the whole call, and Calc works on the fetched Params.
 * Aggregates split this in two: Aggregate gathers rows, and evaluation only reads the total.
 */
#include "core/expressions/RPNFunction.h"

#include "core/expressions/ExprException.h"
#include "core/expressions/RPNExpr.h"
#include "core/support/CoreTexts.h"

TRPNFunction::TRPNFunction(TqzRPNExpr *AOwner)
    : TRPNObject(AOwner, otFunction)
{}

void TRPNFunction::Bind(const TRPNFunctionClass *AClass)
{
    FClass = AClass;
    FunctionStr = AClass->FunctionName;
    // One slot per type letter; CheckParams indexes Params by the same letters.
    Params.assign(size_t(AClass->ParamTypes.size()), Variant());
}

const RegionalSettings &TRPNFunction::Settings() const
{
    return FOwner->Settings();
}

void TRPNFunction::GetValue(Variant &Result)
{
    // For ROUNDTO(1250; 2) the nodes are 1250, 2 and the call at 0, 1 and 2: node 1 is fetched,
    // then node 0, and Finish leaves the cursor at -1.
    for (int i = int(Params.size()) - 1; i >= 0; --i)
        FetchParamAt(i);
    Finish();
    CheckParams();
    Calc(Result);
}

void TRPNFunction::FetchParamAt(int Index)
{
    FOwner->SetPosition(FParamRoots[size_t(Index)]);
    FetchParam(Index);
}

void TRPNFunction::Finish()
{
    FOwner->SetPosition(FFirst - 1);
}

void TRPNFunction::FetchParam(int Index)
{
    FOwner->Node(FOwner->Position())->GetValue(Params[size_t(Index)]);
}

void TRPNFunction::RaiseParamType(int Index, const QString &TypeName) const
{
    throw EExprException(CoreTexts::ExprParameterType.arg(
        QString::number(Index + 1), TypeName, Params[size_t(Index)].toText(Settings())));
}

void TRPNFunction::CheckParams()
{
    const QString &types = FClass->ParamTypes;
    for (int i = 0; i < types.size(); ++i) {
        Variant &param = Params[size_t(i)];
        switch (types.at(i).unicode()) {
        case 'B':
            if (!param.isBoolean())
                RaiseParamType(i, CoreTexts::ExprTypeBoolean);
            break;
        case 'D':
            // A float passes as a date, but an integer does not.
            if (!param.isDateTime() && param.type() != Variant::Type::Double)
                RaiseParamType(i, CoreTexts::ExprTypeDateTime);
            break;
        case 'N':
            if (!param.isNumber())
                RaiseParamType(i, CoreTexts::ExprTypeNumber);
            break;
        case 'S':
            // Null becomes empty text, so Calc of a text function never meets Null in an "S"
            // parameter.
            if (param.isNull() || param.isEmpty())
                param = Variant(QString());
            if (!param.isText())
                RaiseParamType(i, CoreTexts::ExprTypeString);
            break;
        default:
            break;
        }
    }
}

void TAggregateFunction::Reset()
{
    Value = 0;
    Count = 0;
}

void TAggregateFunction::GetValue(Variant &Result)
{
    Finish();
    Calc(Result);
}

void TAggregateFunction::Aggregate()
{
    // The argument's root is the node just before the call: a call at 5 moves the cursor to 4,
    // where StepArgument evaluates.
    FOwner->SetPosition(FOwner->Position() - 1);
    ++Count;
}

Variant TAggregateFunction::StepArgument()
{
    Variant value;
    FOwner->Node(FOwner->Position())->GetValue(value);
    return value;
}

void TAggregateFunction::Calc(Variant &Result)
{
    Result = Value;
}
