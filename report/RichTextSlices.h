#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

class QPainter;
class QPaintDevice;
class QTextDocument;

// A rich-text document laid out at a width on a paint device, printed one
// slice at a time: a slice is the whole lines from a character position
// down a given height. The next slice starts at the first character that
// did not fit, so slices printed one after the other show every line once.
//
// Lines are cut by their place on the page, not by their order in the
// text: the lines of a slice are those whose tops lie between the slice's
// top and the top of the first line that does not fit. A table row that
// does not fit moves to the next slice as a whole (unless it starts the
// slice and is taller than it), so its cells stay side by side.
class RichTextSlices
{
public:
    // Lays Document out at Width device pixels with Device's resolution.
    // The document must outlive this object and stay unchanged.
    RichTextSlices(QTextDocument &Document, QPaintDevice *Device, int Width);
    ~RichTextSlices();
    RichTextSlices(const RichTextSlices &) = delete;
    RichTextSlices &operator=(const RichTextSlices &) = delete;

    struct Slice
    {
        int From = 0;       // first character of the slice
        int Next = 0;       // first character of the next slice; End() when none
        // Device pixels from the slice's top to its last line's bottom, or
        // to the document's end when Complete.
        int Height = 0;
        bool Complete = true; // no text is left after this slice
        // Where the slice lies in the laid-out document: its lines have
        // their tops from Top to before Cut (to the end when Complete).
        qreal Top = 0;
        qreal Cut = 0;
    };

    // Lengths in a document are pixels of 1/96 inch. Laid out on a device,
    // the layout scales the vertical ones, tables, tabs and pictures to the
    // device's resolution, but not the left and right margins and the
    // first-line indent of paragraphs: this multiplies those by Factor.
    static void ScaleIndents(QTextDocument &Document, qreal Factor);

    // The character count of the document: the position after its text.
    int End() const { return m_end; }
    // The slice from character From that fits Height pixels. With
    // AtLeastOneLine a first line taller than Height is taken all the same,
    // so a slice on an empty page always moves the text on.
    Slice Fit(int From, int Height, bool AtLeastOneLine) const;
    // Draws Slice with its top at TopLeft: its lines, and the backgrounds
    // and borders of its paragraphs and table cells.
    void Draw(QPainter &Painter, QPointF TopLeft, const Slice &Slice) const;

private:
    struct Line
    {
        int Block;      // block number in the document
        int Index;      // line number in its block
        int Position;   // document position of the line's first character
        qreal Top;      // document coordinates
        qreal Bottom;
        qreal UnitTop;  // top of the line's table row, else Top
        QPointF Origin; // where the line's block is drawn from
    };

    int FirstLine(int From) const;
    static bool InSlice(const Line &Line, const Slice &Slice);
    // The document's own drawing of Region without its text and pictures.
    void DrawDecorations(QPainter &Painter, const QRectF &Region) const;
    // The top (document coordinates) below which the slice from line First
    // with bottom limit Limit ends; nothing when every line fits.
    bool CutTop(int First, qreal Limit, bool AtLeastOneLine, qreal &Cut) const;
    void CollectLines();

    QTextDocument &m_document;
    QList<Line> m_lines;
    int m_end = 0;
    qreal m_height = 0;
};
