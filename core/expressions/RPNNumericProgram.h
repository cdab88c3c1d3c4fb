#pragma once

#include "core/values/Variant.h"

#include <vector>

class TqzRPNExpr;
class TqzExprEnvironment;

// A shortcut for the commonest expressions: arithmetic with "+", "-", "*",
// "/" and signs over number literals and data fields, optionally compared
// at the end. When every data field holds a double at run time the program
// computes on plain doubles in one loop, which gives exactly what the
// nodes would give (doubles in, a double or a Boolean out); any other value,
// and a division by zero, leave the work to the nodes.
class TRPNNumericProgram
{
public:
    // Empty when the expression has anything else in it.
    static TRPNNumericProgram Compile(const TqzRPNExpr &AExpr);

    bool IsEmpty() const { return FCode.empty(); }
    // False when the nodes must evaluate instead.
    bool Run(const TqzExprEnvironment &AEnvironment, Variant &Result) const;

private:
    enum class Op : quint8 { Number, Field, Add, Subtract, Multiply, Divide, Negate, Compare };
    struct Instruction
    {
        Op op = Op::Number;
        quint16 comparison = 0; // the operator kind of Compare
        int slot = -1;          // Field
        double number = 0;      // Number
        QString name;           // Field
    };

    std::vector<Instruction> FCode;
    int FStackSize = 0;
};
