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

    // The operators applied to values, for anything that computes like an
    // expression.
    static Variant ApplyBinary(quint16 OperatorType, const Variant &Left, const Variant &Right,
                               const RegionalSettings &Settings);
    static Variant ApplyUnary(quint16 OperatorType, const Variant &Operand,
                              const RegionalSettings &Settings);

    quint16 OperatorType;
    QString OperatorStr;

private:
    [[noreturn]] void RaiseCantCalculate(const Variant *Left, const Variant &Right,
                                         const Exception &Error) const;

    bool FUnary;
};
