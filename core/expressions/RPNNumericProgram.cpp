/*
 * Translates an expression made only of floats, bound fields, arithmetic and at most one final
 * comparison into code for a small stack of doubles. Compile answers an empty program for anything
 * else, and Run answers false when a value does not suit it; in both cases the caller evaluates
 * the nodes instead. Compile proves the stack depth beforehand, so Run does not check it.
 */
#include "core/expressions/RPNNumericProgram.h"

#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/RPNExpr.h"
#include "core/expressions/RPNNodes.h"
#include "core/expressions/RPNOperator.h"
#include "core/expressions/RPNToken.h"

#include <algorithm>
#include <compare>

namespace {

// The size of Run's fixed array; Compile refuses an expression that needs more.
constexpr int MaxStack = 32;

bool isComparison(quint16 kind)
{
    // Relies on the comparison tokens being numbered without other operators between Less and
    // Equal.
    return kind >= RPNToken::Less && kind <= RPNToken::Equal;
}

bool compared(quint16 kind, double a, double b)
{
    switch (kind) {
    case RPNToken::Less:
        return a < b;
    case RPNToken::Greater:
        return a > b;
    case RPNToken::LessEqual:
        return a <= b;
    case RPNToken::GreaterEqual:
        return a >= b;
    case RPNToken::NotEqual:
        // With a NaN on either side this is true, and the other comparisons are false.
        return !(a == b);
    default:
        return a == b;
    }
}

} // namespace

TRPNNumericProgram TRPNNumericProgram::Compile(const TqzRPNExpr &AExpr)
{
    TRPNNumericProgram program;
    const auto &nodes = AExpr.RPNList();
    int depth = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const TRPNObject *node = nodes[i].get();
        Instruction instruction;
        if (const auto *operand = dynamic_cast<const TRPNOperand *>(node)) {
            // An integer, text or Boolean literal leaves the whole expression to the nodes.
            if (operand->Value.type() != Variant::Type::Double)
                return {};
            instruction.number = operand->Value.toDouble();
            ++depth;
        } else if (const auto *field = dynamic_cast<const TRPNDataField *>(node)) {
            if (field->Slot() < 0)
                return {};
            instruction.op = Op::Field;
            instruction.slot = field->Slot();
            instruction.name = field->GetString();
            ++depth;
        } else if (const auto *op = dynamic_cast<const TRPNOperator *>(node)) {
            switch (op->OperatorType) {
            case RPNToken::Plus: instruction.op = Op::Add; break;
            case RPNToken::Minus: instruction.op = Op::Subtract; break;
            case RPNToken::Multiply: instruction.op = Op::Multiply; break;
            case RPNToken::Divide: instruction.op = Op::Divide; break;
            case RPNToken::UnaryMinus: instruction.op = Op::Negate; break;
            // Changes neither the value nor the depth, so no instruction is written.
            case RPNToken::UnaryPlus: continue;
            default:
                // A comparison gives a Boolean, so only the last node may be one.
                if (!isComparison(op->OperatorType) || i + 1 != nodes.size())
                    return {};
                instruction.op = Op::Compare;
                instruction.comparison = op->OperatorType;
                break;
            }
            // A binary operator takes two values and leaves one; negation replaces its value. For
            // 2.5 + [A] * 3.5 the depth runs 1, 2, 3, 2, 1.
            if (instruction.op != Op::Negate)
                --depth;
        } else {
            return {};
        }
        if (depth < 1 || depth > MaxStack)
            return {};
        program.FStackSize = std::max(program.FStackSize, depth);
        program.FCode.push_back(std::move(instruction));
    }
    // An empty node list ends at depth 0 and is refused here.
    if (depth != 1)
        return {};
    return program;
}

bool TRPNNumericProgram::Run(const TqzExprEnvironment &AEnvironment, Variant &Result) const
{
    double stack[MaxStack];
    int top = -1;
    Variant field;
    for (const Instruction &instruction : FCode) {
        switch (instruction.op) {
        case Op::Number:
            stack[++top] = instruction.number;
            break;
        case Op::Field:
            AEnvironment.CalcDataFieldAt(instruction.slot, instruction.name, field);
            // A field's type is known only per row. A Null or integer value abandons this run with
            // Result untouched, and the next evaluation tries the program again.
            if (field.type() != Variant::Type::Double)
                return false;
            stack[++top] = field.toDouble();
            break;
        case Op::Add:
            --top;
            stack[top] += stack[top + 1];
            break;
        case Op::Subtract:
            --top;
            stack[top] -= stack[top + 1];
            break;
        case Op::Multiply:
            --top;
            stack[top] *= stack[top + 1];
            break;
        case Op::Divide:
            if (stack[top] == 0)
                return false; // the nodes raise the division error
            --top;
            stack[top] /= stack[top + 1];
            break;
        case Op::Negate:
            stack[top] = -stack[top];
            break;
        case Op::Compare:
            // Compile allows a comparison only as the last node, so returning here skips nothing.
            Result = Variant(compared(instruction.comparison, stack[top - 1], stack[top]));
            return true;
        }
    }
    Result = Variant(stack[0]);
    return true;
}
