/*
 * Builds the table of built-in script routines, pairing a declaration written in the script
 * language with a lambda that does the work. A lambda gets its arguments as pointers to script
 * values in declared order, reads them through small checked accessors, and returns a value or,
 * for a procedure, an empty one. Results for var parameters are written back through the same
 * pointers. The add functions each fill one group, build() runs them on a fresh library, and
 * instance() keeps the result for the life of the program.
 */
#include "ScriptSystemLibrary.h"

#include "core/values/DateTimeCodec.h"
#include "core/values/DateTimeFormat.h"
#include "core/values/NumberFormat.h"
#include "ReportScriptTexts.h"
#include "ScriptError.h"
#include "ScriptFormat.h"
#include "ScriptOperators.h"

#include <cmath>

namespace T = ReportScriptTexts;

namespace {

// Gate used by text(), integer() and number(): sets, arrays and objects raise a type mismatch
// here, before any conversion is tried. The reference points into the argument itself, so copy
// what is needed before assigning to that argument.
const Variant &scalar(const ScriptValue *value)
{
    if (value->kind != ScriptValue::Scalar)
        throw EScriptError(T::TypeMismatch);
    return value->scalar;
}

QString text(const ScriptValue *value) { return scalar(value).toText(); }
qint64 integer(const ScriptValue *value) { return scalar(value).toInt64(); }
double number(const ScriptValue *value) { return scalar(value).toDouble(); }

// Accepts decimal text or, after a leading $, hexadecimal: "$1F" gives 31 and " 42 " gives 42.
// Empty text, trailing characters and numbers beyond 64 bits leave ok false and raise
// EConvertError, the type StrToIntDef relies on.
ScriptValue toInteger(const QString &source)
{
    bool ok = false;
    const QString trimmed = source.trimmed();
    qint64 value = trimmed.startsWith(u'$') ? trimmed.mid(1).toLongLong(&ok, 16)
                                            : trimmed.toLongLong(&ok);
    // The message quotes the text as the script passed it, with its outer blanks.
    if (!ok)
        throw EConvertError(T::NotAnInteger.arg(source));
    return Variant(value);
}

void addText(ScriptLibrary &library)
{
    library.declareFunction("function IntToStr(Value: Int64): String",
                            [](QObject *, ScriptArgs a) { return Variant(QString::number(integer(a[0]))); });
    library.declareFunction("function StrToInt(const S: String): Int64",
                            [](QObject *, ScriptArgs a) { return toInteger(text(a[0])); });
    library.declareFunction("function StrToIntDef(const S: String; Default: Int64): Int64",
                            [](QObject *, ScriptArgs a) {
                                // Only a conversion error selects the default. The default is
                                // handed back as a copy of the argument, without going through
                                // integer().
                                try {
                                    return toInteger(text(a[0]));
                                } catch (const EConvertError &) {
                                    return ScriptValue(*a[1]);
                                }
                            });
    library.declareFunction("function FloatToStr(Value: Extended): String",
                            [](QObject *, ScriptArgs a) { return Variant(NumberFormat::floatToText(number(a[0]))); });
    library.declareFunction("function StrToFloat(const S: String): Extended",
                            [](QObject *, ScriptArgs a) {
                                double value = 0;
                                // Parsed with the program's regional settings, so the accepted
                                // decimal separator follows them.
                                if (!NumberFormat::tryTextToFloat(text(a[0]), RegionalSettings::program(), &value))
                                    throw EConvertError(T::NotAFloat.arg(text(a[0])));
                                return ScriptValue(Variant(value));
                            });
    library.declareFunction("function IntToHex(Value: Int64; Digits: Integer): String",
                            [](QObject *, ScriptArgs a) {
                                // Digits is a minimum width, held to 0 to 64, and longer results
                                // are not cut: 255 with 4 digits gives "00FF". The unsigned cast
                                // shows negative numbers in two's complement, so -1 gives sixteen
                                // F's.
                                return Variant(QString::number(quint64(integer(a[0])), 16).toUpper()
                                                   .rightJustified(int(qBound(qint64(0), integer(a[1]), qint64(64))), u'0'));
                            });
    library.declareFunction("function Copy(const S: String; Index, Count: Integer): String",
                            [](QObject *, ScriptArgs a) {
                                const QString s = text(a[0]);
                                // Script positions start at 1 and Qt's at 0, hence the index - 1
                                // below. An index under 1 counts as 1 and does not shorten the
                                // count. Copy('report', 3, 2) takes mid(2, 2), which is "po".
                                const qint64 index = qMax<qint64>(integer(a[1]), 1);
                                const qint64 count = integer(a[2]);
                                if (count <= 0 || index > s.size())
                                    return Variant(QString());
                                // Limiting count to the text length changes no result, since mid()
                                // stops at the end anyway, but keeps the number within qsizetype
                                // before the cast.
                                return Variant(s.mid(qsizetype(index - 1), qsizetype(qMin<qint64>(count, s.size()))));
                            });
    library.declareFunction("function Pos(const SubStr, S: String): Integer",
                            [](QObject *, ScriptArgs a) {
                                const QString sub = text(a[0]);
                                // indexOf() gives -1 when nothing is found, so adding 1 yields
                                // both the 1-based position and 0 for "not found". Empty search
                                // text needs its own case, because Qt would find it at position 0
                                // and the answer would be 1.
                                return Variant(sub.isEmpty() ? qint64(0) : qint64(text(a[1]).indexOf(sub) + 1));
                            });
    library.declareFunction("procedure Delete(var S: String; Index, Count: Integer)",
                            [](QObject *, ScriptArgs a) {
                                QString s = text(a[0]);
                                const qint64 index = integer(a[1]);
                                const qint64 count = integer(a[2]);
                                // An index outside the text is ignored here rather than moved to
                                // the nearest end, as Insert does. A count reaching past the end
                                // removes the rest of the text.
                                if (index >= 1 && index <= s.size() && count > 0)
                                    s.remove(qsizetype(index - 1), qsizetype(qMin<qint64>(count, s.size())));
                                *a[0] = Variant(s);
                                return ScriptValue();
                            });
    library.declareFunction("procedure Insert(const Source: String; var S: String; Index: Integer)",
                            [](QObject *, ScriptArgs a) {
                                QString s = text(a[1]);
                                // The upper bound is one past the last character, so a large index
                                // appends: for "abc", 99 becomes 4 and the insertion happens at
                                // offset 3. Indexes below 1 insert at the front.
                                const qint64 index = qBound(qint64(1), integer(a[2]), qint64(s.size()) + 1);
                                s.insert(qsizetype(index - 1), text(a[0]));
                                *a[1] = Variant(s);
                                return ScriptValue();
                            });
    // Registers a one-argument text routine. The worker is a plain function pointer, so the
    // lambdas passed in must not capture anything. It is captured by value because the registered
    // lambda outlives this call.
    const auto textFunction = [&](const char *name, QString (*apply)(const QString &)) {
        library.declareFunction(QStringLiteral("function %1(const S: String): String").arg(QLatin1String(name)),
                                [apply](QObject *, ScriptArgs a) { return Variant(apply(text(a[0]))); });
    };
    textFunction("UpperCase", [](const QString &s) { return s.toUpper(); });
    textFunction("LowerCase", [](const QString &s) { return s.toLower(); });
    textFunction("AnsiUpperCase", [](const QString &s) { return s.toUpper(); });
    textFunction("AnsiLowerCase", [](const QString &s) { return s.toLower(); });
    textFunction("Trim", [](const QString &s) { return s.trimmed(); });
    // Drops every leading character up to and including the space, which covers tabs, line ends
    // and other control characters. A no-break space stays, as its code is above the limit.
    textFunction("TrimLeft", [](const QString &s) {
        qsizetype i = 0;
        while (i < s.size() && s.at(i) <= u' ')
            ++i;
        return s.mid(i);
    });
    textFunction("TrimRight", [](const QString &s) {
        qsizetype i = s.size();
        while (i > 0 && s.at(i - 1) <= u' ')
            --i;
        return s.left(i);
    });
    library.declareFunction("function StringOfChar(C: Char; Count: Integer): String",
                            [](QObject *, ScriptArgs a) {
                                return Variant(QString(qsizetype(qBound(qint64(0), integer(a[1]), qint64(1) << 20)), text(a[0]).at(0)));
                            });
    // The open array arrives as one argument, and its elements are handed to the formatter in
    // order.
    library.declareFunction("function Format(const Fmt: String; const Args: array of const): String",
                            [](QObject *, ScriptArgs a) { return Variant(ScriptFormat::format(text(a[0]), a[1]->elements)); });
}

void addOrdinals(ScriptLibrary &library)
{
    // The parameter has no type, so arrays and scalars both arrive here. An array gives its
    // element count, a scalar the length of its text form; sets and objects raise in text().
    library.declareFunction("function Length(const S): Integer", [](QObject *, ScriptArgs a) {
        if (a[0]->kind == ScriptValue::Array)
            return Variant(qint64(a[0]->elements.size()));
        return Variant(qint64(text(a[0]).size()));
    });
    // The last valid index, the counterpart of Low. An array starting at 5 with 3 elements gives 5
    // + 3 - 1 = 7, and an empty one gives low - 1, so a loop from Low to High does not run. Text
    // counts from 1, so its last index equals its length.
    library.declareFunction("function High(const X): Integer", [](QObject *, ScriptArgs a) {
        if (a[0]->kind == ScriptValue::Array)
            return Variant(a[0]->low + qint64(a[0]->elements.size()) - 1);
        return Variant(qint64(text(a[0]).size()));
    });
    // Arrays carry their own lower bound. Everything else answers 1 without a kind check, the base
    // the text routines use.
    library.declareFunction("function Low(const X): Integer", [](QObject *, ScriptArgs a) {
        return Variant(a[0]->kind == ScriptValue::Array ? a[0]->low : qint64(1));
    });
    library.declareFunction("procedure SetLength(var X; NewLength: Integer)", [](QObject *, ScriptArgs a) {
        const qint64 size = integer(a[1]);
        // Checked before either branch, so a negative or huge length raises and leaves the
        // variable as it was.
        if (size < 0 || size > 1000000)
            throw EScriptError(T::OutOfRange);
        if (a[0]->kind == ScriptValue::Array) {
            ScriptValue filler = a[0]->elements.empty() ? ScriptValue() : ScriptValue();
            a[0]->elements.resize(size_t(size), filler);
        } else {
            QString s = text(a[0]);
            // Growing text pads it with spaces; shrinking cuts the end.
            s.resize(qsizetype(size), u' ');
            *a[0] = Variant(s);
        }
        return ScriptValue();
    });
    library.declareFunction("function Ord(const X): Int64", [](QObject *, ScriptArgs a) {
        return Variant(ScriptOperators::ordinal(*a[0]));
    });
    library.declareFunction("function Chr(X: Integer): Char", [](QObject *, ScriptArgs a) {
        const qint64 code = integer(a[0]);
        // A Char is one UTF-16 unit, so 65535 is the highest code. The check must come before the
        // cast, which would otherwise wrap 65536 to 0.
        if (code < 0 || code > 0xFFFF)
            throw EScriptError(T::OutOfRange);
        return Variant(QString(QChar(char16_t(code))));
    });
    // Makes the body shared by Inc and Dec. The sign is captured by value because the returned
    // lambda is kept after step is gone. Dec(x, 3) adds -3, so both use the script's own "+" and
    // its rules for the type of the variable.
    const auto step = [](qint64 sign) {
        return [sign](QObject *, ScriptArgs a) {
            // a[1] is read without looking at the argument count, so the declared default of 1
            // must be filled in by the caller.
            const ScriptValue by(Variant(sign * integer(a[1])));
            *a[0] = ScriptOperators::binary(QStringLiteral("+"), *a[0], by);
            return ScriptValue();
        };
    };
    library.declareFunction("procedure Inc(var X; N: Int64 = 1)", step(1));
    library.declareFunction("procedure Dec(var X; N: Int64 = 1)", step(-1));
    // Testing the lowest bit also works below zero: -3 & 1 is 1, whereas -3 % 2 would be -1.
    library.declareFunction("function Odd(X: Int64): Boolean",
                            [](QObject *, ScriptArgs a) { return Variant((integer(a[0]) & 1) != 0); });
}

void addNumbers(ScriptLibrary &library)
{
    // Shared by Round and Trunc. Converting a double outside the qint64 range is undefined in C++,
    // so NaN, infinities and magnitudes above 9.2e18, a little under 2^63, raise first.
    const auto rounded = [](double value, bool truncate) {
        if (!std::isfinite(value) || std::abs(value) > 9.2e18)
            throw EScriptError(T::OutOfRange);
        // In the default floating-point mode nearbyint() sends halves to the even neighbour: 2.5
        // gives 2 and 3.5 gives 4. trunc() cuts toward zero, so -2.7 gives -2.
        return Variant(qint64(truncate ? std::trunc(value) : std::nearbyint(value)));
    };
    library.declareFunction("function Round(X: Extended): Int64",
                            [rounded](QObject *, ScriptArgs a) { return rounded(number(a[0]), false); });
    library.declareFunction("function Trunc(X: Extended): Int64",
                            [rounded](QObject *, ScriptArgs a) { return rounded(number(a[0]), true); });
    library.declareFunction("function Int(X: Extended): Extended",
                            [](QObject *, ScriptArgs a) { return Variant(std::trunc(number(a[0]))); });
    // The fraction keeps the sign of X: -2.7 gives about -0.7, which matches Int giving -2.
    library.declareFunction("function Frac(X: Extended): Extended", [](QObject *, ScriptArgs a) {
        const double x = number(a[0]);
        return Variant(x - std::trunc(x));
    });
    library.declareFunction("function Sqrt(X: Extended): Extended",
                            [](QObject *, ScriptArgs a) { return Variant(std::sqrt(number(a[0]))); });
    // Integers stay integers by going through the script operators, since a detour over double
    // would lose digits beyond 2^53. Other scalars are converted to double.
    library.declareFunction("function Abs(const X): Variant", [](QObject *, ScriptArgs a) {
        const Variant &x = scalar(a[0]);
        // Both returns must have the type ScriptValue, or the lambda's return type could not be
        // deduced.
        if (x.isInteger())
            return ScriptValue(ScriptOperators::binary(QStringLiteral("<"), *a[0], Variant(0)).scalar.toBool()
                                   ? ScriptOperators::unary(QStringLiteral("-"), *a[0]) : *a[0]);
        return ScriptValue(Variant(std::abs(x.toDouble())));
    });
}

void addDates(ScriptLibrary &library)
{
    library.declareFunction("function Now: TDateTime",
                            [](QObject *, ScriptArgs) { return Variant::fromDateTime(DateTimeCodec::now()); });
    library.declareFunction("function Date: TDateTime",
                            [](QObject *, ScriptArgs) { return Variant::fromDateTime(DateTimeCodec::today()); });
    library.declareFunction("function Time: TDateTime", [](QObject *, ScriptArgs) {
        return Variant::fromDateTime(DateTimeCodec::timePart(DateTimeCodec::now()));
    });
    // The settings are fetched on each call, so a changed date format takes effect without
    // rebuilding the library.
    library.declareFunction("function DateToStr(D: TDateTime): String", [](QObject *, ScriptArgs a) {
        return Variant(DateTimeFormat::format(number(a[0]), RegionalSettings::program().ShortDateFormat));
    });
    library.declareFunction("function TimeToStr(D: TDateTime): String", [](QObject *, ScriptArgs a) {
        return Variant(DateTimeFormat::format(number(a[0]), RegionalSettings::program().LongTimeFormat));
    });
    // Uses the Variant's own text form, so the result equals what text() gives for the same date
    // value.
    library.declareFunction("function DateTimeToStr(D: TDateTime): String",
                            [](QObject *, ScriptArgs a) { return Variant(Variant::fromDateTime(number(a[0])).toText()); });
    library.declareFunction("function FormatDateTime(const Fmt: String; D: TDateTime): String",
                            [](QObject *, ScriptArgs a) { return Variant(DateTimeFormat::format(number(a[1]), text(a[0]))); });
    library.declareFunction("function StrToDate(const S: String): TDateTime", [](QObject *, ScriptArgs a) {
        return Variant::fromDateTime(Variant(text(a[0])).toDateTime());
    });
    library.declareFunction("function EncodeDate(Year, Month, Day: Integer): TDateTime", [](QObject *, ScriptArgs a) {
        double value = 0;
        // An impossible date is reported as a conversion error, although the message is the
        // out-of-range one.
        if (!DateTimeCodec::tryEncodeDate(int(integer(a[0])), int(integer(a[1])), int(integer(a[2])), &value))
            throw EConvertError(T::OutOfRange);
        return Variant::fromDateTime(value);
    });
    // Results go to the arguments after D, in declared order, so reordering the declaration means
    // changing the indexes here too.
    library.declareFunction("procedure DecodeDate(D: TDateTime; var Year, Month, Day: Integer)",
                            [](QObject *, ScriptArgs a) {
                                int year = 0, month = 0, day = 0;
                                DateTimeCodec::decodeDate(number(a[0]), &year, &month, &day);
                                *a[1] = Variant(qint64(year));
                                *a[2] = Variant(qint64(month));
                                *a[3] = Variant(qint64(day));
                                return ScriptValue();
                            });
}

void addVariants(ScriptLibrary &library)
{
    library.declareFunction("function Null: Variant", [](QObject *, ScriptArgs) { return Variant::null(); });
    // A default-constructed value, the same one a Variant variable starts with in
    // ScriptValue::defaultOf.
    library.declareFunction("function Unassigned: Variant", [](QObject *, ScriptArgs) { return ScriptValue(); });
    // The kind is tested first because a nil object is not a scalar: VarIsNull and VarIsEmpty are
    // both false for it, and Assigned is the test to use.
    library.declareFunction("function VarIsNull(const V: Variant): Boolean", [](QObject *, ScriptArgs a) {
        return Variant(a[0]->kind == ScriptValue::Scalar && a[0]->scalar.isNull());
    });
    library.declareFunction("function VarIsEmpty(const V: Variant): Boolean", [](QObject *, ScriptArgs a) {
        return Variant(a[0]->kind == ScriptValue::Scalar && a[0]->scalar.isEmpty());
    });
    library.declareFunction("function Assigned(const P): Boolean",
                            [](QObject *, ScriptArgs a) { return Variant(a[0]->objectOrNull() != nullptr); });
}

ScriptLibrary build()
{
    ScriptLibrary library;
    addText(library);
    addOrdinals(library);
    addNumbers(library);
    addDates(library);
    addVariants(library);
    return library;
}

} // namespace

const ScriptLibrary &ScriptSystemLibrary::instance()
{
    // C++ runs this initialisation once, and threads arriving meanwhile wait for it. If build()
    // raises, the next call tries again.
    static const ScriptLibrary library = build();
    return library;
}
