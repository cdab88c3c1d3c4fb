// The report aggregates: one step per dataset row, the total when the
// expression is evaluated.

#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/ExprFunctions.h"
#include "core/expressions/RPNExpr.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/values/StrToNum.h"

#include <optional>

namespace {

// SUM and AVERAGE add the rows' numbers: a text holding a number adds as
// that number, a text holding none is skipped wherever it stands (it is no
// row of the average either), and Null cannot be added.
class TAddingAggregate : public TAggregateFunction
{
public:
    using TAggregateFunction::TAggregateFunction;
    // Runs once per dataset row. SUM and AVERAGE share this step and differ only in how Calc turns
    // Value and Count into a total.
    void Aggregate() override;
};

class TSumFunction : public TAddingAggregate
{
public:
    using TAddingAggregate::TAddingAggregate;
    static QString FunctionName() { return QStringLiteral("SUM"); }
    static QString ParamTypes() { return QStringLiteral("N"); }
    static QString Group() { return CoreTexts::GroupMath; }
    static QString Description()
    {
        return QStringLiteral("Returns the sum of all given values");
    }
    void Calc(Variant &Result) override;
};

// Counts steps, not numbers: its own step does not look at the argument, so it does not leave out
// a text without a number as SUM and AVERAGE do.
class TCountFunction : public TAggregateFunction
{
public:
    using TAggregateFunction::TAggregateFunction;
    static QString FunctionName() { return QStringLiteral("COUNT"); }
    static QString ParamTypes() { return QStringLiteral("N"); }
    static QString Group() { return CoreTexts::GroupMath; }
    static QString Description()
    {
        return QStringLiteral("Counts given values");
    }
    void Aggregate() override;
    void Calc(Variant &Result) override;
};

class TMaxFunction : public TAggregateFunction
{
public:
    using TAggregateFunction::TAggregateFunction;
    static QString FunctionName() { return QStringLiteral("MAX"); }
    static QString ParamTypes() { return QStringLiteral("N"); }
    static QString Group() { return CoreTexts::GroupMath; }
    static QString Description()
    {
        return QStringLiteral("Returns max value of all the given values.");
    }
    void Aggregate() override;
    void Calc(Variant &Result) override;
};

class TMinFunction : public TAggregateFunction
{
public:
    using TAggregateFunction::TAggregateFunction;
    static QString FunctionName() { return QStringLiteral("MIN"); }
    static QString ParamTypes() { return QStringLiteral("N"); }
    static QString Group() { return CoreTexts::GroupMath; }
    static QString Description()
    {
        return QStringLiteral("Returns min value of all the given values.");
    }
    void Aggregate() override;
    void Calc(Variant &Result) override;
};

class TAverageFunction : public TAddingAggregate
{
public:
    using TAddingAggregate::TAddingAggregate;
    static QString FunctionName() { return QStringLiteral("AVERAGE"); }
    static QString ParamTypes() { return QStringLiteral("N"); }
    static QString Group() { return CoreTexts::GroupMath; }
    static QString Description()
    {
        return QStringLiteral("Returns average of all the given values.");
    }
    void Calc(Variant &Result) override;
};

// The number a row adds, or nothing for a text that holds none.
std::optional<double> addend(const Variant &value, const RegionalSettings &settings)
{
    if (!value.isText())
        return value.toDouble(settings);
    // Catches EConvertError alone, which here means that the text holds no number; an unrelated
    // exception still passes on to the caller.
    try {
        return StrToNumLocal(value.toText(settings), settings);
    } catch (const EConvertError &) {
        return std::nullopt;
    }
}

void TAddingAggregate::Aggregate()
{
    // The base step has to come first, because the else branch below takes back the count of this
    // very row. Rows of 4, "abc" and "8" leave Value at 12 and Count at 2, so AVERAGE gives 6.
    TAggregateFunction::Aggregate();
    if (const std::optional<double> value = addend(StepArgument(), Settings()))
        Value += *value;
    else
        --Count;
}

void TSumFunction::Calc(Variant &Result)
{
    TAggregateFunction::Calc(Result);
}

void TAverageFunction::Calc(Variant &Result)
{
    // Count is 0 when no row held a number, for instance when all of them were skipped texts. The
    // division would raise no C++ exception by itself, so the error is thrown here.
    if (Count == 0)
        throw Exception(CoreTexts::InvalidFloatOperation);
    Result = Variant(Value / Count);
}

void TCountFunction::Aggregate()
{
    // The total is kept in Value, the field that SUM, MAX and MIN fill too, and Calc leaves the
    // result to the base class.
    TAggregateFunction::Aggregate();
    Value += 1;
}

void TCountFunction::Calc(Variant &Result)
{
    TAggregateFunction::Calc(Result);
}

void TMaxFunction::Aggregate()
{
    TAggregateFunction::Aggregate();
    const double value = StepArgument().toDouble(Settings());
    // Count is 1 on the first row, after the base step, so that row's number is taken whatever
    // Value held before. Without this, rows of -5 and -3 would lose to a starting Value of 0.
    if (Count == 1 || value > Value)
        Value = value;
}

void TMaxFunction::Calc(Variant &Result)
{
    TAggregateFunction::Calc(Result);
}

void TMinFunction::Aggregate()
{
    TAggregateFunction::Aggregate();
    const double value = StepArgument().toDouble(Settings());
    // Not the same as value < Value: a comparison with NaN is false and its negation true, so a
    // NaN row replaces the minimum and the next row replaces the NaN.
    if (Count == 1 || !(value >= Value))
        Value = value;
}

void TMinFunction::Calc(Variant &Result)
{
    TAggregateFunction::Calc(Result);
}

} // namespace

void RegisterAggregateFunctions(TqzExprEnvironment &Environment)
{
    // The order of these calls does not matter, since the environment keeps its list sorted by
    // name.
    Environment.RegisterFunction<TSumFunction>();
    Environment.RegisterFunction<TCountFunction>();
    Environment.RegisterFunction<TMaxFunction>();
    Environment.RegisterFunction<TMinFunction>();
    Environment.RegisterFunction<TAverageFunction>();
}
