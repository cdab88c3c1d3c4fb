#pragma once

class QPainter;
class QRect;
class TqzrCustomBand;
class TqzrPage;
class TqzrPrintable;

// What the page, a band and an element look like on the design surface,
// each drawn with its top-left corner at (0, 0) in screen pixels.

// White paper with the background picture, a grey centimetre grid with its
// numbers, dotted red lines at the top and bottom margins and dotted lines
// at the left and right margins of every side page.
void PaintPageDesignView(QPainter &Painter, const TqzrPage &Page);

// The band brush inside a dotted grey outline, later label columns shaded
// silver, the collapse button, the band's name and level, and its frame.
void PaintBandDesignView(QPainter &Painter, const TqzrCustomBand &Band, const QRect &Client);

// The element's own design view (each element class draws its own; one
// without a view of its own shows its frame and corner marks). A failure
// of the element's drawing is drawn as its message.
void PaintElementDesignView(QPainter &Painter, TqzrPrintable &Element);
