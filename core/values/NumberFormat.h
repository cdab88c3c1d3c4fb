#pragma once

#include "core/values/Currency.h"
#include "core/values/RegionalSettings.h"

#include <QByteArray>
#include <QString>

// Numbers as text and text as numbers under the regional settings.
//
// Number patterns: "0" a digit always written, "#" a digit written only when
// significant, "." the place of the decimal separator, "," thousands
// separators in the integer part, text in single or double quotes written
// unchanged (as is any other character), ";" between the sections for
// positive, negative and zero values. Values are rounded half away from zero
// at the last decimal the pattern shows. A negative value formatted by a
// pattern without a (non-empty) negative section gets a leading "-"; a value
// that rounds to zero gets no sign and takes the zero section when there is
// one. An empty pattern gives the general format.
class NumberFormat
{
public:
    static inline const QString DefaultPattern = QStringLiteral("#0.00##");

    static QString formatFloat(double value, QStringView pattern,
                               const RegionalSettings &settings = RegionalSettings::program());
    static QString formatCurrency(Currency value, QStringView pattern,
                                  const RegionalSettings &settings = RegionalSettings::program());
    // Reads a text written by a number pattern: its quoted and literal texts
    // and its thousands separators are passed over, and a text in the shape
    // of the negative section reads as negative. Raises EConvertError.
    static double parseFloat(QStringView text, QStringView pattern,
                             const RegionalSettings &settings = RegionalSettings::program());

    // The general format: up to `precision` significant digits, the regional
    // decimal separator, no thousands separators; scientific notation
    // ("1.5E20", "1E-7") when the integer part has more digits than the
    // precision or the value is below 0.00001.
    static QString floatToText(double value,
                               const RegionalSettings &settings = RegionalSettings::program(),
                               int precision = 15);
    // Single floats carry seven significant digits.
    static QString singleToText(float value,
                                const RegionalSettings &settings = RegionalSettings::program());
    // Up to four decimals without trailing zeros.
    static QString currencyToText(Currency value,
                                  const RegionalSettings &settings = RegionalSettings::program());

    // A regional number: blanks around it, an optional sign, digits with at
    // most one regional decimal separator, an optional exponent ("1,5E3").
    // No thousands separators. Raises EConvertError.
    static double textToFloat(QStringView text,
                              const RegionalSettings &settings = RegionalSettings::program());
    static bool tryTextToFloat(QStringView text, const RegionalSettings &settings, double *result);

    // The parts of a number text as textToFloat reads it.
    struct ScannedNumber
    {
        bool negative = false;
        QByteArray integer;  // digits before the separator, leading zeros dropped
        QByteArray fraction; // digits after it
        int exponent = 0;
    };
    static bool scan(QStringView text, QChar decimalSeparator, ScannedNumber *number);
};
