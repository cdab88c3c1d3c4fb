/*
 * Applies operators to values and evaluates operator nodes in a postfix list. GetValue gathers
 * operand values by moving the owner's cursor backwards, then hands them to ApplyBinary or
 * ApplyUnary, which pick a helper by the kinds of the values. Right operands waiting for their
 * left side are kept in the nodes, and the cursor belongs to the expression, so one expression
 * must not be evaluated by two callers at once. An exception raised while an operator is applied
 * is rethrown with the operands in its text.
 */
#include "core/expressions/RPNOperator.h"

#include "core/expressions/ExprException.h"
#include "core/expressions/RPNExpr.h"
#include "core/expressions/RPNToken.h"
#include "core/support/CoreTexts.h"

#include <cmath>
#include <limits>

namespace {

using namespace RPNToken;

[[noreturn]] void raiseNotApplicable()
{
    throw Exception(CoreTexts::ExprOperatorNotApplicable);
}

// Integer arithmetic applies to the integer kinds and to what converts to a
// whole number without loss (Empty is 0, Booleans are -1 and 0).
bool isWhole(const Variant &value)
{
    return value.isInteger() || value.isEmpty() || value.isBoolean();
}

// Picks the kind of a whole result: 32 bits when no operand was 64-bit and the value fits,
// otherwise 64 bits. For 32-bit operands 2147483647 + 1 gives 2147483648, which does not fit and
// comes back as a 64-bit value.
Variant integerResult(qint64 value, bool wide)
{
    if (!wide && value >= std::numeric_limits<qint32>::min()
        && value <= std::numeric_limits<qint32>::max())
        return Variant(int(value));
    return Variant(static_cast<long long>(value));
}

bool isWide(const Variant &left, const Variant &right)
{
    return left.type() == Variant::Type::Int64 || right.type() == Variant::Type::Int64;
}

Variant arithmetic(quint16 op, const Variant &left, const Variant &right,
                   const RegionalSettings &settings)
{
    if (left.isNull() || right.isNull())
        return Variant::null();
    if (isWhole(left) && isWhole(right)) {
        const qint64 a = left.toInt64(settings);
        const qint64 b = right.toInt64(settings);
        qint64 result = 0;
        bool overflow = false;
        switch (op) {
        case Plus:
            overflow = __builtin_add_overflow(a, b, &result);
            break;
        case Minus:
            overflow = __builtin_sub_overflow(a, b, &result);
            break;
        default:
            overflow = __builtin_mul_overflow(a, b, &result);
            break;
        }
        // A result beyond 64 bits is computed again below as a double, so it may lose precision
        // but does not wrap around.
        if (!overflow)
            return integerResult(result, isWide(left, right));
    }
    const double a = left.toDouble(settings);
    const double b = right.toDouble(settings);
    switch (op) {
    case Plus:
        return Variant(a + b);
    case Minus:
        return Variant(a - b);
    default:
        return Variant(a * b);
    }
}

Variant quotient(const Variant &left, const Variant &right, const RegionalSettings &settings)
{
    if (left.isNull() || right.isNull())
        return Variant::null();
    const double a = left.toDouble(settings);
    const double b = right.toDouble(settings);
    // Zero is tested first because dividing doubles would quietly give infinity or NaN. 0 / 0 and
    // NaN / 0 raise the invalid operation message, 5 / 0 the division by zero one.
    if (b == 0)
        throw Exception(a == 0 || std::isnan(a) ? CoreTexts::InvalidFloatOperation
                                                : CoreTexts::FloatDivisionByZero);
    return Variant(a / b);
}

// With an unordered result each test is false except NotEqual, which holds.
bool compared(quint16 op, std::partial_ordering order)
{
    switch (op) {
    case Less:
        return order < 0;
    case Greater:
        return order > 0;
    case LessEqual:
        return order <= 0;
    case GreaterEqual:
        return order >= 0;
    case NotEqual:
        return order != 0;
    default:
        return order == 0;
    }
}

// Relies on the comparison kinds lying in one unbroken range from Less to Equal.
bool isComparison(quint16 op)
{
    return op >= Less && op <= Equal;
}

// Text that reads as a number is not converted: '5' - 2 raises the not-applicable error, and '10'
// < '9' is true because "1" sorts before "9".
Variant onText(quint16 op, const Variant &left, const Variant &right,
               const RegionalSettings &settings)
{
    const QString a = left.toText(settings);
    const QString b = right.toText(settings);
    if (op == Plus)
        return Variant(a + b);
    if (!isComparison(op))
        raiseNotApplicable();
    return Variant(compared(op, QString::compare(a, b, Qt::CaseSensitive) <=> 0));
}

Variant logical(quint16 op, const Variant &left, const Variant &right,
                const RegionalSettings &settings)
{
    // Null decides before any truth value is looked at, so False AND Null is Null, not False.
    if (left.isNull() || right.isNull())
        return Variant::null();
    if (left.isBoolean() && right.isBoolean()) {
        const bool a = left.toBool(settings);
        const bool b = right.toBool(settings);
        return Variant(op == And ? (a && b) : (a || b));
    }
    // A Boolean paired with a number is computed on bits. True counts as -1, which has all bits
    // set, so True AND 6 gives 6.
    const qint64 a = left.toInt64(settings);
    const qint64 b = right.toInt64(settings);
    return integerResult(op == And ? (a & b) : (a | b), isWide(left, right));
}

Variant negated(const Variant &operand, const RegionalSettings &settings)
{
    switch (operand.type()) {
    case Variant::Type::Null:
        return operand;
    case Variant::Type::Single:
        return Variant(-float(operand.toDouble(settings)));
    case Variant::Type::Double:
    case Variant::Type::Text:
        return Variant(-operand.toDouble(settings));
    case Variant::Type::DateTime:
        return Variant::fromDateTime(-operand.toDouble(settings));
    case Variant::Type::Currency: {
        const qint64 scaled = operand.toCurrency(settings).scaled();
        // The lowest 64-bit number has no positive counterpart, so negating it would overflow;
        // such an amount becomes a double instead.
        if (scaled == std::numeric_limits<qint64>::min())
            return Variant(-operand.toDouble(settings));
        return Variant(Currency::fromScaled(-scaled));
    }
    // Takes Empty and Booleans as well as integers, so minus True is 1. Negating the lowest 32-bit
    // value gives 2147483648, which integerResult widens to 64 bits.
    default: {
        const qint64 value = operand.toInt64(settings);
        if (value == std::numeric_limits<qint64>::min())
            return Variant(-double(value));
        return integerResult(-value, operand.type() == Variant::Type::Int64);
    }
    }
}

Variant inverted(const Variant &operand, const RegionalSettings &settings)
{
    if (operand.isNull())
        return operand;
    if (operand.isBoolean())
        return Variant(!operand.toBool(settings));
    // Text spelling True or False in any case, with blanks around it ignored, is inverted as a
    // Boolean; other text has to convert to an integer.
    if (operand.isText()) {
        const QString trimmed = operand.toText(settings).trimmed();
        if (trimmed.compare(QLatin1StringView("True"), Qt::CaseInsensitive) == 0
            || trimmed.compare(QLatin1StringView("False"), Qt::CaseInsensitive) == 0)
            return Variant(!operand.toBool(settings));
    }
    // Flips the bits, so NOT 5 is -6.
    return integerResult(~operand.toInt64(settings), operand.type() == Variant::Type::Int64);
}

// An operand in an error message; a value that cannot be shown names its kind.
QString shown(const Variant &value, const RegionalSettings &settings)
{
    // Runs while another error is being reported, so a failing conversion must not take the place
    // of that error.
    try {
        return value.toText(settings);
    } catch (const Exception &) {
        return value.typeName();
    }
}

} // namespace

// The kind alone decides how many operands evaluation consumes, so a sign must come as UnaryPlus
// or UnaryMinus, not as Plus or Minus.
TRPNOperator::TRPNOperator(TqzRPNExpr *AOwner, quint16 AOperatorType, const QString &AOperatorStr)
    : TRPNObject(AOwner, otOperator)
    , OperatorType(AOperatorType)
    , OperatorStr(AOperatorStr)
    , FUnary(AOperatorType == Not || AOperatorType == UnaryPlus || AOperatorType == UnaryMinus)
{}

Variant TRPNOperator::ApplyBinary(quint16 OperatorType, const Variant &Left, const Variant &Right,
                                  const RegionalSettings &Settings)
{
    // Two doubles are by far the most common case: spare them the dispatch.
    if (Left.type() == Variant::Type::Double && Right.type() == Variant::Type::Double) {
        const double a = Left.toDouble(Settings);
        const double b = Right.toDouble(Settings);
        switch (OperatorType) {
        case Plus:
            return Variant(a + b);
        case Minus:
            return Variant(a - b);
        case Multiply:
            return Variant(a * b);
        case Divide:
            // A zero divisor leaves the shortcut so that quotient raises the fitting error.
            if (b != 0)
                return Variant(a / b);
            break;
        default:
            break;
        }
    }
    // Text is tested before Null, so a text operand beside a Null one follows the text rules.
    if (Left.isText() || Right.isText())
        return onText(OperatorType, Left, Right, Settings);
    switch (OperatorType) {
    case Multiply:
        return arithmetic(OperatorType, Left, Right, Settings);
    case Divide:
        return quotient(Left, Right, Settings);
    case Plus:
    case Minus:
        // Only a Null on the left is neutral: Null - 5 gives -5, while 5 - Null goes on to
        // arithmetic and gives Null.
        if (Left.isNull())
            return OperatorType == Plus ? Right : negated(Right, Settings);
        // The date-time has to stand on the left to keep its kind; a number plus a date-time goes
        // on to arithmetic.
        if (Left.isDateTime() && Right.isNumber()) {
            const double a = Left.toDouble(Settings);
            const double b = Right.toDouble(Settings);
            return Variant::fromDateTime(OperatorType == Plus ? a + b : a - b);
        }
        return arithmetic(OperatorType, Left, Right, Settings);
    case And:
    case Or:
        return logical(OperatorType, Left, Right, Settings);
    default:
        if (isComparison(OperatorType))
            return Variant(compared(OperatorType, Variant::compare(Left, Right, Settings)));
        raiseNotApplicable();
    }
}

Variant TRPNOperator::ApplyUnary(quint16 OperatorType, const Variant &Operand,
                                 const RegionalSettings &Settings)
{
    switch (OperatorType) {
    case Not:
        return inverted(Operand, Settings);
    case UnaryMinus:
        return negated(Operand, Settings);
    // Unary plus returns the operand as it is, without converting text to a number.
    default:
        return Operand;
    }
}

void TRPNOperator::RaiseCantCalculate(const Variant *Left, const Variant &Right,
                                      const Exception &Error) const
{
    const RegionalSettings &settings = FOwner->Settings();
    const QString operands = Left ? shown(*Left, settings) + OperatorStr + shown(Right, settings)
                                  : OperatorStr + u' ' + shown(Right, settings);
    throw EExprException(CoreTexts::ExprCantCalculate + operands + QStringLiteral(".\r\n")
                         + Error.message() + u'.');
}

// A binary operator whose left operand is a binary operator too (a + b + c
// + ...) does not evaluate it by recursion, so a long chain needs no stack:
// walking down the left operands evaluates every right operand, the
// outermost first, just as nested calls would; then the innermost left
// operand is evaluated and the operators apply from the innermost out.
void TRPNOperator::GetValue(Variant &Result)
{
    if (FUnary) {
        GetUnaryValue(Result);
        return;
    }
    TqzRPNExpr *owner = FOwner;
    TRPNOperator *op = this;
    for (;;) {
        // The right operand ends just before its operator, and evaluating it leaves the cursor on
        // the root of the left one. For a + b + c, stored as a b + c +, the loop reads c, steps
        // onto the inner "+", reads b and stops at a.
        owner->SetPosition(owner->Position() - 1);
        owner->Node(owner->Position())->GetValue(op->FRight);
        if (owner->Position() < 0 || !IsBinary(*owner->Node(owner->Position())))
            break;
        auto *left = static_cast<TRPNOperator *>(owner->Node(owner->Position()));
        left->FChainUp = op;
        op = left;
    }
    Variant value;
    // When no node is left before the right operand, the left value counts as Null.
    if (owner->Position() >= 0)
        owner->Node(owner->Position())->GetValue(value);
    else
        value = Variant::null();
    for (;;) {
        const Variant right = std::move(op->FRight);
        value = op->Applied(value, right);
        // The outermost operator got no link in this call, so the walk must end before its
        // FChainUp is read.
        if (op == this)
            break;
        op = op->FChainUp;
    }
    Result = std::move(value);
}

void TRPNOperator::GetUnaryValue(Variant &Result)
{
    TqzRPNExpr *owner = FOwner;
    owner->SetPosition(owner->Position() - 1);
    Variant operand;
    // Evaluated outside the try block, so an error from inside the operand keeps its own message
    // and is not wrapped again.
    owner->Node(owner->Position())->GetValue(operand);
    try {
        Result = ApplyUnary(OperatorType, operand, owner->Settings());
    } catch (const Exception &error) {
        RaiseCantCalculate(nullptr, operand, error);
    }
}

// Both values are already computed here, so only a failure of this one operator is wrapped.
Variant TRPNOperator::Applied(const Variant &Left, const Variant &Right) const
{
    try {
        return ApplyBinary(OperatorType, Left, Right, FOwner->Settings());
    } catch (const Exception &error) {
        RaiseCantCalculate(&Left, Right, error);
    }
}
