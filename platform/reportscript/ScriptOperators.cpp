/*
 * Evaluates script operators on runtime values, choosing the meaning from the kinds of the
 * operands. binary() settles membership, sets and objects first, then unwraps scalars and passes
 * them to comparison, logic or arithmetic, while unary() handles a single scalar. The helpers rely
 * on that order: setOperation() reads .set without a check, and compare() and logical() expect an
 * operator from their own group. Operators must arrive as symbols or upper-case words, and nothing
 * is kept between calls.
 */
#include "ScriptOperators.h"

#include "ReportScriptTexts.h"
#include "ScriptError.h"

#include <cmath>

namespace T = ReportScriptTexts;

namespace ScriptOperators {

namespace {

constexpr qsizetype MaxTextLength = qsizetype(1) << 26;

[[noreturn]] void mismatch()
{
    throw EScriptError(T::TypeMismatch);
}

// The reference points into the argument, so use it only while that ScriptValue lives.
const Variant &scalarOf(const ScriptValue &value)
{
    if (value.kind != ScriptValue::Scalar)
        mismatch();
    return value.scalar;
}

// An empty Variant takes the integer paths, so Unassigned + 1 gives the integer 1.
bool isIntegral(const Variant &value)
{
    return value.isInteger() || value.isEmpty();
}

ScriptValue setOperation(const QString &op, const ScriptValue &left, const ScriptValue &right)
{
    if (op == u"+")
        return ScriptValue::fromSet(left.set | right.set);
    if (op == u"-")
        return ScriptValue::fromSet(left.set & ~right.set);
    if (op == u"*")
        return ScriptValue::fromSet(left.set & right.set);
    if (op == u"=")
        return Variant(left.set == right.set);
    if (op == u"<>")
        return Variant(left.set != right.set);
    // A subset leaves nothing once the right side is removed: for [1, 2] <= [1, 2, 3] the rest is
    // empty, so the answer is True. Equal sets pass both <= and >=.
    if (op == u"<=")
        return Variant((left.set & ~right.set).none());
    if (op == u">=")
        return Variant((right.set & ~left.set).none());
    mismatch();
}

ScriptValue compare(const QString &op, const Variant &left, const Variant &right)
{
    if (left.isNull() || right.isNull()) {
        const bool bothNull = left.isNull() && right.isNull();
        if (op == u"=")
            return Variant(bothNull);
        if (op == u"<>")
            return Variant(!bothNull);
        // Two Nulls count as equal, so <= and >= hold for them while < and > stay False.
        return Variant(bothNull && (op == u"<=" || op == u">="));
    }
    // The ordering is partial: if it comes back unordered, <> is True and the other five are
    // False.
    const std::partial_ordering order = Variant::compare(left, right);
    if (op == u"=")
        return Variant(order == 0);
    if (op == u"<>")
        return Variant(order != 0);
    if (op == u"<")
        return Variant(order < 0);
    if (op == u">")
        return Variant(order > 0);
    if (op == u"<=")
        return Variant(order <= 0);
    return Variant(order >= 0);
}

ScriptValue logical(const QString &op, const Variant &left, const Variant &right)
{
    if (left.isBoolean() && right.isBoolean()) {
        const bool a = left.toBool();
        const bool b = right.toBool();
        if (op == u"AND")
            return Variant(a && b);
        if (op == u"OR")
            return Variant(a || b);
        return Variant(a != b);
    }
    if (!isIntegral(left) || !isIntegral(right))
        mismatch();
    const qint64 a = left.toInt64();
    const qint64 b = right.toInt64();
    if (op == u"AND")
        return Variant(a & b);
    if (op == u"OR")
        return Variant(a | b);
    return Variant(a ^ b);
}

ScriptValue integerArithmetic(const QString &op, qint64 a, qint64 b)
{
    qint64 result = 0;
    bool overflow = false;
    if (op == u"+")
        overflow = __builtin_add_overflow(a, b, &result);
    else if (op == u"-")
        overflow = __builtin_sub_overflow(a, b, &result);
    else if (op == u"*")
        overflow = __builtin_mul_overflow(a, b, &result);
    else if (op == u"DIV" || op == u"MOD") {
        if (b == 0)
            throw EScriptError(T::DivisionByZero);
        // The quotient, 2^63, does not fit in 64 bits and C++ leaves that division undefined, so
        // this pair is answered without dividing.
        if (a == std::numeric_limits<qint64>::min() && b == -1)
            return Variant(op == u"DIV" ? a : qint64(0)); // wraps, as the machine does
        result = op == u"DIV" ? a / b : a % b;
    } else if (op == u"SHL") {
        // C++ leaves shift counts outside 0..63 undefined for 64-bit values, so they give 0 here.
        result = b < 0 || b > 63 ? 0 : qint64(quint64(a) << b);
    } else if (op == u"SHR") {
        // The unsigned cast fills with zeros from the left, so -1 SHR 1 gives 9223372036854775807
        // rather than -1.
        result = b < 0 || b > 63 ? 0 : qint64(quint64(a) >> b);
    }
    // Only +, - and * can set the flag. 9223372036854775807 + 1 goes on as about 9.22e18, and the
    // wrapped result is dropped.
    if (overflow) // too large for an integer: go on as a float
        return Variant(op == u"+" ? double(a) + double(b)
                       : op == u"-" ? double(a) - double(b) : double(a) * double(b));
    return Variant(result);
}

ScriptValue arithmetic(const QString &op, const Variant &left, const Variant &right)
{
    if (left.isNull() || right.isNull())
        return Variant::null();
    // Tested before Booleans are refused, so one text operand is enough to join, even with a
    // Boolean beside it.
    if (op == u"+" && (left.isText() || right.isText())) {
        const QString a = left.toText();
        const QString b = right.toText();
        // The lengths are added first, so an oversized text is never built.
        if (a.size() + b.size() > MaxTextLength)
            throw EScriptError(ReportScriptTexts::TextTooLong);
        return Variant(a + b);
    }
    if (left.isText() || right.isText() || left.isBoolean() || right.isBoolean())
        mismatch();
    if (op == u"DIV" || op == u"MOD" || op == u"SHL" || op == u"SHR") {
        if (!isIntegral(left) || !isIntegral(right))
            mismatch();
        return integerArithmetic(op, left.toInt64(), right.toInt64());
    }
    if (op == u"/") {
        // Must come before the integer branch: 7 / 2 is 3.5 even for two integers.
        const double divisor = right.toDouble();
        if (divisor == 0)
            throw EScriptError(T::DivisionByZero);
        return Variant(left.toDouble() / divisor);
    }
    if (isIntegral(left) && isIntegral(right))
        return integerArithmetic(op, left.toInt64(), right.toInt64());
    const bool currency = left.type() == Variant::Type::Currency
                       || right.type() == Variant::Type::Currency;
    const bool dateTime = left.isDateTime() || right.isDateTime();
    const double a = left.toDouble();
    const double b = right.toDouble();
    const double result = op == u"+" ? a + b : op == u"-" ? a - b : a * b;
    // Currency survives only if neither operand is a float and the result is finite and below the
    // bound; otherwise the date and float rules below decide.
    if (currency && !left.isFloat() && !right.isFloat() && std::isfinite(result)
        && std::abs(result) < 9e14)
        return Variant(Currency::fromDouble(result));
    // The difference of two dates also lands here and stays a date-time value; a product becomes a
    // plain float.
    if (dateTime && op != u"*" && std::isfinite(result))
        return Variant::fromDateTime(result);
    return Variant(result);
}

} // namespace

// Text counts only when it is exactly one UTF-16 unit, giving its code: 'A' is 65, while '' and
// 'AB' raise the mismatch error.
qint64 ordinal(const ScriptValue &value)
{
    const Variant &scalar = scalarOf(value);
    if (scalar.isText()) {
        const QString text = scalar.toText();
        if (text.size() != 1)
            mismatch();
        return text.at(0).unicode();
    }
    if (scalar.isBoolean())
        return scalar.toBool() ? 1 : 0;
    if (!isIntegral(scalar))
        mismatch();
    return scalar.toInt64();
}

bool isTrue(const ScriptValue &value)
{
    const Variant &scalar = scalarOf(value);
    // A condition that works out to Null raises an error instead of counting as False.
    if (scalar.isNull())
        mismatch();
    return scalar.toBool();
}

ScriptValue binary(const QString &op, const ScriptValue &left, const ScriptValue &right)
{
    if (op == u"IN") {
        if (right.kind != ScriptValue::Set)
            mismatch();
        const qint64 at = ordinal(left);
        // The range is checked before the cast, so -1 or 300 is simply not a member.
        return Variant(at >= 0 && at < 256 && right.set.test(size_t(at)));
    }
    if (left.kind == ScriptValue::Set && right.kind == ScriptValue::Set)
        return setOperation(op, left, right);
    if (left.kind == ScriptValue::Object || right.kind == ScriptValue::Object) {
        if (op != u"=" && op != u"<>")
            mismatch();
        const bool same = left.objectOrNull() == right.objectOrNull();
        return Variant(op == u"=" ? same : !same);
    }
    const Variant &a = scalarOf(left);
    const Variant &b = scalarOf(right);
    if (op == u"=" || op == u"<>" || op == u"<" || op == u">" || op == u"<=" || op == u">=")
        return compare(op, a, b);
    if (op == u"AND" || op == u"OR" || op == u"XOR") {
        // Null wins before the other value is looked at: False AND Null is Null.
        if (a.isNull() || b.isNull())
            return Variant::null();
        return logical(op, a, b);
    }
    return arithmetic(op, a, b);
}

ScriptValue unary(const QString &op, const ScriptValue &operand)
{
    const Variant &value = scalarOf(operand);
    if (value.isNull())
        return Variant::null();
    if (op == u"NOT") {
        if (value.isBoolean())
            return Variant(!value.toBool());
        if (!isIntegral(value))
            mismatch();
        // All 64 bits are flipped: NOT 5 is -6.
        return Variant(~value.toInt64());
    }
    if (value.isText() || value.isBoolean())
        mismatch();
    if (op == u"+")
        return operand;
    if (isIntegral(value)) {
        const qint64 v = value.toInt64();
        // The smallest integer has no positive counterpart in 64 bits, so its negation goes on as
        // a float.
        if (v == std::numeric_limits<qint64>::min())
            return Variant(-double(v));
        return Variant(-v);
    }
    if (value.type() == Variant::Type::Currency)
        return Variant(Currency::fromDouble(-value.toDouble()));
    return Variant(-value.toDouble());
}

} // namespace ScriptOperators
