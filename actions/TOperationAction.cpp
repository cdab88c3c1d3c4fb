/*
 * Computes one fixed operation on two expanded texts and gives the result to this action or to a
 * named one. Execute finds the receiver first, so a wrong name fails before the operands are
 * expanded, then passes the texts to Calculate. Calculate is static and works from its arguments
 * alone, with the helpers above it guarding ranges and divisors. The four basic math operations
 * read operands with StrToNum; whole-number division, remainder and date steps use the strict
 * integerOf.
 */
#include "actions/TOperationAction.h"

#include "actions/AssignResultTo.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/DateUtils.h"
#include "core/values/StrToNum.h"

#include <algorithm>
#include <limits>

namespace {

// The strict integer reading: anything but a whole number fails.
int integerOf(const QString &text)
{
    // "12" reads as 12; "12.5", "0x10" and an empty text raise an error.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(CoreTexts::ExprNotAnInteger.arg(text));
    return value;
}

// Needed for one quotient: -2147483648 div -1 is 2147483648, which fits the 64-bit operands but
// not an int.
int checkedInt(qint64 value)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw EConvertError(QStringLiteral("Integer overflow"));
    return int(value);
}

double divide(double a, double b)
{
    // Zero by zero has an error of its own, apart from any other number by zero; without the test
    // the result would be NaN or infinity.
    if (b == 0)
        throw Exception(a == 0 ? CoreTexts::InvalidFloatOperation : CoreTexts::FloatDivisionByZero);
    return a / b;
}

// Moves a date by whole months, keeping the day of the month or taking the
// last day of a shorter target month; the time of day stays.
double incMonth(double value, qint64 months)
{
    const DateTimeCodec::DateTimeParts parts = DateTimeCodec::decode(value);
    // Counts months from January of year 0, so a step across a year end needs no special case. 31
    // January 2023 plus 1 gives 2023 * 12 + 0 + 1 = 24277, which is year 2023, month 2, and the
    // day becomes min(31, 28) = 28.
    const qint64 total = qint64(parts.year) * 12 + (parts.month - 1) + months;
    // Integer division rounds towards zero, so a negative total needs its own branch to round down
    // and keep the month within 1 to 12: -1 gives year -1, month 12. The range check then refuses
    // that year before it is encoded.
    const qint64 year = total >= 0 ? total / 12 : (total - 11) / 12;
    const int month = int(total - year * 12) + 1;
    if (year < 1 || year > 9999)
        throw EConvertError(QStringLiteral("Date is out of range"));
    const int day = std::min(parts.day, DateTimeCodec::daysInMonth(int(year), month));
    return DateTimeCodec::combine(DateTimeCodec::encodeDate(int(year), month, day),
                                  DateTimeCodec::timePart(value));
}

// The range [start, end] cut to a text of the length; empty when nothing of
// it lies inside.
std::pair<qsizetype, qsizetype> cutRange(qsizetype length, int start, int end)
{
    // Yields a start and a count. For length 5, the range 1 to 3 gives {1, 3}, -2 to 9 gives {0,
    // 5}, and 4 to 2 gives {4, 0}, which deletes nothing or copies an empty text.
    const qsizetype first = std::max(0, start);
    const qsizetype last = std::min<qsizetype>(end, length - 1);
    return {first, last >= first ? last - first + 1 : 0};
}

} // namespace

Variant TOperationAction::Calculate(TActionOperation operation, const QString &a, const QString &b,
                                    int copyStart, int copyEnd)
{
    switch (operation) {
    case opNone:
        return Variant(a);
    case opMathPlus:
        return Variant(StrToNum(a) + StrToNum(b));
    case opMathMinus:
        return Variant(StrToNum(a) - StrToNum(b));
    case opMathMultiply:
        return Variant(StrToNum(a) * StrToNum(b));
    case opMathDivide:
        return Variant(divide(StrToNum(a), StrToNum(b)));
    case opMathDiv:
    case opMathMod: {
        const qint64 dividend = integerOf(a);
        const qint64 divisor = integerOf(b);
        if (divisor == 0)
            throw Exception(CoreTexts::DivisionByZero);
        // The quotient is cut towards zero and the remainder takes the dividend's sign: -7 div 2
        // is -3 and -7 mod 2 is -1.
        return Variant(checkedInt(operation == opMathDiv ? dividend / divisor : dividend % divisor));
    }
    case opTextLength:
        // Counts UTF-16 units, as the ranges do, so a character outside the basic plane counts as
        // two.
        return Variant(int(a.size()));
    case opTextAdd:
        return Variant(a + b);
    case opTextDelete: {
        const auto [first, count] = cutRange(a.size(), copyStart, copyEnd);
        return Variant(QString(a).remove(first, count));
    }
    case opTextCopy: {
        const auto [first, count] = cutRange(a.size(), copyStart, copyEnd);
        return Variant(a.mid(first, count));
    }
    case opDateAddDay:
        return Variant(GuessStrToDate(a, QString()) + integerOf(b));
    case opDateAddMonth:
        return Variant::fromDateTime(incMonth(GuessStrToDate(a, QString()), integerOf(b)));
    case opDateAddYear:
        // Years go through the month step, so 29 February 2024 plus 1 becomes 28 February 2025.
        // The product is taken in 64 bits because twelve times a large int would overflow.
        return Variant::fromDateTime(incMonth(GuessStrToDate(a, QString()), 12 * qint64(integerOf(b))));
    }
    return Variant(a);
}

void TOperationAction::Execute()
{
    TJuxtornScript *project = GetProject();
    // Stays null when the result goes to this action itself.
    IValueAction *receiver = nullptr;
    if (!AssignsToSelf(AssignResultTo)) {
        TJuxScriptAction *target = project->ActionByName(AssignResultTo);
        if (!target)
            throw Exception(ActionTexts::ActionNotFound.arg(AssignResultTo));
        // The named action must also implement IValueAction; the cast tests this at run time and
        // gives null if it does not.
        receiver = dynamic_cast<IValueAction *>(target);
        if (!receiver)
            throw Exception(ActionTexts::ActionCannotHoldResult.arg(AssignResultTo));
    }
    const QString a = project->GetVarText(Value1, nfaException);
    const QString b = project->GetVarText(Value2, nfaException);
    const Variant value = Calculate(Operation, a, b, CopyStart, CopyEnd);
    if (receiver)
        receiver->SetValue(value);
    else
        SetValue(value);
    LogExecuted(ActionTexts::OperationReturns.arg(value.toText()));
}

const NameRules &TOperationAction::GetNameRules() const
{
    static const NameRules rules{
        {"Value1", NameRule::PlainDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Value2", NameRule::PlainDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"AssignResultTo", NameRule::PlainAction, NameRule::KeepForParameter, NameRule::EqualsName},
    };
    return rules;
}
