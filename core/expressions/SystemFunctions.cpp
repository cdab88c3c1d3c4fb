// GUARD, CHECKDIGIT and ENVVAR.

#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/ExprFunctions.h"
#include "core/expressions/RPNExpr.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

#include <QtGlobal>

namespace {

// FetchParam evaluates the first argument and notes whether it failed; Calc then picks the value.
// FetchParam(0) must therefore have run before Calc.
class TGuardFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("GUARD"); }
    static QString ParamTypes() { return QStringLiteral("AA"); }
    static QString Group() { return CoreTexts::GroupSystem; }
    static QString ParamNames() { return QStringLiteral("default value; error value"); }
    static QString Description()
    {
        return QStringLiteral("Returns the first value if it evaluates without errors otherwise returns the second value.");
    }
    // The first argument is evaluated under a guard; its error is kept.
    void FetchParam(int Index) override;
    void Calc(Variant &Result) override;

private:
    QString FError;
    // Set again at each evaluation of the first argument, so a failure in one run does not carry
    // over to the next.
    bool FFailed = false;
};

class TCheckDigitFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("CHECKDIGIT"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupSystem; }
    static QString Description()
    {
        return QStringLiteral("Calculates the check digit.");
    }
    void Calc(Variant &Result) override;
};

class TEnvVarFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("ENVVAR"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupSystem; }
    static QString Description()
    {
        return QStringLiteral("Returns the value of the given environment variable name.");
    }
    void Calc(Variant &Result) override;
};

// Only the first argument is evaluated here; the second takes the usual way, so an error in it is
// not caught.
void TGuardFunction::FetchParam(int Index)
{
    if (Index != 0)
        return TRPNFunction::FetchParam(Index);
    // Evaluated into a local value, so an evaluation that breaks off halfway leaves Params[0]
    // untouched.
    Variant value;
    // Handlers are tried in order, so the one for EAbort has to stay ahead of the one for
    // Exception.
    try {
        FOwner->Node(FOwner->Position())->GetValue(value);
    } catch (const EAbort &) {
        throw; // a cancelled run is no value to fall back from
    } catch (const Exception &error) {
        FError = error.message();
        FFailed = true;
        return; // the parameter keeps its previous value
    }
    FError.clear();
    FFailed = false;
    Params[0] = std::move(value);
}

// The chosen value is passed on without conversion and keeps its type.
void TGuardFunction::Calc(Variant &Result)
{
    Result = FFailed ? Params[1] : Params[0];
}

// Weights the digits 3, 1, 3, 1 from the right, as EAN barcodes do, and gives what is missing to
// the next multiple of ten. "123" gives 3*3 + 2*1 + 1*3 = 14, so the digit is 6. An empty text
// gives "0".
void TCheckDigitFunction::Calc(Variant &Result)
{
    const QString digits = Params[0].toText(Settings());
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const QChar c = digits.at(i);
        // Spaces and hyphens are refused too, so a formatted number has to be stripped first.
        if (c < u'0' || c > u'9')
            throw EConvertError(CoreTexts::ExprNotAnInteger.arg(QString(c)));
        sum += (c.unicode() - '0') * weight;
        // Switches between 3 and 1: 4 - 3 is 1, and 4 - 1 is 3.
        weight = 4 - weight;
    }
    // A sum such as 60 is handled apart, as 10 - 0 would give two digits.
    Result = Variant(sum % 10 == 0 ? QStringLiteral("0") : QString::number(10 - sum % 10));
}

// A variable that is not set gives an empty text, not an error.
void TEnvVarFunction::Calc(Variant &Result)
{
    Result = Variant(qEnvironmentVariable(Params[0].toText(Settings()).toLocal8Bit().constData()));
}

} // namespace

void RegisterSystemFunctions(TqzExprEnvironment &Environment)
{
    Environment.RegisterFunction<TGuardFunction>();
    Environment.RegisterFunction<TCheckDigitFunction>();
    Environment.RegisterFunction<TEnvVarFunction>();
}
