#pragma once

#include "report/GraphicsTypes.h"
#include "report/TRect.h"
#include "report/TqzrPrintable.h"

class TCanvas;

// Draws a shape into Box with the canvas's pen and brush: a rectangle, an
// ellipse, a rounded rectangle whose corners are quarters of ellipses a
// quarter of the box's width wide and high, or a horizontal, vertical or
// diagonal line through the box. Lines carry filled arrow heads of size
// ArrowSize at their ends when StartLine or EndLine is atArrow, pointing
// away from the line: the start of a horizontal line is its left end, of a
// vertical line its top, of a diagonal its bottom-right end and of a mirror
// diagonal its bottom-left end.
void DrawShape(TCanvas &Canvas, Graphics::TShapeType Shape, Graphics::TArrowType StartLine,
               Graphics::TArrowType EndLine, const TRect &Box, int ArrowSize);

// An element that prints a shape in its pen and brush; with
// AlignToBandBottom it reaches down to the band's printed height. Nothing
// prints in the direct PDF.
class TqzrShape : public TqzrPrintable
{
    Q_OBJECT
    Q_PROPERTY(Graphics::TShapeType Shape READ Shape WRITE SetShape)
    Q_PROPERTY(Graphics::TArrowType StartLine READ StartLine WRITE SetStartLine)
    Q_PROPERTY(Graphics::TArrowType EndLine READ EndLine WRITE SetEndLine)

public:
    Q_INVOKABLE explicit TqzrShape(QObject *owner = nullptr);

    Graphics::TShapeType Shape() const { return FShape; }
    void SetShape(Graphics::TShapeType Value) { FShape = Value; }
    Graphics::TArrowType StartLine() const { return FStartLine; }
    void SetStartLine(Graphics::TArrowType Value) { FStartLine = Value; }
    Graphics::TArrowType EndLine() const { return FEndLine; }
    void SetEndLine(Graphics::TArrowType Value) { FEndLine = Value; }

    // The design view on a canvas at screen resolution: the box filled in
    // the brush's colour, the shape with two-millimetre arrow heads, the
    // corner marks.
    virtual void Paint(TCanvas &Canvas);

    void Print(int OfsX, int OfsY) override;

private:
    Graphics::TShapeType FShape = Graphics::ostRectangle;
    Graphics::TArrowType FStartLine = Graphics::atNone;
    Graphics::TArrowType FEndLine = Graphics::atNone;
};
