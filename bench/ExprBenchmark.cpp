// Prepared expressions evaluated one million times per iteration, against
// muparser (numeric case) and QJSEngine calling a precompiled function, on
// the same inputs in the same run (figures in README.md).

#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/ExprFunctions.h"
#include "core/expressions/RPNExpr.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValue>

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <vector>

namespace {

// Evaluates an arithmetic, a conditional and a text expression, each through a thin function that
// passes the expression to the runner of one engine. A runner sets its engine up before the timed
// loop, then evaluates Count times per iteration with a quantity that follows the inner index. The
// remaining inputs are constants with the same values in each runner, so the engines compute on
// equal data. Only the text case has no muParser counterpart.
constexpr int Count = 1000000;

// Data fields bound to slots while compiling, as a report binds the fields
// of its dataset.
class BenchEnvironment : public TqzExprEnvironment
{
public:
    BenchEnvironment()
    {
        RegisterFunctions(*this, false);
        values = {Variant(12.0), Variant(3.5), Variant(22.0), Variant("widget")};
    }

    // The position in names is the slot; indexOf() gives -1 for a name that is not listed.
    int DataFieldSlot(const QString &FieldName) const override
    {
        const qsizetype slot = names.indexOf(FieldName);
        return int(slot);
    }
    // Reads by position alone, without the name search that CalcDataField() makes on each call.
    void CalcDataFieldAt(int Slot, const QString &, Variant &Result) const override
    {
        Result = values[size_t(Slot)];
    }
    void CalcDataField(const QString &FieldName, Variant &Result) const override
    {
        Result = values[size_t(DataFieldSlot(FieldName))];
    }

    // Must keep the order of values, since one index serves both: "Vat" is at 2 and values[2] is
    // 22.0.
    const QStringList names = {"Qty", "Price", "Vat", "Name"};
    std::vector<Variant> values;
};

// The quantity changes per evaluation so nothing can be folded away.
double quantity(int i)
{
    // Runs through 0 to 15 over and over, so i = 17 gives 1. In the conditional case 11 to 15
    // exceed the limit, which is 5 of every 16 evaluations.
    return double(i & 15);
}

void runOurs(benchmark::State &state, const QString &text)
{
    BenchEnvironment environment;
    TqzRPNExpr expr;
    expr.SetEnvironment(&environment);
    // The environment is set before Prepare() because field names are bound to its slots during
    // compilation.
    expr.SetExpression(text);
    expr.Prepare();
    Variant result;
    for (auto _ : state) {
        for (int i = 0; i < Count; ++i) {
            // Slot 0 is "Qty". The prepared expression is kept, and only the value behind the slot
            // changes.
            environment.values[0] = Variant(quantity(i));
            expr.GetValue(result);
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

void runMuParser(benchmark::State &state, const char *text)
{
    double qty = 0;
    double price = 3.5;
    double vat = 22;
    mu::Parser parser;
    // The parser keeps the address of each variable, so assigning qty in the loop is enough to
    // change the input, and the three doubles must outlive the parser.
    parser.DefineVar("Qty", &qty);
    parser.DefineVar("Price", &price);
    parser.DefineVar("Vat", &vat);
    parser.SetExpr(text);
    parser.Eval(); // compiles to bytecode
    for (auto _ : state) {
        for (int i = 0; i < Count; ++i) {
            qty = quantity(i);
            benchmark::DoNotOptimize(parser.Eval());
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

void runScript(benchmark::State &state, const char *body)
{
    QJSEngine engine;
    // The outer parentheses make the script a function expression, so evaluate() returns the
    // function itself, ready to be called repeatedly.
    QJSValue function
        = engine.evaluate(QStringLiteral("(function (Qty, Price, Vat, Name) { return %1; })")
                              .arg(QString::fromLatin1(body)));
    const QJSValue price(3.5);
    const QJSValue vat(22);
    const QJSValue name(QStringLiteral("widget"));
    for (auto _ : state) {
        for (int i = 0; i < Count; ++i) {
            // Arguments are matched by position and must follow the parameter list Qty, Price,
            // Vat, Name. Only the quantity is converted anew for each call.
            const QJSValue result = function.call({QJSValue(quantity(i)), price, vat, name});
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

void Numeric_Ours(benchmark::State &state)
{
    // With a quantity of 2 this is 2 * 3.5 * 1.22 = 8.54.
    runOurs(state, "[Qty]*[Price]*(1+[Vat]/100)");
}

void Numeric_MuParser(benchmark::State &state)
{
    runMuParser(state, "Qty*Price*(1+Vat/100)");
}

void Numeric_QJSEngine(benchmark::State &state)
{
    runScript(state, "Qty*Price*(1+Vat/100)");
}

void Conditional_Ours(benchmark::State &state)
{
    // A quantity of 10 still gives the full price of 3.5; 11 gives 3.15.
    runOurs(state, "IF([Qty] > 10; [Price] * 0.9; [Price])");
}

void Conditional_MuParser(benchmark::State &state)
{
    runMuParser(state, "Qty > 10 ? Price * 0.9 : Price");
}

void Conditional_QJSEngine(benchmark::State &state)
{
    runScript(state, "Qty > 10 ? Price * 0.9 : Price");
}

void Text_Ours(benchmark::State &state)
{
    runOurs(state, "UPPER([Name]) + ' x' + [Qty]");
}

void Text_QJSEngine(benchmark::State &state)
{
    // The number is joined as text: a quantity of 3 gives "WIDGET x3".
    runScript(state, "Name.toUpperCase() + ' x' + Qty");
}

} // namespace

BENCHMARK(Numeric_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(Numeric_MuParser)->Unit(benchmark::kMillisecond);
BENCHMARK(Numeric_QJSEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(Conditional_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(Conditional_MuParser)->Unit(benchmark::kMillisecond);
BENCHMARK(Conditional_QJSEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(Text_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(Text_QJSEngine)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv); // QJSEngine needs one
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
