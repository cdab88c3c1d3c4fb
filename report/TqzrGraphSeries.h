#pragma once

#include "platform/streaming/Collection.h"
#include "report/TqzrGraphSerie.h"

class TqzrGraph;

// The series of a graph, in their order; a new item takes the graph's kind.
class TqzrGraphSeries : public TCollection
{
    Q_OBJECT

public:
    explicit TqzrGraphSeries(TqzrGraph *Graph);

    TqzrGraph *Graph() const { return FChart; }
    TqzrGraphSerie *Add();
    TqzrGraphSerie *Items(int Index) const;
    // Makes this collection a copy of Source, item by item (the kinds'
    // settings where the kinds agree).
    void Assign(const TqzrGraphSeries &Source);

private:
    TqzrGraph *FChart;
};
