/*
 * Gathers points in the series and draws them as a chart. Prepare compiles the expressions and
 * empties the series, and each DoAggregate call adds one point per series. Print and Paint build a
 * fresh model through ApplySettings, give it a font for their resolution and pass it to the
 * renderer. The points pile up in the series until ClearPoints runs, or until a change of type
 * deletes the series themselves.
 */
#include "report/TqzrGraph.h"

#include "core/expressions/RPNExpr.h"
#include "core/expressions/RPNNodes.h"
#include "core/support/Exception.h"
#include "platform/chart/ChartRenderer.h"
#include "report/ReportDrawing.h"
#include "report/ReportRoutines.h"
#include "report/ReportTexts.h"
#include "report/ReportUnits.h"
#include "report/TCanvas.h"
#include "report/TqzPrinter.h"
#include "report/TqzReportExprEnvironment.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"

#include <QRandomGenerator>

namespace {

// The design view's sample points come from this seed, so a layout looks
// the same every time it is shown.
constexpr quint32 SampleSeed = 0x47524148;
constexpr int SamplePoints = 5;
// A new graph's size in screen pixels.
constexpr int NewGraphWidth = 200;
constexpr int NewGraphHeight = 150;

ChartKind KindOf(TqzrGraph::TGraphType Type)
{
    // gtLine leaves the switch for the final return, which also serves a value outside the
    // enumeration.
    switch (Type) {
    case TqzrGraph::gtBar:
        return ChartKind::Bar;
    case TqzrGraph::gtHBar:
        return ChartKind::HorizontalBar;
    case TqzrGraph::gtArea:
        return ChartKind::Area;
    case TqzrGraph::gtPoint:
        return ChartKind::Point;
    case TqzrGraph::gtPie:
        return ChartKind::Pie;
    case TqzrGraph::gtLine:
        break;
    }
    return ChartKind::Line;
}

ChartLegendStyle LegendOf(TqzrGraph::TLegend Legend)
{
    switch (Legend) {
    case TqzrGraph::lgNoLegend:
        return ChartLegendStyle::None;
    case TqzrGraph::lgJustLabels:
        return ChartLegendStyle::Labels;
    case TqzrGraph::lgProcentsAndLabels:
        return ChartLegendStyle::PercentsAndLabels;
    case TqzrGraph::lgLabelsAndValues:
        break;
    }
    return ChartLegendStyle::ValuesAndLabels;
}

QColor PointColour(TColor Value)
{
    // An invalid QColor stands for the automatic colour.
    if (Value == clDefault || Value == clNone)
        return QColor();
    return Value.toQColor();
}

} // namespace

TqzrGraph::TqzrGraph(QObject *owner)
    : TqzrPrintable(owner), FBottomAxe(new TqzrAxe(this, TqzrAxe::atBottom)),
      FLeftAxe(new TqzrAxe(this, TqzrAxe::atLeft)), FSeries(new TqzrGraphSeries(this))
{
    SetBounds(Left(), Top(), NewGraphWidth, NewGraphHeight);
    // FGraphType starts as gtLine, so this call passes the equality test and clears FSeries, which
    // must already exist.
    SetGraphType(gtPie);
}

void TqzrGraph::SetGraphType(TGraphType Value)
{
    // Setting the same type again keeps the series. A new series takes its kind from the graph
    // when it is created, so the type has to be set before series are added.
    if (Value == FGraphType)
        return;
    FSeries->clear();
    FGraphType = Value;
}

TqzrGraphSerie *TqzrGraph::SerieAt(int Index) const
{
    return FSeries->Items(Index);
}

void TqzrGraph::Add(int Series, double Value, const QString &ALabel, TColor AColor)
{
    SerieAt(Series)->Points().Add(Value, ALabel, PointColour(AColor));
}

void TqzrGraph::AddXY(int Series, double XValue, double YValue, const QString &ALabel, TColor AColor)
{
    SerieAt(Series)->Points().AddXY(XValue, YValue, ALabel, PointColour(AColor));
}

void TqzrGraph::ClearPoints()
{
    for (int i = 0; i < FSeries->count(); ++i)
        SerieAt(i)->Points().Points.clear();
}

void TqzrGraph::PrepareExpression(TqzRPNExpr &Expression, bool RegisterFields)
{
    Page()->Report()->AttachExpression(Expression);
    Expression.Prepare();
    if (RegisterFields)
        RegisterSummaryFields(Expression);
}

void TqzrGraph::Prepare()
{
    for (int i = 0; i < FSeries->count(); ++i) {
        if (!SerieAt(i)->Values().isEmpty())
            PrepareExpression(SerieAt(i)->ValuesExpr(), true);
    }
    // Labels are compiled but not registered, so a dataset that only a label reads brings no
    // points of its own. DoAggregate skips empty labels by the same test, as they are never
    // compiled.
    for (int i = 0; i < FSeries->count(); ++i) {
        if (!SerieAt(i)->Labels().isEmpty())
            PrepareExpression(SerieAt(i)->LabelsExpr(), false);
    }
    ClearPoints();
}

void TqzrGraph::DoAggregate()
{
    for (int i = 0; i < FSeries->count(); ++i) {
        TqzrGraphSerie *serie = SerieAt(i);
        // A series without a values expression was never compiled: this
        // raises its "Expression missing." and stops the run.
        const Variant value = serie->ValuesExpr().GetValue();
        const Variant label = serie->Labels().isEmpty() ? Variant(QString()) : serie->LabelsExpr().GetValue();
        // A label of 3 with the value 7.5 gives the point X 3, Y 7.5; the label "May" gives 7.5
        // with the text "May".
        if (label.isNumber())
            serie->Points().AddXY(label.toDouble(), value.toDouble());
        else
            serie->Points().Add(value.toDouble(), label.toText());
    }
}

ChartModel TqzrGraph::ApplySettings() const
{
    // Font and PixelScale depend on the output's resolution, so the callers fill them in.
    ChartModel model;
    model.Kind = KindOf(FGraphType);
    model.Title = Title();
    model.Background = FColor.toQColor();
    model.Legend = LegendOf(FLegend);
    model.View3D = FView3D;
    FBottomAxe->ApplyAxis(model.BottomAxis);
    FLeftAxe->ApplyAxis(model.LeftAxis);
    for (int i = 0; i < FSeries->count(); ++i)
        model.Series.append(SerieAt(i)->ChartData());
    model.TextColor = Font()->Color().toQColor();
    return model;
}

void TqzrGraph::Paint(TCanvas &Canvas)
{
    const TRect client{0, 0, Width(), Height()};
    Canvas.Rectangle(client);
    ChartModel model = ApplySettings();
    // The samples go into the model's copy, so the series stay empty. One generator serves the
    // series in turn; each gets values from 0 to 9 labelled A to E.
    QRandomGenerator samples(SampleSeed);
    for (ChartSeries &series : model.Series) {
        if (!series.Points.isEmpty())
            continue;
        for (int i = 0; i < SamplePoints; ++i)
            series.Add(samples.bounded(10), QString(QChar(u'A' + i)));
    }
    TFont screenFont;
    screenFont.SetPixelsPerInch(ScreenPixelsPerInch());
    screenFont.Assign(*Font());
    model.Font = screenFont.toQFont();
    ChartRenderer::Draw(*Canvas.Painter(), QRect(0, 0, Width(), Height()), model);
    DrawCornerMarks(Canvas, {0, 0, Width() - 1, Height() - 1});
}

void TqzrGraph::Print(int OfsX, int OfsY)
{
    TqzrPage *page = Page();
    TqzPrinter *printer = Printer();
    TRect box;
    // Millimetres become printer pixels. Right and bottom build on the converted left and top, so
    // the chart's pixel size does not depend on its place on the page.
    box.Left = printer->MMToPixH(CheckSidePage(OfsX));
    box.Top = printer->MMToPixV(page->YPos()) + printer->MMToPixV(OfsY + MMTop());
    box.Right = box.Left + printer->MMToPixH(MMWidth());
    box.Bottom = box.Top + printer->MMToPixV(MMHeight());

    ChartModel model = ApplySettings();
    // The element's font at the printer's resolution: the same point size.
    TFont printerFont;
    printerFont.SetPixelsPerInch(printer->PixelsPerInchY());
    printerFont.Assign(*Font());
    model.Font = printerFont.toQFont();
    // The cast avoids integer division: 600 pixels per inch against a screen's 96 gives 6.25, not
    // 6.
    model.PixelScale = double(printer->PixelsPerInchY()) / ScreenPixelsPerInch();
    ChartRenderer::Draw(*printer->Canvas()->Painter(), QRect(box.Left, box.Top, box.Width(), box.Height()), model);

    // Drawn after the chart, so the frame lies on top of it.
    PrintFrame(box);
    // The points may go only now that the chart is drawn; without the flag the next print shows
    // them again together with newer ones.
    if (FResetAfterPrint)
        ClearPoints();
}
