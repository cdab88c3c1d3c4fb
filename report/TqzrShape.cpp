/*
 * Draws shapes for two targets through one routine: Paint shows the element on a design canvas at
 * screen resolution, and Print places it on the printer's page. Both set the element's pen and
 * brush on the canvas, work out a box in pixels and hand it to DrawShape, which picks the outline
 * and adds arrow heads to lines. The arrow angles of the diagonals come from the slope of that
 * pixel box.
 */
#include "report/TqzrShape.h"

#include "report/ReportDrawing.h"
#include "report/ReportUnits.h"
#include "report/TCanvas.h"
#include "report/TqzPrinter.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrPage.h"

#include <cmath>
#include <numbers>

namespace {

// The slope of the box's diagonal in degrees, y growing downwards.
double SlopeDegrees(const TRect &Box)
{
    const int width = Box.Right - Box.Left;
    const int height = Box.Bottom - Box.Top;
    // A box without width has an upright diagonal (or none at all).
    const double radians = width != 0 ? std::atan(double(height) / width) : std::atan2(double(height), 0.0);
    return radians * 180 / std::numbers::pi;
}

// The arrow heads of a line from Start to End: the start's at Start, at
// StartAngle, the end's at End, at EndAngle.
void DrawArrows(TCanvas &Canvas, Graphics::TArrowType StartLine, Graphics::TArrowType EndLine, QPoint Start,
                double StartAngle, QPoint End, double EndAngle, int Size)
{
    // An angle tells the direction from the tip back along the line, with 0 to the right and 90
    // downwards. The left end of a horizontal line therefore gets 0 and its right end 180.
    if (StartLine == Graphics::atArrow)
        DrawArrowHead(Canvas, Start, StartAngle, Size, Size);
    if (EndLine == Graphics::atArrow)
        DrawArrowHead(Canvas, End, EndAngle, Size, Size);
}

} // namespace

void DrawShape(TCanvas &Canvas, Graphics::TShapeType Shape, Graphics::TArrowType StartLine,
               Graphics::TArrowType EndLine, const TRect &Box, int ArrowSize)
{
    const int L = Box.Left;
    const int T = Box.Top;
    const int R = Box.Right;
    const int B = Box.Bottom;
    const int hw = (R - L) / 2;
    const int hh = (B - T) / 2;
    const double a = SlopeDegrees(Box);
    switch (Shape) {
    case Graphics::ostRectangle:
        Canvas.Rectangle(L, T, R, B);
        break;
    case Graphics::ostHorizLine:
        Canvas.MoveTo(L, T + hh);
        Canvas.LineTo(R, T + hh);
        DrawArrows(Canvas, StartLine, EndLine, {L, T + hh}, 0, {R, T + hh}, 180, ArrowSize);
        break;
    case Graphics::ostVertLine:
        Canvas.MoveTo(L + hw, T);
        Canvas.LineTo(L + hw, B);
        DrawArrows(Canvas, StartLine, EndLine, {L + hw, T}, 90, {L + hw, B}, 270, ArrowSize);
        break;
    case Graphics::ostEllipse:
        Canvas.Ellipse(L, T, R, B);
        break;
    case Graphics::ostRoundRect:
        Canvas.RoundRect(L, T, R, B, (R - L) / 4, (R - L) / 4);
        break;
    case Graphics::ostDiagonalLine:
        Canvas.MoveTo(L, T);
        Canvas.LineTo(R, B);
        // In a square box a is 45, so the head at the bottom right gets 225, back up to the left,
        // and the one at the top left gets 45.
        DrawArrows(Canvas, StartLine, EndLine, {R, B}, a + 180, {L, T}, a, ArrowSize);
        break;
    case Graphics::ostMirrorDiagonalLine:
        Canvas.MoveTo(L, B);
        Canvas.LineTo(R, T);
        // With a at 45 the bottom-left head gets 315, up to the right, and the top-right one 135,
        // down to the left.
        DrawArrows(Canvas, StartLine, EndLine, {L, B}, 360 - a, {R, T}, 180 - a, ArrowSize);
        break;
    }
}

TqzrShape::TqzrShape(QObject *owner)
    : TqzrPrintable(owner)
{
}

void TqzrShape::Paint(TCanvas &Canvas)
{
    Canvas.Pen()->SetColor(Brush()->Color());
    Canvas.Pen()->SetStyle(Graphics::psSolid);
    Canvas.Brush()->SetColor(Brush()->Color());
    Canvas.Brush()->SetStyle(Graphics::bsSolid);
    // Fills the whole box first, so the area outside an ellipse or a line shows the brush's colour
    // too. The element's real pen and brush follow only after this.
    Canvas.FillRect({0, 0, Width(), Height()});
    Canvas.Pen()->Assign(*Pen());
    Canvas.Brush()->Assign(*Brush());
    // Two millimetres are about 0.0787 inch; at 96 pixels per inch that is 7.56, rounded to 8.
    const int arrowSize = RoundToEven(ScreenPixelsPerInch() * 0.0787L);
    DrawShape(Canvas, FShape, FStartLine, FEndLine, {0, 0, Width(), Height()}, arrowSize);
    DrawCornerMarks(Canvas, {0, 0, Width() - 1, Height() - 1});
}

void TqzrShape::Print(int OfsX, int OfsY)
{
    // Must come before the box is worked out, which reads MMHeight. A band 500 high with the
    // shape's top at 120 gives a height of 380. The result is written to the element itself and
    // remains after printing.
    if (AlignToBandBottom())
        SetMMHeight(GetBand()->MMAdvanceHeight() - MMTop());
    TqzrPage *page = Page();
    TqzPrinter *printer = Printer();
    TRect box;
    box.Left = printer->MMToPixH(CheckSidePage(OfsX));
    box.Top = printer->MMToPixV(page->YPos()) + printer->MMToPixV(OfsY + MMTop());
    // Right and bottom are the converted size added to the converted corner, so rounding of the
    // position does not change the size from one record to the next.
    box.Right = box.Left + printer->MMToPixH(MMWidth());
    box.Bottom = box.Top + printer->MMToPixV(MMHeight());
    TCanvas &canvas = *printer->Canvas();
    canvas.Brush()->Assign(*Brush());
    canvas.Pen()->Assign(*Pen());
    DrawShape(canvas, FShape, FStartLine, FEndLine, box, printer->MMToPixV(20));
}
