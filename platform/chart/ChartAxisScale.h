#pragma once

#include "core/values/RegionalSettings.h"
#include "platform/chart/ChartModel.h"

#include <QList>
#include <QString>

// The range, the step and the labelled values of one axis.
//
// The range is the axis's own Minimum to Maximum when Automatic is off and
// Maximum is above Minimum. Otherwise it is the data's range extended
// outwards to whole steps; a single value (no data counts as 0) is widened
// by Increment, or by one, each way first. The step is Increment when that leaves at most MaxLabels
// labels, else Increment doubled until it does; without Increment it is
// the smallest of 1, 2 and 5 times a power of ten (on date-time axes: of
// seconds, minutes, hours, days and weeks, then whole days by the same
// ladder) that leaves at most MaxLabels labels.
class ChartAxisScale
{
public:
    double Minimum = 0;
    double Maximum = 1;
    double Increment = 1;
    // The labelled values, Minimum to Maximum, each a whole number of steps.
    QList<double> Ticks;

    // DataMinimum above DataMaximum means there is no data.
    static ChartAxisScale Compute(const ChartAxis &Axis, double DataMinimum, double DataMaximum, int MaxLabels);

    // Where Value lies along the axis: 0 at Minimum, 1 at Maximum.
    double Fraction(double Value) const;

    // The label of Value: a date-time through the axis's pattern, else the
    // number in the regional notation, cleaned of the step's rounding noise.
    QString Label(const ChartAxis &Axis, double Value,
                  const RegionalSettings &Settings = RegionalSettings::program()) const;

private:
    static double NiceStep(double Least, bool DateTime);
};
