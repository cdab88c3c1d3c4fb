#pragma once

#include "report/ReportTypes.h"
#include "report/TCanvas.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

// Small drawing routines of the design view and of the printed output.

// Design view: silver L shapes with 5-pixel arms at the four corners of
// Rect, one pixel wide.
void DrawCornerMarks(TCanvas &Canvas, const TRect &Rect);

// Design view frame: the edges in Frame with Pen's width, colour and style,
// top, right, bottom, left; the right and bottom edges moved inwards by the
// pen's width.
void DrawFrame(TCanvas &Canvas, const TRect &Rect, ReportTypes::TFrameBorder Frame, const TPen &Pen);

// The words of a justified line: Text cut at every blank (two blanks give
// an empty word, a final blank no last word).
QStringList JustifiedWords(const QString &Text);
// Where each word starts, from the line's left edge, when words of these
// widths are spread over Width: equal gaps, the remainder added to the gap
// after the last-but-one word. nullopt when the line is not justified: fewer
// than two words, or a gap wider than WWWidth (the width of "WW").
std::optional<QList<int>> JustifiedPositions(const QList<int> &WordWidths, int Width, int WWWidth);
// One line of justified text at Rect's top; a line that is not justified is
// drawn into Rect with tabs expanded.
void DrawJustified(TCanvas &Canvas, const QString &Text, const TRect &Rect);

// The corners of a filled arrow head: Tip and the ends of its two legs of
// Length, at AngleDegrees plus and minus tan(Width / Length / 2) radians,
// rounded up to whole pixels.
QList<QPoint> ArrowHeadPoints(QPoint Tip, double AngleDegrees, int Width, int Length);
// Draws that triangle with the canvas's pen and brush.
void DrawArrowHead(TCanvas &Canvas, QPoint Tip, double AngleDegrees, int Width, int Length);
