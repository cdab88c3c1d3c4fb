/*
 * Copies the settings of one kind of series into the ChartSeries to be drawn. Each ApplyTo writes
 * just the fields its kind has and leaves the others as they were, so the points and pie kinds do
 * not touch the colour.
 */
#include "report/TSerieProperties.h"

#include "platform/chart/ChartModel.h"
#include "report/TqzrGraphSerie.h"

namespace {

// clDefault and clNone leave the colour to the chart's palette.
QColor ChartColour(TColor Value)
{
    // An invalid QColor is how "no colour of its own" is passed on.
    if (Value == clDefault || Value == clNone)
        return QColor();
    return Value.toQColor();
}

} // namespace

TSerieProperties::TSerieProperties(QObject *parent)
    : QObject(parent)
{
}

TqzrGraphSerie *TSerieProperties::Serie() const
{
    // Null when there is no parent or the parent is of another class.
    return qobject_cast<TqzrGraphSerie *>(parent());
}

TqzrLineSerie::TqzrLineSerie(QObject *parent)
    : TSerieProperties(parent)
{
}

void TqzrLineSerie::ApplyTo(ChartSeries &Series) const
{
    Series.LineWidth = FWidth;
    Series.Color = ChartColour(FColor);
}

TqzrBarSerie::TqzrBarSerie(QObject *parent)
    : TSerieProperties(parent)
{
}

void TqzrBarSerie::ApplyTo(ChartSeries &Series) const
{
    Series.BarWidth = FWidth;
    Series.Color = ChartColour(FColor);
}

TqzrHBarSerie::TqzrHBarSerie(QObject *parent)
    : TSerieProperties(parent)
{
}

void TqzrHBarSerie::ApplyTo(ChartSeries &Series) const
{
    // A horizontal bar's thickness is its height, but the chart series has one field for both
    // directions.
    Series.BarWidth = FHeight;
    Series.Color = ChartColour(FColor);
}

TqzrAreaSerie::TqzrAreaSerie(QObject *parent)
    : TSerieProperties(parent)
{
}

void TqzrAreaSerie::ApplyTo(ChartSeries &Series) const
{
    Series.Color = ChartColour(FColor);
}

TqzrPointsSerie::TqzrPointsSerie(QObject *parent)
    : TSerieProperties(parent)
{
}

void TqzrPointsSerie::ApplyTo(ChartSeries &Series) const
{
    // The stored names are in the order of the chart's styles.
    Series.PointerStyle = ChartPointerStyle(FPointerStyle);
    Series.PointerSize = FSize;
}

TqzrPieSerie::TqzrPieSerie(QObject *parent)
    : TSerieProperties(parent)
{
}

void TqzrPieSerie::ApplyTo(ChartSeries &Series) const
{
    Series.Explode = FExplode;
}
