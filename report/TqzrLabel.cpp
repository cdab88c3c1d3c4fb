/*
 * Sizes, links and draws a one-text label for three outputs: the design canvas, the printer canvas
 * and the direct PDF document. In the design view a changed property leads to AdjustBounds, which
 * measures the text and calls SetBounds, which then places the link label. A link is stored at
 * both ends, and FMovingLinkLabel in the left label is the permission for the right one to move.
 * Printing starts from the millimetre geometry and may write a measured width back, so the link
 * label is placed again at its end.
 */
#include "report/TqzrLabel.h"

#include "core/support/Notifier.h"
#include "report/ReportDrawing.h"
#include "report/ReportTexts.h"
#include "report/ReportUnits.h"
#include "report/TCanvas.h"
#include "report/TqzPrinter.h"
#include "report/TqzrForm.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"
#include "report/PdfDocument.h"
#include "report/TqzrCustomBand.h"

#include <QImage>

namespace {

// A new label's size in screen pixels.
constexpr int NewLabelWidth = 65;
constexpr int NewLabelHeight = 17;
// The side of the link marks of the design view.
constexpr int LinkMarkSize = 5;

// Text extents at screen resolution, in the label's font.
QSize ScreenTextExtent(const TFont &Font, const QString &Text)
{
    // One pixel is enough, because the image only lends its resolution to the measurement and
    // nothing is drawn on it.
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    // An inch is 0.0254 m, so 96 pixels per inch become 3780 dots per metre.
    const int dotsPerMeter = qRound(ScreenPixelsPerInch() / 0.0254);
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    TCanvas canvas(&device);
    canvas.Font()->Assign(Font);
    return canvas.TextExtent(Text);
}

void ShowLinkError(const QString &Text)
{
    CurrentNotifier()->ShowMessage(Text, QString(), mbbOK, mbiError);
}

} // namespace

TqzrLabel::TqzrLabel(QObject *owner)
    : TqzrPrintable(owner)
{
    SetBounds(Left(), Top(), NewLabelWidth, NewLabelHeight);
    // A new object name fills the caption only while that is empty; once there is a text, renaming
    // the label leaves it alone.
    connect(this, &QObject::objectNameChanged, this, [this](const QString &Name) {
        if (FCaption.isEmpty())
            SetCaption(Name);
    });
}

// Switching on fits the box at once; switching off leaves the box at its last size, since
// AdjustBounds then returns early.
void TqzrLabel::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    AdjustBounds();
}

void TqzrLabel::SetAlignment(ReportTypes::TAlignment Value)
{
    FAlignment = Value;
    Changed();
}

void TqzrLabel::SetCaption(const QString &Value)
{
    FCaption = Value;
    AdjustBounds();
}

void TqzrLabel::SetLayout(TTextLayout Value)
{
    FLayout = Value;
    AdjustBounds();
}

void TqzrLabel::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    AdjustBounds();
}

// A null Value just removes the link, and a link to itself is ignored without a message. All
// checks come before the first assignment, so a refusal leaves both ends of the old link intact.
void TqzrLabel::SetLinkLabel(TqzrLabel *Value)
{
    if (Value == this)
        return;
    if (Value) {
        // Follows the links onward from Value. With A linked to B and B to C, linking C to A
        // visits A, B and then C itself, which is refused. The walk ends because no circle is ever
        // let in here.
        for (TqzrLabel *link = Value; link; link = link->LinkLabel()) {
            if (link == this) {
                ShowLinkError(ReportTexts::CircularLinks);
                return;
            }
        }
        // Two labels sharing one link label would both try to place it, so the other labels of the
        // form are searched first.
        if (TqzrForm *form = Form()) {
            for (TqzrLabel *other : form->findChildren<TqzrLabel *>()) {
                if (other != this && other->LinkLabel() == Value) {
                    ShowLinkError(ReportTexts::LabelAlreadyLinked.arg(Value->objectName(), other->objectName()));
                    return;
                }
            }
        }
    }
    // The former link label loses its parent before the new link is set, so it can be moved on its
    // own again.
    if (FLinkLabel)
        FLinkLabel->FLinkParent = nullptr;
    FLinkLabel = Value;
    if (Value)
        Value->FLinkParent = this;
    PlaceLinkLabel();
}

void TqzrLabel::SetLinkDistanceMM(int Value)
{
    FLinkDistance = Value;
    PlaceLinkLabel();
}

void TqzrLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Refuses the whole request, size included, unless the parent is just now inside
    // PlaceLinkLabel.
    if (FLinkParent && !FLinkParent->FMovingLinkLabel)
        return;
    TqzrPrintable::SetBounds(ALeft, ATop, AWidth, AHeight);
    PlaceLinkLabel();
}

void TqzrLabel::PlaceLinkLabel()
{
    if (!FLinkLabel)
        return;
    // Opens the guard in the link label's SetBounds for the two moves below. It is closed on an
    // exception too, or the linked label would stay free to move on its own.
    FMovingLinkLabel = true;
    try {
        // With MMLeft 100, MMWidth 300 and a distance of 20 the link label starts at 420, level
        // with this label's top.
        FLinkLabel->SetMMLeft(MMLeft() + MMWidth() + FLinkDistance);
        FLinkLabel->SetMMTop(MMTop());
    } catch (...) {
        FMovingLinkLabel = false;
        throw;
    }
    FMovingLinkLabel = false;
}

// Leaves the box alone during loading, so the stored size survives, and also without a parent
// control or with auto-size off.
void TqzrLabel::AdjustBounds()
{
    if (IsLoading() || !ParentControl() || !FAutoSize)
        return;
    // An empty caption is measured as "Wj", so the box doesn't shrink to nothing in the design
    // view.
    const QSize text = ScreenTextExtent(*Font(), FCaption.isEmpty() ? QStringLiteral("Wj") : FCaption);
    int left = Left();
    // Keeps the right edge in place: Left 100, Width 65, a text of 40 and an offset of 5 give left
    // 120 and width 45, so the edge stays at 165.
    if (FAlignment == ReportTypes::taRightJustify)
        left = Left() + Width() - text.width() - MMToScreen(FMMOffsetH);
    else if (FAlignment == ReportTypes::taCenter)
        left += (Width() - text.width()) / 2;
    SetBounds(left, Top(), text.width() + MMToScreen(FMMOffsetH), text.height() + MMToScreen(FMMOffsetV));
}

void TqzrLabel::Changed()
{
    AdjustBounds();
}

void TqzrLabel::Paint(TCanvas &Canvas)
{
    Canvas.Brush()->Assign(*Brush());
    Canvas.Font()->Assign(*Font());
    const TRect client{0, 0, Width(), Height()};
    if (Brush()->Style() != Graphics::bsClear)
        Canvas.FillRect(client);
    const int textWidth = Canvas.TextWidth(FCaption);
    const int textHeight = Canvas.TextHeight(FCaption);
    int x = MMToScreen(FMMOffsetH);
    if (FAlignment == ReportTypes::taRightJustify)
        x = Width() - textWidth - MMToScreen(FMMOffsetH);
    else if (FAlignment == ReportTypes::taCenter)
        x = Width() / 2 - textWidth / 2;
    int y = MMToScreen(FMMOffsetV);
    if (FLayout == tlCenter)
        y = Height() / 2 - textHeight / 2;
    else if (FLayout == tlBottom)
        y = Height() - textHeight - MMToScreen(FMMOffsetV);
    if (FWordWrap)
        PrintWrapped(Canvas, client);
    else
        Canvas.TextOut(x, y, FCaption);
    // Lime marks a label that has a link label, red the last one of a chain; a label in the middle
    // shows lime.
    if (FLinkLabel || FLinkParent) {
        Canvas.Brush()->SetStyle(Graphics::bsSolid);
        Canvas.Brush()->SetColor(FLinkLabel ? clLime : clRed);
        Canvas.FillRect({0, 0, LinkMarkSize, LinkMarkSize});
    }
    DrawCornerMarks(Canvas, {0, 0, Width() - 1, Height() - 1});
    DrawFrame(Canvas, client, Frame(), *Pen());
}

void TqzrLabel::PrintWrapped(TCanvas &Canvas, TRect Box)
{
    using namespace DrawTextFormat;
    // DT_NOPREFIX prints an ampersand in the caption as it is instead of underlining the next
    // letter.
    unsigned flags = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
    if (FAlignment == ReportTypes::taRightJustify)
        flags |= DT_RIGHT;
    else if (FAlignment == ReportTypes::taCenter)
        flags |= DT_CENTER;
    // The first call only measures the wrapped height, on a copy, so that Box keeps its size for
    // the real drawing.
    TRect measure = Box;
    const int height = Canvas.DrawText(FCaption, measure, flags | DT_CALCRECT);
    TRect target = Box;
    // In a box 100 high a text of 40 moves down 30 when centred and 60 at the bottom. A text that
    // is too tall stays at the top, so its beginning remains visible.
    if (height < Box.Height()) {
        if (FLayout == tlCenter)
            target.Top += (Box.Height() - height) / 2;
        else if (FLayout == tlBottom)
            target.Top = Box.Bottom - height;
    }
    Canvas.DrawText(FCaption, target, flags);
}

void TqzrLabel::Print(int OfsX, int OfsY)
{
    TqzrPage *page = Page();
    // Must come before the box is computed, which reads MMHeight: an advance height of 500 and a
    // top of 120 give a height of 380.
    if (AlignToBandBottom())
        SetMMHeight(GetBand()->MMAdvanceHeight() - MMTop());
    TqzPrinter *printer = Printer();
    const int left = printer->MMToPixH(CheckSidePage(OfsX));
    TCanvas &canvas = *printer->Canvas();
    canvas.Font()->Assign(*Font());
    canvas.Font()->SetSize(Font()->Size());
    canvas.Pen()->SetStyle(Graphics::psClear);
    canvas.Brush()->Assign(*Brush());

    TRect box;
    box.Left = left;
    box.Top = printer->MMToPixV(page->YPos()) + printer->MMToPixV(OfsY + MMTop());
    box.Right = box.Left + printer->MMToPixH(MMWidth()) + printer->MMToPixH(FMMOffsetH);
    box.Bottom = box.Top + printer->MMToPixV(MMHeight()) + printer->MMToPixV(FMMOffsetV);
    const int textWidth = canvas.TextWidth(FCaption);

    if (FAutoSize) {
        // The text's own cell is never filled: an auto-size label prints on
        // a clear background.
        canvas.Brush()->SetStyle(Graphics::bsClear);
        switch (FAlignment) {
        case ReportTypes::taLeftJustify:
        case ReportTypes::taJustify:
            // The measured width goes back into the label, so the frame closes around the printed
            // text and PlaceLinkLabel puts the link label right behind it.
            SetMMWidth(printer->PixToMMH(textWidth));
            box.Right = box.Left + printer->MMToPixH(MMWidth());
            canvas.TextOut(box.Left, box.Top, FCaption);
            break;
        case ReportTypes::taRightJustify:
            canvas.TextOut(box.Right - textWidth, box.Top, FCaption);
            break;
        case ReportTypes::taCenter:
            canvas.TextOut(box.Left + printer->MMToPixH(MMWidth() / 2) - textWidth / 2, box.Top, FCaption);
            break;
        }
    } else {
        // The background is filled first; the clear brush afterwards keeps the text from painting
        // its own cells over it.
        canvas.FillRect(box);
        canvas.Brush()->SetStyle(Graphics::bsClear);
        if (FWordWrap) {
            PrintWrapped(canvas, box);
        } else {
            const int textHeight = canvas.TextHeight(FCaption);
            int y = box.Top + printer->MMToPixV(FMMOffsetV);
            if (FLayout == tlCenter)
                y = box.Top + box.Height() / 2 - textHeight / 2;
            else if (FLayout == tlBottom)
                y = box.Bottom - textHeight - printer->MMToPixV(FMMOffsetV);
            int x = box.Left + printer->MMToPixH(FMMOffsetH);
            // The offset counts twice because box.Right was already widened by it. From left 0, a
            // width of 200, an offset of 10 and a text of 50 give 210 - 50 - 20 = 140, so the text
            // ends at 190.
            if (FAlignment == ReportTypes::taRightJustify)
                x = box.Right - textWidth - 2 * printer->MMToPixH(FMMOffsetH);
            else if (FAlignment == ReportTypes::taCenter)
                x = box.Left + printer->MMToPixH(MMWidth() / 2) - textWidth / 2;
            canvas.TextRect(box, x, y, FCaption);
        }
    }
    PrintFrame(box);
    PlaceLinkLabel();
}

void TqzrLabel::Pdf(int OfsX, int OfsY)
{
    TqzrPage *page = Page();
    PdfDocument *document = page->Report()->PdfDoc();
    // The direct PDF pages are laid out by the page's own settings, one
    // PDF page per page: the left edge is measured from the paper's edge.
    const int x = MMToPoints(page->PageSettings()->Margins()->Left() + MMLeft() + OfsX);
    // YPos starts at the top margin on each page, so only the horizontal position has to add a
    // margin itself.
    const int y = MMToPoints(page->YPos()) + MMToPoints(OfsY + MMTop());
    document->TextOut(x, y, FCaption, *Font());
}
