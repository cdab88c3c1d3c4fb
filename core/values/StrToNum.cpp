#include "core/values/StrToNum.h"

#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

#include <charconv>
#include <optional>

namespace {

struct SeparatedText
{
    QString text;
    qsizetype decimalAt = -1; // where the kept separator now stands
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
        if (i == last)
            result.decimalAt = result.text.size();
        result.text += s.at(i);
    }
    return result;
}

// Reads a plain floating-point text whose decimal separator is the given
// character; blanks around it are allowed, nothing else.
std::optional<double> readFloat(const QString &s, QChar decimal)
{
    QString text = s.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (decimal != u'.') {
        if (text.contains(u'.'))
            return std::nullopt;
        text.replace(decimal, u'.');
    }
    if (text.startsWith(u'+'))
        text.remove(0, 1);
    const QByteArray latin = text.toLatin1();
    double value = 0;
    const auto [end, error] = std::from_chars(latin.constData(), latin.constData() + latin.size(),
                                              value, std::chars_format::general);
    if (error != std::errc() || end != latin.constData() + latin.size())
        return std::nullopt;
    return value;
}

double convert(const QString &original, const QString &text, QChar decimal)
{
    if (const auto value = readFloat(text, decimal))
        return *value;
    if (const auto value = readFloat(text, u'.'))
        return *value;
    throw EConvertError(CoreTexts::InvalidNumber.arg(original));
}

} // namespace

double StrToNum(const QString &S, const RegionalSettings &Settings)
{
    const SeparatedText kept = keepDecimalSeparator(S, Settings.DecimalSeparator,
                                                    Settings.ThousandSeparator);
    return convert(S, kept.text, Settings.DecimalSeparator);
}

double StrToNumLocal(const QString &S, const RegionalSettings &Settings)
{
    SeparatedText kept = keepDecimalSeparator(S, Settings.DecimalSeparator,
                                              Settings.ThousandSeparator);
    if (kept.decimalAt >= 0)
        kept.text[kept.decimalAt] = Settings.DecimalSeparator;
    return convert(S, kept.text, Settings.DecimalSeparator);
}
