#pragma once

#include "core/expressions/RPNObject.h"

class Exception;

// An operator: binary ones take the two subtrees before them, the unary
// ones (NOT, sign) the one subtree before them.
//
// With a text operand both operands become text: "+" concatenates, the
// comparisons compare by UTF-16 code unit, anything else is not applicable.
// Otherwise "*", "+", "-" keep an integer kind for two integers and give a
// float else, a Null operand gives Null; "/" always gives a float; a
// date-time plus or minus a number stays a date-time; "+" and "-" with a
// Null left operand give the right one (negated for "-"). Comparisons order
// Null below everything. AND and OR are logical on Booleans, bitwise on
// integers. An error while applying the operator is raised as "Can't
// calculate" with the operands and the inner message.
class TRPNOperator : public TRPNObject
{
public:
    TRPNOperator(TqzRPNExpr *AOwner, quint16 AOperatorType, const QString &AOperatorStr);

    QString GetString() const override { return OperatorStr; }
    void GetValue(Variant &Result) override;

    bool IsUnary() const { return FUnary; }
    // Whether a node is an operator with two operands.
    static bool IsBinary(const TRPNObject &Node)
    {
        return Node.ObjectType() == otOperator && !static_cast<const TRPNOperator &>(Node).FUnary;
    }

    // The operators applied to values, for anything that computes like an
    // expression.
    static Variant ApplyBinary(quint16 OperatorType, const Variant &Left, const Variant &Right,
                               const RegionalSettings &Settings);
    static Variant ApplyUnary(quint16 OperatorType, const Variant &Operand,
                              const RegionalSettings &Settings);

    quint16 OperatorType;
    QString OperatorStr;

private:
    void GetUnaryValue(Variant &Result);
    // This operator applied to its operands' values, errors wrapped.
    Variant Applied(const Variant &Left, const Variant &Right) const;
    [[noreturn]] void RaiseCantCalculate(const Variant *Left, const Variant &Right,
                                         const Exception &Error) const;

    bool FUnary;
    // While a chain of binary operators (a + b - c ...) is evaluated: this
    // operator's right operand value and the operator whose left operand
    // this one is.
    Variant FRight;
    TRPNOperator *FChainUp = nullptr;
};
