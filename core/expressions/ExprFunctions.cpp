/*
 * Fills an environment with the built-in functions and then lets an optional hook add more.
 */
#include "core/expressions/ExprFunctions.h"

#include <atomic>

namespace {
std::atomic<TRegisterFunctionsHook> registerHook = nullptr;
} // namespace

void RegisterFunctions(TqzExprEnvironment &Environment, bool WithAggregates)
{
    RegisterLogicalFunctions(Environment);
    RegisterSystemFunctions(Environment);
    RegisterDateTimeFunctions(Environment);
    RegisterConvertFunctions(Environment);
    RegisterStringFunctions(Environment);
    RegisterMathFunctions(Environment);
    if (WithAggregates)
        RegisterAggregateFunctions(Environment);
    // Runs last, and the environment keeps the first class of a name, so a hook can add functions
    // but not replace those registered above.
    if (const TRegisterFunctionsHook hook = registerHook.load())
        hook(Environment);
}

void SetRegisterFunctionsHook(TRegisterFunctionsHook Hook)
{
    registerHook.store(Hook);
}
