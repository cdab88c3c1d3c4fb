// Conversions between texts, numbers and date-times under the regional
// settings of the environment.

#include "core/expressions/ExprEnvironment.h"
#include "core/expressions/ExprFunctions.h"
#include "core/expressions/RPNExpr.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/DateTimeFormat.h"
#include "core/values/NumberFormat.h"
#include "core/values/StrToNum.h"

#include <algorithm>

namespace {

// Answers by trying the same conversion that STRTONUM makes, so the two agree on what a number is
// under the same settings.
class TIsNumFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("ISNUM"); }
    static QString ParamTypes() { return QStringLiteral("V"); }
    static QString Group() { return CoreTexts::GroupConvert; }
    static QString Description()
    {
        return QStringLiteral("Checks if parameter can be converted to number.");
    }
    void Calc(Variant &Result) override;
};

// Answers by trying strToDate, the reader behind STRTODATE; a change to the accepted date texts
// therefore reaches both functions at once.
class TIsDateFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("ISDATE"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupConvert; }
    static QString Description()
    {
        return QStringLiteral("Checks if parameter can be converted to date.");
    }
    void Calc(Variant &Result) override;
};

// Pairs with STRTOTIME in the same way: both read the text with DateTimeFormat::textToTime.
class TIsTimeFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("ISTIME"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupConvert; }
    static QString Description()
    {
        return QStringLiteral("Checks if parameter can be converted to time.");
    }
    void Calc(Variant &Result) override;
};

class TStrToNumFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("STRTONUM"); }
    static QString ParamTypes() { return QStringLiteral("V"); }
    static QString Group() { return CoreTexts::GroupConvert; }
    static QString Description()
    {
        return QStringLiteral("Converts string to number.");
    }
    void Calc(Variant &Result) override;
};

class TStrToDateFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("STRTODATE"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupConvert; }
    static QString Description()
    {
        return QStringLiteral("Converts string to date.");
    }
    void Calc(Variant &Result) override;
};

class TStrToTimeFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("STRTOTIME"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return CoreTexts::GroupConvert; }
    static QString Description()
    {
        return QStringLiteral("Converts string to time.");
    }
    void Calc(Variant &Result) override;
};

class TNumToStrFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("NUMTOSTR"); }
    static QString ParamTypes() { return QStringLiteral("N"); }
    static QString Group() { return CoreTexts::GroupConvert; }
    static QString ParamNames() { return QStringLiteral("number"); }
    static QString Description()
    {
        return QStringLiteral("Converts number to string.");
    }
    void Calc(Variant &Result) override;
};

class TDateToStrFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("DATETOSTR"); }
    static QString ParamTypes() { return QStringLiteral("D"); }
    static QString Group() { return CoreTexts::GroupConvert; }
    static QString ParamNames() { return QStringLiteral("date"); }
    static QString Description()
    {
        return QStringLiteral("Converts date to string.");
    }
    void Calc(Variant &Result) override;
};

class TTimeToStrFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("TIMETOSTR"); }
    static QString ParamTypes() { return QStringLiteral("D"); }
    static QString Group() { return CoreTexts::GroupConvert; }
    static QString ParamNames() { return QStringLiteral("time"); }
    static QString Description()
    {
        return QStringLiteral("Converts time to string.");
    }
    void Calc(Variant &Result) override;
};

// The type letters stand in the order of Params: the pattern is Params[0] and the value Params[1].
class TFormatFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("FORMAT"); }
    static QString ParamTypes() { return QStringLiteral("SV"); }
    static QString Group() { return CoreTexts::GroupConvert; }
    static QString ParamNames() { return QStringLiteral("format; value"); }
    static QString Description()
    {
        return QStringLiteral("Formats given value with given format.");
    }
    void Calc(Variant &Result) override;
};

// Accepts the ASCII digits alone, unlike QChar::isDigit, which also takes the digits of other
// scripts. In strToDate such a foreign digit therefore ends the first number and is taken as the
// separator.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads one part of a date as a whole number. An empty part, as between the separators of
// "12..2024", or one too large for an int fails in toInt and throws EConvertError naming the part.
int partToInt(const QString &part)
{
    bool ok = false;
    const int value = part.toInt(&ok);
    if (!ok)
        throw EConvertError(CoreTexts::ExprNotAnInteger.arg(part));
    return value;
}

// Three numbers split by two equal separators: the first non-digit and its
// next occurrence. A number above 1000 is the year, a number above 12 the
// day; what stays ambiguous is read by the regional short date format.
double strToDate(const QString &text, const RegionalSettings &settings)
{
    // For "24.12.2023" the first separator is the dot at index 2 and the second stands at index 5,
    // which gives a = 24, b = 12 and c = 2023.
    const auto firstSeparator = std::find_if(text.begin(), text.end(),
                                             [](QChar c) { return !isDigit(c); });
    // Reached by an empty text and by one made of digits only, such as "20231224".
    if (firstSeparator == text.end())
        throw Exception(CoreTexts::CannotFindTwoSeparators);
    const qsizetype first = firstSeparator - text.begin();
    const QChar separator = text.at(first);
    // Looks for the same character again, so mixed separators as in "24.12/2023" are refused.
    const qsizetype second = text.indexOf(separator, first + 1);
    if (second < 0)
        throw Exception(CoreTexts::CannotFindTwoSeparators);
    // All three parts must be numbers before any order is tried, so the regional reading below
    // never sees a text with a non-numeric part. Whatever follows the second separator belongs to
    // c, hence "24.12.2023 10:00" fails here.
    const int a = partToInt(text.left(first));
    const int b = partToInt(text.mid(first + 1, second - first - 1));
    const int c = partToInt(text.mid(second + 1));
    // Year first. The middle number is the month unless it is above 12: "2023-12-25" and
    // "2023-25-12" both give 25 December 2023.
    if (a > 1000)
        return b > 12 ? DateTimeCodec::encodeDate(a, c, b) : DateTimeCodec::encodeDate(a, b, c);
    // Year last with the day in the middle: "12/25/2023" is read as month 12, day 25.
    if (c > 1000 && b > 12)
        return DateTimeCodec::encodeDate(c, a, b);
    // Year last with the day in front: "24.12.2023" fails the test above, because 12 is not
    // greater than 12, and is read here as day 24, month 12.
    if (c > 1000 && a > 12)
        return DateTimeCodec::encodeDate(c, b, a);
    // Left are texts whose order the numbers do not settle, such as "03/04/2023", and those
    // without a number above 1000, such as "24.12.23". The separator found is replaced by the
    // regional one first, so that the user's choice of separator does not matter to textToDate.
    QString regional = text;
    regional.replace(separator, settings.DateSeparator);
    return DateTimeFormat::textToDate(regional, settings);
}

// Turns a conversion that throws into a yes or no for the IS functions. The value read is dropped.
// Exceptions outside the Exception family are not caught and pass through.
template<typename Read>
bool succeeds(Read read)
{
    try {
        read();
        return true;
    } catch (const Exception &) {
        return false;
    }
}

void TIsNumFunction::Calc(Variant &Result)
{
    // The toText call is inside the lambda as well, so an Exception raised while turning the
    // parameter into a text also answers false instead of ending the evaluation.
    Result = Variant(succeeds([this] { StrToNumLocal(Params[0].toText(Settings()), Settings()); }));
}

void TIsDateFunction::Calc(Variant &Result)
{
    Result = Variant(succeeds([this] { strToDate(Params[0].toText(Settings()), Settings()); }));
}

void TIsTimeFunction::Calc(Variant &Result)
{
    Result = Variant(succeeds(
        [this] { DateTimeFormat::textToTime(Params[0].toText(Settings()), Settings()); }));
}

void TStrToNumFunction::Calc(Variant &Result)
{
    // Makes the ISNUM conversion without the catch, so a text that is no number ends the
    // evaluation with an exception. A parameter of another type goes through its text first,
    // written and read under the same settings.
    Result = Variant(StrToNumLocal(Params[0].toText(Settings()), Settings()));
}

void TStrToDateFunction::Calc(Variant &Result)
{
    // fromDateTime keeps the result a date-time instead of a plain number, which matters to
    // functions such as FORMAT that choose by the type of the value.
    Result = Variant::fromDateTime(strToDate(Params[0].toText(Settings()), Settings()));
}

void TStrToTimeFunction::Calc(Variant &Result)
{
    Result = Variant::fromDateTime(
        DateTimeFormat::textToTime(Params[0].toText(Settings()), Settings()));
}

void TNumToStrFunction::Calc(Variant &Result)
{
    Result = Variant(NumberFormat::floatToText(Params[0].toDouble(Settings()), Settings()));
}

void TDateToStrFunction::Calc(Variant &Result)
{
    // The parameter is taken as a date-time number, and dateToText writes it under the regional
    // settings; TIMETOSTR does the same with timeToText.
    Result = Variant(DateTimeFormat::dateToText(Params[0].toDouble(Settings()), Settings()));
}

void TTimeToStrFunction::Calc(Variant &Result)
{
    Result = Variant(DateTimeFormat::timeToText(Params[0].toDouble(Settings()), Settings()));
}

void TFormatFunction::Calc(Variant &Result)
{
    const QString pattern = Params[0].toText(Settings());
    const Variant &value = Params[1];
    // The order of the tests decides the formatter. A date-time comes first, as it too is read as
    // a double and its pattern must be a date pattern, not a number pattern.
    if (value.isDateTime())
        Result = Variant(DateTimeFormat::format(value.toDouble(Settings()), pattern, Settings()));
    else if (value.type() == Variant::Type::Currency)
        Result = Variant(NumberFormat::formatCurrency(value.toCurrency(Settings()), pattern, Settings()));
    else if (value.isNumber())
        Result = Variant(NumberFormat::formatFloat(value.toDouble(Settings()), pattern, Settings()));
    else
        Result = value;
}

} // namespace

void RegisterConvertFunctions(TqzExprEnvironment &Environment)
{
    // A new conversion function has to be listed here to be found by name; the position in the
    // list is free.
    Environment.RegisterFunction<TIsNumFunction>();
    Environment.RegisterFunction<TIsDateFunction>();
    Environment.RegisterFunction<TIsTimeFunction>();
    Environment.RegisterFunction<TStrToNumFunction>();
    Environment.RegisterFunction<TStrToDateFunction>();
    Environment.RegisterFunction<TStrToTimeFunction>();
    Environment.RegisterFunction<TNumToStrFunction>();
    Environment.RegisterFunction<TDateToStrFunction>();
    Environment.RegisterFunction<TTimeToStrFunction>();
    Environment.RegisterFunction<TFormatFunction>();
}
