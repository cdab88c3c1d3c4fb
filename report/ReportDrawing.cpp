/*
 * Draws corner marks, partial frames, justified text lines and arrow heads on a TCanvas. For text
 * and arrows the geometry is worked out by separate functions that need no canvas, and the drawing
 * functions only measure and paint. The corner marks and the frame change the canvas pen and leave
 * it changed, so callers set their own pen again afterwards.
 */
#include "report/ReportDrawing.h"

#include "report/TColor.h"

#include <cmath>
#include <numbers>

void DrawCornerMarks(TCanvas &Canvas, const TRect &Rect)
{
    TPen *pen = Canvas.Pen();
    pen->SetWidth(1);
    pen->SetStyle(Graphics::psSolid);
    pen->SetColor(clSilver);
    const int l = Rect.Left, t = Rect.Top, r = Rect.Right, b = Rect.Bottom;
    // Each corner is one stroke of two arms, 5 units long: for a rectangle starting at (0, 0) it
    // runs from (0, 5) over (0, 0) to (5, 0).
    Canvas.MoveTo(l, t + 5);
    Canvas.LineTo(l, t);
    Canvas.LineTo(l + 5, t);
    Canvas.MoveTo(r - 5, t);
    Canvas.LineTo(r, t);
    Canvas.LineTo(r, t + 5);
    Canvas.MoveTo(r, b - 5);
    Canvas.LineTo(r, b);
    Canvas.LineTo(r - 5, b);
    Canvas.MoveTo(l + 5, b);
    Canvas.LineTo(l, b);
    Canvas.LineTo(l, b - 5);
}

void DrawFrame(TCanvas &Canvas, const TRect &Rect, ReportTypes::TFrameBorder Frame, const TPen &Pen)
{
    using namespace ReportTypes;
    const int w = Pen.Width();
    TPen *pen = Canvas.Pen();
    pen->SetWidth(w);
    pen->SetColor(Pen.Color());
    pen->SetStyle(Pen.Style());
    // An edge that is not wanted still moves the position to its end corner, so the next edge
    // starts in the right place whatever the flags are.
    auto edge = [&](bool drawn, int x, int y) {
        if (drawn)
            Canvas.LineTo(x, y);
        else
            Canvas.MoveTo(x, y);
    };
    Canvas.MoveTo(Rect.Left, Rect.Top);
    // The right and bottom edges are pulled in by the pen width: for a rectangle from (0, 0) to
    // (100, 50) and width 2 they lie at x = 98 and y = 48.
    edge(Frame.testFlag(fbTop), Rect.Right - w, Rect.Top);
    edge(Frame.testFlag(fbRight), Rect.Right - w, Rect.Bottom - w);
    edge(Frame.testFlag(fbBottom), Rect.Left, Rect.Bottom - w);
    edge(Frame.testFlag(fbLeft), Rect.Left, Rect.Top);
}

// Splits at every single space, so a leading or doubled space yields an empty word, which later
// takes a gap of its own. One trailing space adds nothing: "a  b " gives "a", "" and "b".
QStringList JustifiedWords(const QString &Text)
{
    QStringList words;
    QString word;
    for (const QChar c : Text) {
        if (c == u' ') {
            words += word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words += word;
    return words;
}

// Returns the x offset of each word, or nothing when there are fewer than two words or the gap
// would exceed WWWidth. Widths 20, 30 and 15 in a Width of 100 leave 35 spare, a gap of 17 and a
// remainder of 1, giving offsets 0, 37 and 85.
std::optional<QList<int>> JustifiedPositions(const QList<int> &WordWidths, int Width, int WWWidth)
{
    const int count = int(WordWidths.size());
    if (count < 2)
        return std::nullopt;
    int sum = 0;
    for (int width : WordWidths)
        sum += width;
    const int spare = Width - sum;
    const int gap = spare / (count - 1);
    const int remainder = spare % (count - 1);
    if (WWWidth < gap)
        return std::nullopt;
    QList<int> positions;
    int x = 0;
    for (int i = 0; i < count; ++i) {
        positions += x;
        // The whole remainder goes into the last gap, so that the last word ends exactly at Width.
        x += WordWidths[i] + gap + (i == count - 2 ? remainder : 0);
    }
    return positions;
}

void DrawJustified(TCanvas &Canvas, const QString &Text, const TRect &Rect)
{
    const QStringList words = JustifiedWords(Text);
    QList<int> widths;
    for (const QString &word : words)
        widths += Canvas.TextWidth(word);
    const std::optional<QList<int>> positions
        = JustifiedPositions(widths, Rect.Width(), Canvas.TextWidth(QStringLiteral("WW")));
    // Lines that cannot be justified, such as a short last line, are drawn as they are, with their
    // own spaces.
    if (!positions) {
        TRect rect = Rect;
        Canvas.DrawText(Text, rect, DrawTextFormat::DT_EXPANDTABS);
        return;
    }
    for (qsizetype i = 0; i < words.size(); ++i)
        Canvas.TextOut(Rect.Left + positions->at(i), Rect.Top, words[i]);
}

QList<QPoint> ArrowHeadPoints(QPoint Tip, double AngleDegrees, int Width, int Length)
{
    const double half = std::tan(double(Width) / Length / 2);
    const double a = AngleDegrees * std::numbers::pi / 180;
    // The angle runs from the tip towards the base, so at 0 degrees the base lies at larger x than
    // the tip. Length is a divisor above and must not be zero.
    const QPoint p1 = Tip + QPoint(int(std::ceil(Length * std::cos(a + half))), int(std::ceil(Length * std::sin(a + half))));
    const QPoint p2 = Tip + QPoint(int(std::ceil(Length * std::cos(a - half))), int(std::ceil(Length * std::sin(a - half))));
    return {Tip, p1, p2};
}

// Sets neither pen nor brush, so the caller chooses them beforehand.
void DrawArrowHead(TCanvas &Canvas, QPoint Tip, double AngleDegrees, int Width, int Length)
{
    Canvas.Polygon(ArrowHeadPoints(Tip, AngleDegrees, Width, Length));
}
