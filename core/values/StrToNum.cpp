#include "core/values/StrToNum.h"

#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/values/NumberFormat.h"

namespace {

struct SeparatedText
{
    QString text;
    qsizetype decimalAt = -1; // the first occurrence of the kept separator
};

// Keeps the last separator as the decimal one and drops the other kind.
SeparatedText keepDecimalSeparator(const QString &s, QChar decimal, QChar thousands)
{
    qsizetype last = -1;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        if (s.at(i) == decimal || s.at(i) == thousands) {
            last = i;
            break;
        }
    }
    if (last < 0)
        return {s, -1};
    const QChar kept = s.at(last);
    const QChar dropped = kept == decimal ? thousands : decimal;
    SeparatedText result;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == dropped)
            continue;
        if (s.at(i) == kept && result.decimalAt < 0)
            result.decimalAt = result.text.size();
        result.text += s.at(i);
    }
    return result;
}

// Reads with the regional decimal separator, failing that with "."; either
// way only blanks around, a sign, digits with at most one decimal separator
// and an exponent make a number ("inf", "nan" and "+-1" do not). The message
// quotes shown.
double convert(const QString &shown, const QString &text, const RegionalSettings &settings)
{
    static const RegionalSettings pointDecimal; // the defaults use "."
    double value = 0;
    if (NumberFormat::tryTextToFloat(text, settings, &value)
        || NumberFormat::tryTextToFloat(text, pointDecimal, &value))
        return value;
    throw EConvertError(CoreTexts::InvalidNumber.arg(shown));
}

} // namespace

double StrToNum(const QString &S, const RegionalSettings &Settings)
{
    const SeparatedText kept = keepDecimalSeparator(S, Settings.DecimalSeparator,
                                                    Settings.ThousandSeparator);
    return convert(S, kept.text, Settings);
}

double StrToNumLocal(const QString &S, const RegionalSettings &Settings)
{
    SeparatedText kept = keepDecimalSeparator(S, Settings.DecimalSeparator,
                                              Settings.ThousandSeparator);
    if (kept.decimalAt >= 0)
        kept.text[kept.decimalAt] = Settings.DecimalSeparator;
    return convert(kept.text, kept.text, Settings);
}
