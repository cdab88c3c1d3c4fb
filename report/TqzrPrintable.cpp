/*
 * Keeps an element's position and size in two units, together with its name and tab order, and
 * finds the band, page, report and printer it works with. The tenths setters store a length and
 * derive the pixels from it, while pixel moves go through SetBounds. Nothing outside the element
 * is cached: Band walks up the parents, and the rest is reached from there on each call. Printing
 * needs a band whose page has a report, whereas events are skipped without one.
 */
#include "report/TqzrPrintable.h"

#include "core/expressions/RPNExpr.h"
#include "core/expressions/RPNNodes.h"
#include "core/support/Exception.h"
#include "platform/reportscript/ScriptEngine.h"
#include "report/BandOrder.h"
#include "report/ReportRoutines.h"
#include "report/ReportTexts.h"
#include "report/ReportUnits.h"
#include "report/TCanvas.h"
#include "report/TqzPrinter.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"

namespace {
// A new element is this many screen pixels wide.
constexpr int DefaultWidthPixels = 87;
constexpr int DefaultMMHeight = 400;
} // namespace

TqzrPrintable::TqzrPrintable(QObject *owner)
    : TqzrControl(owner), FFont(new TqzrFont(this)), FBrush(new TBrush(this)), FPen(new TPen(this))
{
    FFont->SetName(QStringLiteral("Arial"));
    FFont->SetSize(10);
    // Outside loading this also fills FMMWidth. It has to, because SetMMHeight then derives all
    // four pixel values, the width included, from the tenths.
    SetWidth(DefaultWidthPixels);
    SetMMHeight(DefaultMMHeight);
    TakeLastTabOrder();
}

void TqzrPrintable::TakeLastTabOrder()
{
    auto *band = qobject_cast<TqzrCustomBand *>(parent());
    // Counts on the element being in Controls() already: as the third control it gets 2.
    if (band && !IsLoading())
        FTabOrder = int(band->Controls().size()) - 1;
}

void TqzrPrintable::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (!IsLoading() && !FMMChanging) {
        // Compared edge by edge, so SetLeft, which passes the other three values unchanged, leaves
        // their exact tenths alone.
        if (ALeft != FLeft)
            FMMLeft = ScreenToMM(ALeft);
        if (ATop != FTop)
            FMMTop = ScreenToMM(ATop);
        if (AWidth != FWidth)
            FMMWidth = ScreenToMM(AWidth);
        if (AHeight != FHeight)
            FMMHeight = ScreenToMM(AHeight);
    }
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
}

void TqzrPrintable::SetMM(int &Field, int Value)
{
    // Stops SetBounds from writing back; otherwise the rounded pixel value would be converted
    // again and replace the length just stored.
    FMMChanging = true;
    try {
        Field = Value;
        SetBounds(MMToScreen(FMMLeft), MMToScreen(FMMTop), MMToScreen(FMMWidth), MMToScreen(FMMHeight));
    } catch (...) {
        // SetBounds is virtual and may throw; a flag left set would keep later pixel moves from
        // reaching the tenths.
        FMMChanging = false;
        throw;
    }
    FMMChanging = false;
}

void TqzrPrintable::SetMMLeft(int Value)
{
    SetMM(FMMLeft, Value);
}

void TqzrPrintable::SetMMTop(int Value)
{
    SetMM(FMMTop, Value);
}

void TqzrPrintable::SetMMWidth(int Value)
{
    SetMM(FMMWidth, Value);
}

void TqzrPrintable::SetMMHeight(int Value)
{
    SetMM(FMMHeight, Value);
}

void TqzrPrintable::SetTabOrder(int Value)
{
    if (Value < 0)
        return;
    auto *band = qobject_cast<TqzrCustomBand *>(parent());
    if (IsLoading() || !band) {
        FTabOrder = Value;
        return;
    }
    QList<TqzrPrintable *> order;
    CollectPrintables(band, order, ReportTypes::soTabOrder);
    const int last = int(order.size()) - 1;
    if (Value > last) {
        FTabOrder = last;
        return;
    }
    // Taking the element out first makes Value its final index: in A, B, C, D, moving D to 1 gives
    // A, D, B, C.
    order.removeOne(this);
    order.insert(Value, this);
    for (int i = 0; i < order.size(); ++i)
        order.at(i)->FTabOrder = i;
}

void TqzrPrintable::SetName(const QString &Value)
{
    // GetBand and CheckName can both raise, so they come before the name or hint changes.
    if (TqzrReport *report = GetBand()->GetPage()->Report())
        report->CheckName(Value);
    setObjectName(Value);
    FHint = Value;
}

void TqzrPrintable::ScriptRegister(ScriptEngine &Script)
{
    Script.setGlobal(objectName(), this);
}

void TqzrPrintable::DoOnPrint()
{
    RunEvent(FOnPrint);
}

void TqzrPrintable::DoOnPrinted()
{
    RunEvent(FOnPrinted);
}

TqzrCustomBand *TqzrPrintable::Band() const
{
    for (QObject *holder = parent(); holder; holder = holder->parent()) {
        if (auto *band = qobject_cast<TqzrCustomBand *>(holder))
            return band;
    }
    return nullptr;
}

TqzrCustomBand *TqzrPrintable::GetBand() const
{
    if (TqzrCustomBand *band = Band())
        return band;
    throw Exception(ReportTexts::ControlNotOnBand.arg(objectName()));
}

TqzrReport *TqzrPrintable::Report() const
{
    const TqzrCustomBand *band = Band();
    return band ? band->GetPage()->Report() : nullptr;
}

TqzrPage *TqzrPrintable::Page() const
{
    return GetBand()->GetPage();
}

TqzrDataset *TqzrPrintable::DatasetOrNull(const QString &Name) const
{
    if (Name.isEmpty())
        return nullptr;
    // Also covers the exception Page raises for an element outside a band, which gives nullptr
    // too.
    try {
        return Page()->Report()->DatasetByName(Name);
    } catch (const Exception &) {
        return nullptr;
    }
}

void TqzrPrintable::RegisterSummaryFields(const TqzRPNExpr &Expression)
{
    TqzrPage *page = Page();
    for (const auto &node : Expression.RPNList()) {
        if (node->IsAggregate() || dynamic_cast<const TRPNDataField *>(node.get()))
            page->RegisterSummaryElement(this, ExtractDatasetName(node->GetString()));
    }
}

TqzPrinter *TqzrPrintable::Printer() const
{
    return Page()->Report()->Printer();
}

int TqzrPrintable::MaxY() const
{
    const TqzPageSettings *settings = Printer()->PageSettings();
    // The top margin turns the printable height into a position on the paper: 2770 high, 100
    // margin and 150 of footers give 2720.
    return settings->PrintableHeight() + settings->Margins()->Top() - Page()->FootersHeight();
}

int TqzrPrintable::CheckSidePage(int OfsX) const
{
    TqzPrinter *printer = Printer();
    const TqzPageSettings *settings = printer->PageSettings();
    const int paperWidth = settings->PaperWidth();
    const int x = settings->Margins()->Left() + FMMLeft + OfsX;
    // With paper 2100 wide, a left margin of 100, FMMLeft 2300 and OfsX 0, x is 2400: side page 1,
    // and 300 is returned. A paper width of zero selects side page 0 instead of dividing by it.
    const int side = paperWidth > 0 ? x / paperWidth : 0;
    if (side != printer->CanvasIndex())
        printer->SetCanvasIndex(side);
    return x - side * paperWidth;
}

void TqzrPrintable::PrintFrame(const TRect &Rect) const
{
    TCanvas *canvas = Printer()->Canvas();
    canvas->Pen()->Assign(*FPen);
    canvas->MoveTo(Rect.Left, Rect.Top);
    // The corners are visited clockwise from the top left. An edge that is off still moves the
    // pen, so with fbRight alone the line starts at the top right corner.
    auto edge = [canvas](bool Draw, int X, int Y) {
        if (Draw)
            canvas->LineTo(X, Y);
        else
            canvas->MoveTo(X, Y);
    };
    edge(FFrame.testFlag(ReportTypes::fbTop), Rect.Right, Rect.Top);
    edge(FFrame.testFlag(ReportTypes::fbRight), Rect.Right, Rect.Bottom);
    edge(FFrame.testFlag(ReportTypes::fbBottom), Rect.Left, Rect.Bottom);
    if (FFrame.testFlag(ReportTypes::fbLeft))
        canvas->LineTo(Rect.Left, Rect.Top);
}

void TqzrPrintable::RunEvent(const QString &Procedure)
{
    if (Procedure.isEmpty())
        return;
    if (TqzrReport *report = Report())
        report->RunScriptProc(Procedure, this);
}
