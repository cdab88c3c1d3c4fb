// IF and ISNULL. Both look at their arguments' nodes themselves: IF
// evaluates the condition and then only the branch it takes, so the other
// branch can neither fail nor cost anything; ISNULL asks its argument
// whether it is Null, which a host variable answers without being
// evaluated.

#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/ExprFunctions.h"
#include "core/expressions/RPNExpr.h"
#include "core/support/CoreTexts.h"

namespace {

class TIfFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("IF"); }
    static QString ParamTypes() { return QStringLiteral("BAA"); }
    static QString Group() { return CoreTexts::GroupLogical; }
    static QString ParamNames() { return QStringLiteral("logicaltest; value if true; value if false"); }
    static QString Description()
    {
        return QStringLiteral("Returns one value if a condition you specify evaluates to TRUE and another value if it evaluates to FALSE.");
    }
    void GetValue(Variant &Result) override;
    void Calc(Variant &Result) override;
};

class TIsNullFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("ISNULL"); }
    static QString ParamTypes() { return QStringLiteral("A"); }
    static QString Group() { return CoreTexts::GroupLogical; }
    static QString ParamNames() { return QStringLiteral("parameter"); }
    static QString Description()
    {
        return QStringLiteral("Check if parameter is null.");
    }
    void FetchParam(int Index) override;
    void Calc(Variant &Result) override;

private:
    bool FIsNull = false;
};

void TIfFunction::GetValue(Variant &Result)
{
    FetchParamAt(0);
    if (!Params[0].isBoolean())
        RaiseParamType(0, CoreTexts::ExprTypeBoolean);
    const int chosen = Params[0].toBool() ? 1 : 2;
    FetchParamAt(chosen);
    Finish();
    Calc(Result);
}

void TIfFunction::Calc(Variant &Result)
{
    Result = Params[Params[0].toBool() ? 1 : 2];
}

void TIsNullFunction::FetchParam(int Index)
{
    FIsNull = FOwner->Node(FOwner->Position())->IsNull();
    Params[size_t(Index)] = Variant(FIsNull);
}

void TIsNullFunction::Calc(Variant &Result)
{
    Result = Variant(FIsNull);
}

} // namespace

void RegisterLogicalFunctions(TqzExprEnvironment &Environment)
{
    Environment.RegisterFunction<TIfFunction>();
    Environment.RegisterFunction<TIsNullFunction>();
}
