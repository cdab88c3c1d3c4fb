/*
 * A typed list over TCollection: the factory given to the base makes every item a TqzrGraphSerie
 * of this graph, which is what makes the static casts valid.
 */
#include "report/TqzrGraphSeries.h"

#include "core/support/Exception.h"
#include "report/ReportTexts.h"
#include "report/TqzrGraph.h"

TqzrGraphSeries::TqzrGraphSeries(TqzrGraph *Graph)
    : TCollection([Graph]() -> TCollectionItem * { return new TqzrGraphSerie(Graph); }, Graph), FChart(Graph)
{
}

TqzrGraphSerie *TqzrGraphSeries::Add()
{
    return static_cast<TqzrGraphSerie *>(add());
}

TqzrGraphSerie *TqzrGraphSeries::Items(int Index) const
{
    if (Index < 0 || Index >= count())
        throw Exception(ReportTexts::ListIndexOutOfBounds.arg(Index));
    return static_cast<TqzrGraphSerie *>(item(Index));
}

void TqzrGraphSeries::Assign(const TqzrGraphSeries &Source)
{
    clear();
    // Add creates each series in this graph's kind, so settings from a graph of another type are
    // not taken over.
    for (int i = 0; i < Source.count(); ++i)
        Add()->Assign(*Source.Items(i));
}
