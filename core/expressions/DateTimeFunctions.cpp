// Dates and times. The clock is the environment's, so hosts and tests
// decide what "now" is.

#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/ExprFunctions.h"
#include "core/expressions/RPNExpr.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace {

// DATE, TIME and NOW each read the clock anew when they are calculated. An expression that needs a
// date and a time of the same moment should take both from one NOW, because midnight may pass
// between two separate readings.
class TDateFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("DATE"); }
    static QString ParamTypes() { return QStringLiteral(""); }
    static QString Group() { return CoreTexts::GroupDateTime; }
    static QString Description()
    {
        return QStringLiteral("Returns current date.");
    }
    void Calc(Variant &Result) override;
};

class TTimeFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("TIME"); }
    static QString ParamTypes() { return QStringLiteral(""); }
    static QString Group() { return CoreTexts::GroupDateTime; }
    static QString Description()
    {
        return QStringLiteral("Returns current time.");
    }
    void Calc(Variant &Result) override;
};

class TNowFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("NOW"); }
    static QString ParamTypes() { return QStringLiteral(""); }
    static QString Group() { return CoreTexts::GroupDateTime; }
    static QString Description()
    {
        return QStringLiteral("Returns current date and time.");
    }
    void Calc(Variant &Result) override;
};

// Takes the weekday in the numbering of DateTimeCodec::dayOfWeek, the one DAYOFWEEK returns, so a
// result of DAYOFWEEK can be passed in directly.
class TLastWeekDayFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("LASTWEEKDAY"); }
    static QString ParamTypes() { return QStringLiteral("N"); }
    static QString Group() { return CoreTexts::GroupDateTime; }
    static QString ParamNames() { return QStringLiteral("week day (0-Monday, 1-Tuesday,...6-Sunday"); }
    static QString Description()
    {
        return QStringLiteral("Returns date of the last given week day");
    }
    void Calc(Variant &Result) override;
};

// Two numbers in the order of Params: the year, then the month.
class TDaysInMonthFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("DAYSINMONTH"); }
    static QString ParamTypes() { return QStringLiteral("NN"); }
    static QString Group() { return CoreTexts::GroupDateTime; }
    static QString ParamNames() { return QStringLiteral("year; month"); }
    static QString Description()
    {
        return QStringLiteral("Returns number of days in the given year and month.");
    }
    void Calc(Variant &Result) override;
};

class TDayOfWeekFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("DAYOFWEEK"); }
    static QString ParamTypes() { return QStringLiteral("D"); }
    static QString Group() { return CoreTexts::GroupDateTime; }
    static QString ParamNames() { return QStringLiteral("date"); }
    static QString Description()
    {
        return QStringLiteral("Returs which day of week is given date.");
    }
    void Calc(Variant &Result) override;
};

class TDayFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("DAY"); }
    static QString ParamTypes() { return QStringLiteral("D"); }
    static QString Group() { return CoreTexts::GroupDateTime; }
    static QString ParamNames() { return QStringLiteral("date"); }
    static QString Description()
    {
        return QStringLiteral("Extracts day from the given date.");
    }
    void Calc(Variant &Result) override;
};

class TWeekFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("WEEK"); }
    static QString ParamTypes() { return QStringLiteral("D"); }
    static QString Group() { return CoreTexts::GroupDateTime; }
    static QString ParamNames() { return QStringLiteral("date"); }
    static QString Description()
    {
        return QStringLiteral("Extracts week from the given date.");
    }
    void Calc(Variant &Result) override;
};

class TMonthFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("MONTH"); }
    static QString ParamTypes() { return QStringLiteral("D"); }
    static QString Group() { return CoreTexts::GroupDateTime; }
    static QString ParamNames() { return QStringLiteral("date"); }
    static QString Description()
    {
        return QStringLiteral("Extracts month from the given date.");
    }
    void Calc(Variant &Result) override;
};

class TYearFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("YEAR"); }
    static QString ParamTypes() { return QStringLiteral("D"); }
    static QString Group() { return CoreTexts::GroupDateTime; }
    static QString ParamNames() { return QStringLiteral("date"); }
    static QString Description()
    {
        return QStringLiteral("Extracts year from the given date.");
    }
    void Calc(Variant &Result) override;
};

// Moves a date by whole months and keeps its time of day. A negative number goes back, and a day
// the target month lacks becomes its last day.
class TIncMonthFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("INCMONTH"); }
    static QString ParamTypes() { return QStringLiteral("DN"); }
    static QString Group() { return CoreTexts::GroupDateTime; }
    static QString ParamNames() { return QStringLiteral("month; number"); }
    static QString Description()
    {
        return QStringLiteral("Return date that is number of months greater then the passed date.");
    }
    void Calc(Variant &Result) override;
};

class TEncodeDateFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("ENCODEDATE"); }
    static QString ParamTypes() { return QStringLiteral("NNN"); }
    static QString Group() { return CoreTexts::GroupDateTime; }
    static QString ParamNames() { return QStringLiteral("year; month; day"); }
    static QString Description()
    {
        return QStringLiteral("Returns date encoded from the given year, month and day.");
    }
    void Calc(Variant &Result) override;
};

class TEncodeTimeFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("ENCODETIME"); }
    static QString ParamTypes() { return QStringLiteral("NNN"); }
    static QString Group() { return CoreTexts::GroupDateTime; }
    static QString ParamNames() { return QStringLiteral("hour; minutes; seconds"); }
    static QString Description()
    {
        return QStringLiteral("Returns time encoded from the given hour, minutes and seconds.");
    }
    void Calc(Variant &Result) override;
};

// The one way to the clock in these functions: it asks the context of the owning expression on
// every call and stores nothing, so a clock injected by a host or test is in force for all of
// them.
double now(const TqzRPNExpr *owner)
{
    return owner->Context().Now();
}

void TDateFunction::Calc(Variant &Result)
{
    // datePart drops the time of day, which makes the result comparable with other pure dates,
    // such as those of ENCODEDATE.
    Result = Variant::fromDateTime(DateTimeCodec::datePart(now(FOwner)));
}

void TTimeFunction::Calc(Variant &Result)
{
    Result = Variant::fromDateTime(DateTimeCodec::timePart(now(FOwner)));
}

void TNowFunction::Calc(Variant &Result)
{
    Result = Variant::fromDateTime(now(FOwner));
}

// Counts back from today; an argument that names no day of the week would
// never match, so it is refused instead.
void TLastWeekDayFunction::Calc(Variant &Result)
{
    const double weekDay = Params[0].toDouble(Settings());
    // The test is written as a negated "in range", so that NaN, for which every comparison is
    // false, is refused too. The floor comparison refuses fractions such as 2.5, which the cast to
    // int below would otherwise quietly turn into 2.
    if (!(weekDay >= 1 && weekDay <= 7 && weekDay == std::floor(weekDay)))
        throw Exception(CoreTexts::ExprWeekDayOutOfRange.arg(Params[0].toText(Settings())));
    // The clock is read once, before the loop, so a midnight passing meanwhile cannot shift the
    // days being compared.
    const double today = DateTimeCodec::datePart(now(FOwner));
    // Starts at 0, so today itself is the answer when it is the day asked for. Seven days in a row
    // cover each weekday once, so a match comes within the loop. If today has number 3 and 5 is
    // asked for, the days run 3, 2, 1, 7, 6, 5 and the result is five days ago.
    for (int back = 0; back < 7; ++back) {
        if (DateTimeCodec::dayOfWeek(today - back) == int(weekDay)) {
            Result = Variant::fromDateTime(today - back);
            return;
        }
    }
}

void TDaysInMonthFunction::Calc(Variant &Result)
{
    const int year = Params[0].toInt(Settings());
    const int month = Params[1].toInt(Settings());
    // The month is checked before the codec is asked, and the message shows the parameter as the
    // expression gave it. The year is passed on without a check here. For 2024 and 2 the answer is
    // 29.
    if (month < 1 || month > 12)
        throw Exception(CoreTexts::ExprMonthOutOfRange.arg(Params[1].toText(Settings())));
    Result = Variant(DateTimeCodec::daysInMonth(year, month));
}

void TDayOfWeekFunction::Calc(Variant &Result)
{
    // Returns the number of the codec unchanged; LASTWEEKDAY compares with the same one, so both
    // must change together.
    Result = Variant(DateTimeCodec::dayOfWeek(Params[0].toDouble(Settings())));
}

void TDayFunction::Calc(Variant &Result)
{
    // DAY, MONTH and YEAR each decode the whole date-time and keep one part of it, so a time of
    // day in the parameter does no harm.
    Result = Variant(DateTimeCodec::decode(Params[0].toDouble(Settings())).day);
}

void TMonthFunction::Calc(Variant &Result)
{
    Result = Variant(DateTimeCodec::decode(Params[0].toDouble(Settings())).month);
}

void TYearFunction::Calc(Variant &Result)
{
    Result = Variant(DateTimeCodec::decode(Params[0].toDouble(Settings())).year);
}

void TWeekFunction::Calc(Variant &Result)
{
    const DateTimeCodec::DateTimeParts parts
        = DateTimeCodec::decode(Params[0].toDouble(Settings()));
    // Qt counts ISO 8601 weeks, which start on Monday and belong to the year that holds their
    // Thursday. The first days of January can thus fall into the last week of the year before: 1
    // January 2021 gives 53. The week-year that Qt can report is not returned, so WEEK together
    // with YEAR does not always name one week.
    Result = Variant(QDate(parts.year, parts.month, parts.day).weekNumber());
}

void TIncMonthFunction::Calc(Variant &Result)
{
    const double value = Params[0].toDouble(Settings());
    const DateTimeCodec::DateTimeParts parts = DateTimeCodec::decode(value);
    // Counts months from year 0 with January as 0, so that adding and splitting become plain
    // arithmetic. For 31 January 2024 plus 1 this is 2024 * 12 + 0 + 1 = 24289. The sum is built
    // in 64 bits, so a large number of months cannot overflow an int.
    const qint64 months = qint64(parts.year) * 12 + (parts.month - 1) + Params[1].toInt(Settings());
    // Division in C++ rounds toward zero; subtracting 11 first makes it round down for negative
    // counts. The remainder below then stays within 0 to 11: -1 gives year -1 and month 12, where
    // plain division would give year 0 and month 0.
    const qint64 year = months >= 0 ? months / 12 : (months - 11) / 12;
    const int month = int(months - year * 12) + 1;
    // Shortens the day to the length of the target month. From the example above, 24289 splits
    // into 2024 and month 2, and day 31 becomes 29. The step cannot be undone: one month back from
    // there is 29 January, not the 31st.
    const int day = std::min(parts.day, DateTimeCodec::daysInMonth(int(year), month));
    // The date is built anew and the time of day of the original value is put back, so 31 March
    // 2024 18:00 less one month is 29 February 2024 18:00.
    Result = Variant::fromDateTime(DateTimeCodec::combine(
        DateTimeCodec::encodeDate(int(year), month, day), DateTimeCodec::timePart(value)));
}

void TEncodeDateFunction::Calc(Variant &Result)
{
    // No range is checked here; year, month and day go to encodeDate as whole numbers, and what it
    // does with an impossible date is what the expression gets.
    Result = Variant::fromDateTime(DateTimeCodec::encodeDate(
        Params[0].toInt(Settings()), Params[1].toInt(Settings()), Params[2].toInt(Settings())));
}

void TEncodeTimeFunction::Calc(Variant &Result)
{
    // The last argument is fixed at 0, as an expression can give nothing finer than seconds.
    Result = Variant::fromDateTime(DateTimeCodec::encodeTime(
        Params[0].toInt(Settings()), Params[1].toInt(Settings()), Params[2].toInt(Settings()), 0));
}

} // namespace

void RegisterDateTimeFunctions(TqzExprEnvironment &Environment)
{
    // Functions without parameters are registered like the others; the empty ParamTypes text tells
    // them apart.
    Environment.RegisterFunction<TDateFunction>();
    Environment.RegisterFunction<TTimeFunction>();
    Environment.RegisterFunction<TNowFunction>();
    Environment.RegisterFunction<TLastWeekDayFunction>();
    Environment.RegisterFunction<TDaysInMonthFunction>();
    Environment.RegisterFunction<TDayOfWeekFunction>();
    Environment.RegisterFunction<TDayFunction>();
    Environment.RegisterFunction<TWeekFunction>();
    Environment.RegisterFunction<TMonthFunction>();
    Environment.RegisterFunction<TYearFunction>();
    Environment.RegisterFunction<TIncMonthFunction>();
    Environment.RegisterFunction<TEncodeDateFunction>();
    Environment.RegisterFunction<TEncodeTimeFunction>();
}
