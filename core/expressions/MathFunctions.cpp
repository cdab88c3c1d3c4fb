// Arithmetic functions. Integer arguments are rounded, halves to even.

#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/ExprFunctions.h"
#include "core/expressions/RPNExpr.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

#include <cmath>
#include <limits>
#include <random>

namespace {

// ABS answers a float even for an integer argument: -3 gives 3.0, and an integer beyond 2^53 may
// lose its last digits on the way.
class TAbsFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("ABS"); }
    // One letter per parameter. The inherited CheckParams refuses a value that is not a number
    // before Calc runs, so Calc converts Params[0] without testing its type.
    static QString ParamTypes() { return QStringLiteral("N"); }
    static QString Group() { return CoreTexts::GroupMath; }
    static QString Description()
    {
        return QStringLiteral("Returns absolute value for the given number.");
    }
    void Calc(Variant &Result) override;
};

// DIV works on whole numbers: both arguments are rounded before the division, so DIV(7.6; 2)
// divides 8 by 2 and gives 4.
class TDivFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("DIV"); }
    // Two letters make Bind size Params to two entries, which divide relies on when it reads
    // params[1].
    static QString ParamTypes() { return QStringLiteral("NN"); }
    static QString Group() { return CoreTexts::GroupMath; }
    static QString ParamNames() { return QStringLiteral("dividend; divisor"); }
    static QString Description()
    {
        return QStringLiteral("Returns the whole number result of dividing the dividend by the divisor.");
    }
    void Calc(Variant &Result) override;
};

// MOD shares divide with DIV, so the two agree: dividend = quotient * divisor + remainder, on the
// rounded arguments. MOD(-7; 2) is -1, not 1.
class TModFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("MOD"); }
    static QString ParamTypes() { return QStringLiteral("NN"); }
    static QString Group() { return CoreTexts::GroupMath; }
    static QString ParamNames() { return QStringLiteral("dividend; divisor"); }
    static QString Description()
    {
        return QStringLiteral("Returns the remainder from dividing the dividend by the divisor.");
    }
    void Calc(Variant &Result) override;
};

// ROUND keeps a fixed two decimals and answers a float; ROUNDTO takes the place to round to.
class TRoundFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("ROUND"); }
    static QString ParamTypes() { return QStringLiteral("N"); }
    static QString Group() { return CoreTexts::GroupMath; }
    static QString Description()
    {
        return QStringLiteral("Round given number to two decimal places.");
    }
    void Calc(Variant &Result) override;
};

// CEIL answers a 32-bit integer, not a float: 1.2 gives 2 and -1.5 gives -1.
class TCeilFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("CEIL"); }
    static QString ParamTypes() { return QStringLiteral("N"); }
    static QString Group() { return CoreTexts::GroupMath; }
    static QString Description()
    {
        return QStringLiteral("Rounds variables up toward positive infinity.");
    }
    void Calc(Variant &Result) override;
};

// FLOOR differs from TRUNC below zero: -1.5 gives -2 here and -1 there.
class TFloorFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("FLOOR"); }
    static QString ParamTypes() { return QStringLiteral("N"); }
    static QString Group() { return CoreTexts::GroupMath; }
    static QString Description()
    {
        return QStringLiteral("Rounds variables toward negative infinity.");
    }
    void Calc(Variant &Result) override;
};

// TRUNC cuts toward zero and answers a 64-bit integer, a wider range than the 32 bits of CEIL and
// FLOOR.
class TTruncFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("TRUNC"); }
    static QString ParamTypes() { return QStringLiteral("N"); }
    static QString Group() { return CoreTexts::GroupMath; }
    static QString Description()
    {
        return QStringLiteral("Return integer part of the number.");
    }
    void Calc(Variant &Result) override;
};

// The second argument of ROUNDTO is a power of ten, not a count of decimals: 2 rounds to hundreds,
// 0 to units and -2 to hundredths.
class TRoundToFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("ROUNDTO"); }
    static QString ParamTypes() { return QStringLiteral("NN"); }
    static QString Group() { return CoreTexts::GroupMath; }
    static QString Description()
    {
        return QStringLiteral("Rounds a floating-point value to a specified digit or power of ten using \"Banker's rounding\".");
    }
    void Calc(Variant &Result) override;
};

// RANDOM draws whole numbers and leaves the upper bound out: RANDOM(6) gives 0 to 5.
class TRandomFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("RANDOM"); }
    static QString ParamTypes() { return QStringLiteral("N"); }
    static QString Group() { return CoreTexts::GroupMath; }
    static QString Description()
    {
        return QStringLiteral("Returns random number in the range from 0 to the given number.");
    }
    void Calc(Variant &Result) override;
};

// Gives a whole number the narrowest of two types: 2147483647 stays a 32-bit integer, 2147483648
// becomes a 64-bit one. The type of a DIV, MOD or RANDOM result can therefore change with its
// value.
Variant integerResult(qint64 value)
{
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        return Variant(int(value));
    return Variant(static_cast<long long>(value));
}

void TAbsFunction::Calc(Variant &Result)
{
    Result = Variant(std::fabs(Params[0].toDouble(Settings())));
}

// The integer quotient truncated toward zero and the remainder with the
// dividend's sign; the one quotient that does not fit 64 bits is a float.
void divide(const std::vector<Variant> &params, const RegionalSettings &settings,
            Variant *quotient, Variant *remainder)
{
    // Rounding comes before the zero test below, so a divisor of 0.4 becomes 0 and raises the
    // division error too.
    const qint64 dividend = params[0].toInt64(settings);
    const qint64 divisor = params[1].toInt64(settings);
    if (divisor == 0)
        throw Exception(CoreTexts::DivisionByZero);
    // Dividing the smallest 64-bit integer by -1 overflows, which is undefined in C++ for both /
    // and %, so this divisor never reaches the operators. The remainder is 0 for every dividend.
    if (divisor == -1) {
        // Negating -9223372036854775808 would overflow as an integer; as a double the result 2^63
        // is exact.
        if (quotient)
            *quotient = dividend == std::numeric_limits<qint64>::min() ? Variant(-double(dividend))
                                                                       : integerResult(-dividend);
        if (remainder)
            *remainder = Variant(0);
        return;
    }
    // C++ truncates toward zero and gives the remainder the dividend's sign: -7 by 2 is -3 with
    // remainder -1.
    if (quotient)
        *quotient = integerResult(dividend / divisor);
    if (remainder)
        *remainder = integerResult(dividend % divisor);
}

void TDivFunction::Calc(Variant &Result)
{
    divide(Params, Settings(), &Result, nullptr);
}

void TModFunction::Calc(Variant &Result)
{
    divide(Params, Settings(), nullptr, &Result);
}

void TRoundFunction::Calc(Variant &Result)
{
    // nearbyint follows the current floating-point rounding mode, by default halves to even: 0.125
    // becomes 12.5, then 12, then 0.12, while 0.375 gives 0.38. The product is binary, so 1.005
    // becomes just under 100.5 and gives 1.
    Result = Variant(std::nearbyint(Params[0].toDouble(Settings()) * 100) / 100);
}

void TCeilFunction::Calc(Variant &Result)
{
    Result = Variant(std::ceil(Params[0].toDouble(Settings())))
                 .convertedTo(Variant::Type::Int32, Settings());
}

void TFloorFunction::Calc(Variant &Result)
{
    Result = Variant(std::floor(Params[0].toDouble(Settings())))
                 .convertedTo(Variant::Type::Int32, Settings());
}

void TTruncFunction::Calc(Variant &Result)
{
    Result = Variant(std::trunc(Params[0].toDouble(Settings())))
                 .convertedTo(Variant::Type::Int64, Settings());
}

void TRoundToFunction::Calc(Variant &Result)
{
    const double value = Params[0].toDouble(Settings());
    const int digit = Params[1].toInt(Settings());
    // The limits also keep std::abs below away from the smallest int, whose absolute value does
    // not fit.
    if (digit < -20 || digit > 20)
        throw Exception(CoreTexts::ArgumentOutOfRange);
    // The factor is a positive power for either sign, because 100 is exact in binary and 0.01 is
    // not. With digit 2, 1250 becomes 12.5, then 12, then 1200; with digit -2, 0.125 becomes 12.5,
    // then 12, then 0.12.
    const double factor = std::pow(10.0, std::abs(digit));
    Result = Variant(digit >= 0 ? std::nearbyint(value / factor) * factor
                                : std::nearbyint(value * factor) / factor);
}

// One generator per thread, seeded once: calls in quick succession do not
// repeat and threads never share its state.
void TRandomFunction::Calc(Variant &Result)
{
    thread_local std::mt19937_64 generator{std::random_device{}()};
    const qint64 range = Params[0].toInt64(Settings());
    // The distribution needs a lower bound no greater than the upper one, and a range of 0 would
    // ask for 0 to -1. Zero, negative and rounded-down arguments such as 0.4 therefore answer 0
    // without drawing a number.
    if (range <= 0) {
        Result = Variant(0);
        return;
    }
    Result = integerResult(std::uniform_int_distribution<qint64>(0, range - 1)(generator));
}

} // namespace

// The classes above are local to their source, so a function can be used in expressions only once
// it has a line here.
void RegisterMathFunctions(TqzExprEnvironment &Environment)
{
    Environment.RegisterFunction<TAbsFunction>();
    Environment.RegisterFunction<TDivFunction>();
    Environment.RegisterFunction<TModFunction>();
    Environment.RegisterFunction<TRoundFunction>();
    Environment.RegisterFunction<TCeilFunction>();
    Environment.RegisterFunction<TFloorFunction>();
    Environment.RegisterFunction<TTruncFunction>();
    Environment.RegisterFunction<TRoundToFunction>();
    Environment.RegisterFunction<TRandomFunction>();
}
