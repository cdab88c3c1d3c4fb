/*
 * Keeps an axis's range consistent while a user edits it, and copies the settings as a whole, from
 * another axis or into the chart model. Outside loading, Automatic must be off before either bound
 * can move.
 */
#include "report/TqzrAxe.h"

#include "platform/chart/ChartModel.h"
#include "report/TqzrGraph.h"

TqzrAxe::TqzrAxe(TqzrGraph *Chart, TAxeType AxeType)
    : QObject(Chart), FChart(Chart), FAxeType(AxeType)
{
}

bool TqzrAxe::Loading() const
{
    // An axis without a graph counts as not loading, so the range rules hold for it.
    return FChart && FChart->IsLoading();
}

void TqzrAxe::SetAutomatic(bool Value)
{
    if (Value != FAutomatic && FMaximum >= FMinimum)
        FAutomatic = Value;
}

void TqzrAxe::SetMaximum(double Value)
{
    if (Loading()) {
        FMaximum = Value;
        return;
    }
    if (FAutomatic || Value == FMaximum || Value < FMinimum)
        return;
    FMaximum = Value;
}

void TqzrAxe::SetMinimum(double Value)
{
    if (Loading()) {
        FMinimum = Value;
        return;
    }
    // From a range of 0 to 0, a Minimum of 10 is refused; set Maximum to 20 first.
    if (FAutomatic || Value == FMinimum || Value > FMaximum)
        return;
    FMinimum = Value;
}

void TqzrAxe::Assign(const TqzrAxe &Source)
{
    // Copies fields directly, because the setters could refuse a bound.
    FCaption = Source.FCaption;
    FDateTimeFormat = Source.FDateTimeFormat;
    FIsDateTime = Source.FIsDateTime;
    FVisible = Source.FVisible;
    FLabels = Source.FLabels;
    FLabelsAngle = Source.FLabelsAngle;
    FMaximum = Source.FMaximum;
    FMinimum = Source.FMinimum;
    FIncrement = Source.FIncrement;
    FAutomatic = Source.FAutomatic;
}

void TqzrAxe::ApplyAxis(ChartAxis &Axis) const
{
    Axis.Title = FCaption;
    Axis.DateTimeFormat = FDateTimeFormat;
    Axis.DateTime = FIsDateTime;
    Axis.Visible = FVisible;
    Axis.Labels = FLabels;
    Axis.LabelsAngle = FLabelsAngle;
    Axis.Automatic = FAutomatic;
    Axis.Minimum = FMinimum;
    Axis.Maximum = FMaximum;
    Axis.Increment = FIncrement;
}
