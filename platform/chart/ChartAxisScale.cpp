/*
 * Works out an axis's range, step and ticks, then places and labels values on it. Compute settles
 * the bounds first, since the step depends on their span, then widens an automatic range to whole
 * steps and lists the ticks. Date-times are plain numbers of days, so an hour is a fraction of 1.
 * Fraction and Label read the range and increment that Compute stored.
 */
#include "platform/chart/ChartAxisScale.h"

#include "core/support/Exception.h"
#include "core/values/DateTimeFormat.h"
#include "core/values/Variant.h"

#include <array>
#include <cmath>

namespace {

constexpr double Second = 1.0 / 86400;
constexpr double Minute = 1.0 / 1440;
constexpr double Hour = 1.0 / 24;

// Steps of date-time axes below the plain ladder, in days.
constexpr std::array<double, 16> DateSteps{
    Second, 5 * Second, 10 * Second, 30 * Second, Minute, 5 * Minute, 10 * Minute, 30 * Minute,
    Hour,   2 * Hour,   6 * Hour,    12 * Hour,   1,      2,          7,           14,
};

// Steps on one axis never go beyond this many.
constexpr int MostTicks = 1000;

// Takes the first of 1, 2, 5 and 10 times the power of ten that reaches Least: for 0.03 the power
// is 0.01, and 0.05 is the first to suffice. Least must be positive and finite, which NiceStep
// checks.
double DecimalStep(double Least)
{
    const double power = std::pow(10.0, std::floor(std::log10(Least)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        // The tolerance keeps rounding noise from pushing an exact match on to the next factor.
        if (factor * power >= Least * (1 - 1e-12))
            return factor * power;
    }
    return 10 * power;
}

} // namespace

double ChartAxisScale::NiceStep(double Least, bool DateTime)
{
    // Written as a negation so that NaN is caught too.
    if (!(Least > 0) || !std::isfinite(Least))
        return 1;
    if (DateTime) {
        for (const double step : DateSteps) {
            if (step >= Least * (1 - 1e-12))
                return step;
        }
        // Beyond 14 days the steps go on as 20, 50, 100: a Least of 30 gives 50.
        return std::max(DecimalStep(Least), 20.0);
    }
    return DecimalStep(Least);
}

ChartAxisScale ChartAxisScale::Compute(const ChartAxis &Axis, double DataMinimum, double DataMaximum, int MaxLabels)
{
    ChartAxisScale scale;
    // At least 1, because the span is divided by it below.
    MaxLabels = std::clamp(MaxLabels, 1, MostTicks);
    const bool fixed = !Axis.Automatic && Axis.Maximum > Axis.Minimum;
    double low = fixed ? Axis.Minimum : DataMinimum;
    double high = fixed ? Axis.Maximum : DataMaximum;
    // The negation catches NaN as well as crossed bounds; the range becomes 0 to 0 and is widened
    // next.
    if (!(low <= high)) {
        low = 0;
        high = 0;
    }
    if (low == high) {
        const double widening = Axis.Increment > 0 ? Axis.Increment : 1;
        low -= widening;
        high += widening;
    }
    const double span = high - low;

    double step;
    if (Axis.Increment > 0) {
        step = Axis.Increment;
        // Doubling keeps the ticks on multiples of the requested increment: a span of 100 with
        // increment 5 and 8 labels goes from 5 to 10 to 20.
        while (span / step > MaxLabels)
            step *= 2;
    } else {
        step = NiceStep(span / MaxLabels, Axis.DateTime);
    }
    if (!fixed) {
        // Rounds outwards to whole steps, so 3 to 47 with step 10 becomes 0 to 50. The small
        // offsets stop noise from adding an extra step.
        low = std::floor(low / step + 1e-9) * step;
        high = std::ceil(high / step - 1e-9) * step;
    }
    scale.Minimum = low;
    scale.Maximum = high;
    scale.Increment = step;
    // Ticks are multiples of the step even when a fixed range starts between them: 3 to 47 with
    // step 10 gives 10 to 40. Multiplying afresh for each tick avoids a growing sum of rounding
    // errors.
    const double first = std::ceil(low / step - 1e-9);
    for (int i = 0; i <= MostTicks; ++i) {
        const double value = (first + i) * step;
        if (value > high + step * 1e-9)
            break;
        // Noise around zero, and a negative zero, become plain 0.
        scale.Ticks.append(std::abs(value) < step * 1e-9 ? 0.0 : value);
    }
    return scale;
}

double ChartAxisScale::Fraction(double Value) const
{
    // A range without extent puts its values in the middle and avoids dividing by zero.
    return Maximum > Minimum ? (Value - Minimum) / (Maximum - Minimum) : 0.5;
}

QString ChartAxisScale::Label(const ChartAxis &Axis, double Value, const RegionalSettings &Settings) const
{
    if (Axis.DateTime) {
        try {
            if (!Axis.DateTimeFormat.isEmpty())
                return DateTimeFormat::format(Value, Axis.DateTimeFormat, Settings);
            // Steps shorter than a day need the time to tell neighbouring labels apart.
            if (Increment < 1)
                return DateTimeFormat::dateTimeToText(Value, Settings);
            return DateTimeFormat::dateToText(Value, Settings);
        } catch (const Exception &) {
            return QString(); // a value outside the calendar has no label
        }
    }
    // Values that are whole steps are written without the step's rounding
    // noise (0.30000000000000004 becomes 0.3).
    const double places = std::max(0.0, -std::floor(std::log10(Increment)));
    // An increment of 0.05 gives 2 places and a factor of 100, so 0.15000000000000002 becomes 15 /
    // 100.
    const double factor = std::pow(10.0, std::min(places, 15.0));
    const double clean = std::round(Value * factor) / factor;
    return Variant(clean).toText(Settings);
}
