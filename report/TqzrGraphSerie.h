#pragma once

#include "platform/chart/ChartModel.h"
#include "platform/streaming/Collection.h"
#include "report/TSerieProperties.h"

#include <memory>

class TqzRPNExpr;
class TqzrGraph;

// One series of a graph: the expressions of its values and of its labels
// (report expressions), the settings of its graph's kind, and the points
// collected for it during a run.
class TqzrGraphSerie : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString Values READ Values WRITE SetValues)
    Q_PROPERTY(QString Labels READ Labels WRITE SetLabels)
    Q_PROPERTY(TSerieProperties *Properties READ Properties CONSTANT)

public:
    // The properties take the kind of Graph's type (lines without a graph).
    explicit TqzrGraphSerie(const TqzrGraph *Graph);
    ~TqzrGraphSerie() override;

    // An empty name reads as the class name.
    QString Name() const;
    void SetName(const QString &Value) { FName = Value; }
    QString Values() const;
    void SetValues(const QString &Value);
    QString Labels() const;
    void SetLabels(const QString &Value);
    TSerieProperties *Properties() const { return FProperties; }

    TqzRPNExpr &ValuesExpr() const { return *FValues; }
    TqzRPNExpr &LabelsExpr() const { return *FLabels; }
    // The collected points.
    ChartSeries &Points() { return FChartSeries; }
    const ChartSeries &Points() const { return FChartSeries; }
    // Copies the name, the expressions' texts and, when the kinds agree,
    // the kind's settings; the points stay.
    void Assign(const TqzrGraphSerie &Source);
    // The series as the chart draws it: points, name and settings.
    ChartSeries ChartData() const;

private:
    ChartSeries FChartSeries;
    QString FName;
    std::unique_ptr<TqzRPNExpr> FValues;
    std::unique_ptr<TqzRPNExpr> FLabels;
    TSerieProperties *FProperties;
};
