/*
 * Prints a container's children, either bands or loose elements. Prepare decides which, fills the
 * matching list and prepares its members; Print relies on that choice and on those lists, so it
 * needs Prepare first. Bands work through the page's shared print position, while elements get
 * offsets shifted by the frame's own.
 */
#include "report/TqzrFrame.h"

#include "report/BandOrder.h"
#include "report/ReportDrawing.h"
#include "report/TCanvas.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrPage.h"

#include <QScopeGuard>

TqzrFrame::TqzrFrame(QObject *owner)
    : TqzrPrintable(owner)
{
}

void TqzrFrame::Paint(TCanvas &Canvas)
{
    Canvas.Font()->Assign(*Font());
    Canvas.Brush()->SetStyle(Graphics::bsSolid);
    Canvas.Brush()->SetColor(clSilver);
    const TRect client{0, 0, Width(), Height()};
    Canvas.FillRect(client);
    const QString name = QString::fromLatin1(metaObject()->className());
    // Centres the name: with a width of 100 and a text 60 wide it starts at 50 - 30 = 20.
    Canvas.TextOut(Width() / 2 - Canvas.TextWidth(name) / 2, Height() / 2 - Canvas.TextHeight(name) / 2, name);
    DrawCornerMarks(Canvas, {0, 0, Width() - 1, Height() - 1});
    DrawFrame(Canvas, client, Frame(), *Pen());
}

void TqzrFrame::Prepare()
{
    FBands.clear();
    FElements.clear();
    FSubBands = HasBands<TqzrCustomBand>(this);
    // One band is enough to choose this branch; elements placed directly in the frame are then not
    // collected.
    if (FSubBands) {
        CollectBands<TqzrCustomBand>(this, FBands);
        for (TqzrCustomBand *band : std::as_const(FBands)) {
            band->BuildStructure();
            band->Prepare();
        }
        return;
    }
    CollectPrintables<TqzrPrintable>(this, FElements, FSort);
    for (TqzrPrintable *element : std::as_const(FElements))
        element->Prepare();
}

void TqzrFrame::Print(int OfsX, int OfsY)
{
    if (FSubBands)
        PrintBands();
    else
        PrintElements(OfsX, OfsY);
}

void TqzrFrame::PrintBands()
{
    // The bands move the print position, and may break the page; the
    // frame's own band goes on from where it was.
    TqzrPage *page = Page();
    const int yPos = page->YPos();
    // The guard restores the position also when a band throws.
    const auto restore = qScopeGuard([page, yPos] { page->SetYPos(yPos); });
    for (TqzrCustomBand *band : std::as_const(FBands))
        band->PrintBand(MMLeft(), MMTop());
}

void TqzrFrame::PrintElements(int OfsX, int OfsY)
{
    // Each step finishes for all elements before the next begins. Enabled is read only when
    // printing, so a change made in the earlier steps counts, and a disabled element still gets
    // the other three calls.
    for (TqzrPrintable *element : std::as_const(FElements))
        element->DoOnPrint();
    for (TqzrPrintable *element : std::as_const(FElements))
        element->PrepareForPrint();
    // One pass: an element with more text does not go on to another page.
    for (TqzrPrintable *element : std::as_const(FElements)) {
        if (element->Enabled())
            element->Print(OfsX + MMLeft(), OfsY + MMTop());
    }
    for (TqzrPrintable *element : std::as_const(FElements))
        element->DoOnPrinted();
}
