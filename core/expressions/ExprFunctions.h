#pragma once

#include <QString>

class TqzExprEnvironment;

// The standard function library of expressions: logic, dates and times,
// conversions, text, arithmetic and the system, and, for reports, the
// aggregates SUM, MAX, MIN, AVERAGE and COUNT. Hosts add their own
// functions to the same environment (the script adds MD5, a report its
// report functions); the first class registered under a name stays.
void RegisterFunctions(TqzExprEnvironment &Environment, bool WithAggregates);

// Text whose characters stand for the bytes of the program's legacy code
// page, those bytes read as UTF-8 (the function UTF8DECODE).
QString UTF8Decode(const QString &S);

// Called at the end of every RegisterFunctions when set.
using TRegisterFunctionsHook = void (*)(TqzExprEnvironment &Environment);
void SetRegisterFunctionsHook(TRegisterFunctionsHook Hook);

// The groups of the library, each defined with its functions.
void RegisterLogicalFunctions(TqzExprEnvironment &Environment);
void RegisterSystemFunctions(TqzExprEnvironment &Environment);
void RegisterDateTimeFunctions(TqzExprEnvironment &Environment);
void RegisterConvertFunctions(TqzExprEnvironment &Environment);
void RegisterStringFunctions(TqzExprEnvironment &Environment);
void RegisterMathFunctions(TqzExprEnvironment &Environment);
void RegisterAggregateFunctions(TqzExprEnvironment &Environment);
