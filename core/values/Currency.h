#pragma once

#include "core/values/RegionalSettings.h"

#include <QString>
#include <QtGlobal>

#include <compare>

// A fixed-point amount with four decimals, held as a 64-bit count of
// ten-thousandths so that sums of money stay exact.
class Currency
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromScaled(qint64 scaled) { return Currency(scaled); }
    // Rounded to four decimals, halves to even; raises EConvertError when
    // the value is not a number or does not fit.
    static Currency fromDouble(double value);
    static Currency fromInt64(qint64 value);
    // Regional number text, read exactly; raises EConvertError.
    static Currency fromText(QStringView text,
                             const RegionalSettings &settings = RegionalSettings::program());

    constexpr qint64 scaled() const { return m_scaled; }
    double toDouble() const { return double(m_scaled) / double(Scale); }
    // Rounded to a whole number, halves to even.
    qint64 toInt64() const;
    // Up to four decimals, without trailing zeros, regional separator.
    QString toText(const RegionalSettings &settings = RegionalSettings::program()) const;

    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    constexpr explicit Currency(qint64 scaled)
        : m_scaled(scaled)
    {}

    qint64 m_scaled = 0;
};
