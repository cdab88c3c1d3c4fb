#pragma once

#include "platform/chart/ChartModel.h"
#include "report/TColor.h"
#include "report/TqzrAxe.h"
#include "report/TqzrGraphSeries.h"
#include "report/TqzrPrintable.h"

class TCanvas;

// An element that prints a chart of one kind with any number of series.
// Each series gathers one point per record of the band that iterates the
// dataset its Values expression reads: the value, and its Labels
// expression's value as the point's text, or as the point's X when that is
// a number or a date (an X-Y chart). The chart prints when the graph's own
// band prints, typically a footer after the loop; with ResetAfterPrint the
// points start again after each print, so a group footer shows its own
// group. Report scripts add points with Add and AddXY. Nothing is drawn in
// the direct PDF path.
class TqzrGraph : public TqzrPrintable
{
    Q_OBJECT
    Q_PROPERTY(TGraphType GraphType READ GraphType WRITE SetGraphType)
    Q_PROPERTY(TLegend Legend READ Legend WRITE SetLegend)
    Q_PROPERTY(bool View3D READ View3D WRITE SetView3D)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(bool ResetAfterPrint READ ResetAfterPrint WRITE SetResetAfterPrint)
    Q_PROPERTY(TqzrAxe *BottomAxe READ BottomAxe CONSTANT)
    Q_PROPERTY(TqzrAxe *LeftAxe READ LeftAxe CONSTANT)
    Q_PROPERTY(TqzrGraphSeries *Series READ Series CONSTANT)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)

public:
    enum TGraphType : quint8 { gtLine, gtBar, gtHBar, gtArea, gtPoint, gtPie };
    Q_ENUM(TGraphType)
    enum TLegend : quint8 { lgNoLegend, lgJustLabels, lgLabelsAndValues, lgProcentsAndLabels };
    Q_ENUM(TLegend)

    Q_INVOKABLE explicit TqzrGraph(QObject *owner = nullptr);

    TGraphType GraphType() const { return FGraphType; }
    // Another type deletes every series: their settings belong to the kind.
    void SetGraphType(TGraphType Value);
    TLegend Legend() const { return FLegend; }
    void SetLegend(TLegend Value) { FLegend = Value; }
    bool View3D() const { return FView3D; }
    void SetView3D(bool Value) { FView3D = Value; }
    // Read trimmed.
    QString Title() const { return FTitle.trimmed(); }
    void SetTitle(const QString &Value) { FTitle = Value; }
    bool ResetAfterPrint() const { return FResetAfterPrint; }
    void SetResetAfterPrint(bool Value) { FResetAfterPrint = Value; }
    TqzrAxe *BottomAxe() const { return FBottomAxe; }
    void SetBottomAxe(const TqzrAxe &Value) { FBottomAxe->Assign(Value); }
    TqzrAxe *LeftAxe() const { return FLeftAxe; }
    void SetLeftAxe(const TqzrAxe &Value) { FLeftAxe->Assign(Value); }
    TqzrGraphSeries *Series() const { return FSeries; }
    void SetSeries(const TqzrGraphSeries &Value) { FSeries->Assign(Value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }

    // A point for the series at index Series; clDefault (or clNone) takes
    // the automatic colour. An index that is no series raises.
    Q_INVOKABLE void Add(int Series, double Value, const QString &ALabel, TColor AColor);
    Q_INVOKABLE void AddXY(int Series, double XValue, double YValue, const QString &ALabel, TColor AColor);

    // Compiles the series' expressions (a syntax error stops the run),
    // registers the graph with the bands of the datasets its values read
    // and empties every series.
    void Prepare() override;
    // One point per series from the current record; a failing expression
    // stops the run.
    void DoAggregate() override;
    void Print(int OfsX, int OfsY) override;
    // The design view at screen resolution: series without points show five
    // sample points.
    void Paint(TCanvas &Canvas);

    // The chart as it is drawn now: the settings with the collected points.
    ChartModel ApplySettings() const;
    // Empties every series.
    void ClearPoints();

private:
    TqzrGraphSerie *SerieAt(int Index) const;
    void PrepareExpression(TqzRPNExpr &Expression, bool RegisterFields);

    TGraphType FGraphType = gtLine;
    TLegend FLegend = lgLabelsAndValues;
    bool FResetAfterPrint = false;
    bool FView3D = false;
    QString FTitle;
    TColor FColor = clWhite;
    TqzrAxe *FBottomAxe;
    TqzrAxe *FLeftAxe;
    TqzrGraphSeries *FSeries;
};
