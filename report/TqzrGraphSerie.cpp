/*
 * Keeps one series' two expressions, its collected points and a settings object chosen by the
 * graph's type. The texts live in the expression objects themselves, and ChartData merges points,
 * name and settings into a new series for drawing.
 */
#include "report/TqzrGraphSerie.h"

#include "core/expressions/RPNExpr.h"
#include "report/TqzrGraph.h"

#include <QMetaProperty>

namespace {

TSerieProperties *PropertiesOfKind(TqzrGraph::TGraphType Type, QObject *Owner)
{
    switch (Type) {
    case TqzrGraph::gtBar:
        return new TqzrBarSerie(Owner);
    case TqzrGraph::gtHBar:
        return new TqzrHBarSerie(Owner);
    case TqzrGraph::gtArea:
        return new TqzrAreaSerie(Owner);
    case TqzrGraph::gtPoint:
        return new TqzrPointsSerie(Owner);
    case TqzrGraph::gtPie:
        return new TqzrPieSerie(Owner);
    case TqzrGraph::gtLine:
        break;
    }
    return new TqzrLineSerie(Owner);
}

} // namespace

// The kind is read once, here; a later change of the graph's type does not reach an existing
// series.
TqzrGraphSerie::TqzrGraphSerie(const TqzrGraph *Graph)
    : FValues(std::make_unique<TqzRPNExpr>()), FLabels(std::make_unique<TqzRPNExpr>()),
      FProperties(PropertiesOfKind(Graph ? Graph->GraphType() : TqzrGraph::gtLine, this))
{
}

TqzrGraphSerie::~TqzrGraphSerie() = default;

QString TqzrGraphSerie::Name() const
{
    return FName.isEmpty() ? QString::fromLatin1(metaObject()->className()) : FName;
}

QString TqzrGraphSerie::Values() const
{
    return FValues->Expression();
}

void TqzrGraphSerie::SetValues(const QString &Value)
{
    FValues->SetExpression(Value);
}

QString TqzrGraphSerie::Labels() const
{
    return FLabels->Expression();
}

void TqzrGraphSerie::SetLabels(const QString &Value)
{
    FLabels->SetExpression(Value);
}

ChartSeries TqzrGraphSerie::ChartData() const
{
    // Works on a copy, so the settings never alter the collected points.
    ChartSeries series = FChartSeries;
    series.Title = Name();
    FProperties->ApplyTo(series);
    return series;
}

void TqzrGraphSerie::Assign(const TqzrGraphSerie &Source)
{
    FName = Source.FName;
    SetValues(Source.Values());
    SetLabels(Source.Labels());
    const QMetaObject *kind = FProperties->metaObject();
    // Properties of different kinds do not match, so only the name and the expressions are copied
    // then.
    if (Source.FProperties->metaObject() != kind)
        return;
    // Starting at propertyOffset leaves out inherited properties such as objectName.
    for (int i = kind->propertyOffset(); i < kind->propertyCount(); ++i)
        kind->property(i).write(FProperties, kind->property(i).read(Source.FProperties));
}
