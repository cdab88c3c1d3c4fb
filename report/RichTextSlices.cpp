/*
 * Cuts a laid-out rich-text document into slices of a given height and paints them. The
 * constructor lays the document out once and records where every visible line lies; Fit chooses
 * lines from that record, and Draw paints the ones that belong to a slice. A caller starts at
 * character 0, passes each slice's Next to the following Fit and stops at a Complete slice. The
 * record is not refreshed, so ScaleIndents has to run before construction.
 */
#include "report/RichTextSlices.h"

#include "report/ForwardingPaintDevice.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace {

// Decorations of lines wider than the document (a long word) print whole.
constexpr qreal WideMargin = 100000;

} // namespace

RichTextSlices::RichTextSlices(QTextDocument &Document, QPaintDevice *Device, int Width)
    : m_document(Document)
{
    m_document.setDocumentMargin(0);
    m_document.documentLayout()->setPaintDevice(Device);
    m_document.setTextWidth(Width);
    // Asking for the size lays the whole document out.
    m_height = m_document.documentLayout()->documentSize().height();
    // characterCount includes the separator that ends the last paragraph: for the text abc it is
    // 4, so the end is 3.
    m_end = std::max(0, m_document.characterCount() - 1);
    CollectLines();
}

RichTextSlices::~RichTextSlices()
{
    // The device may go before the document.
    m_document.documentLayout()->setPaintDevice(nullptr);
}

// Each call multiplies what the document holds now, so running it twice with factor 2 gives four
// times the indents. Only formats change, not the number of blocks, which keeps the loop's walk
// valid.
void RichTextSlices::ScaleIndents(QTextDocument &Document, qreal Factor)
{
    for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.leftMargin() == 0 && format.rightMargin() == 0 && format.textIndent() == 0)
            continue;
        format.setLeftMargin(format.leftMargin() * Factor);
        format.setRightMargin(format.rightMargin() * Factor);
        format.setTextIndent(format.textIndent() * Factor);
        QTextCursor(block).setBlockFormat(format);
    }
}

// Works in two passes, because the highest line of a table row is known only after all its cells
// have been visited. The list rows runs parallel to m_lines, one entry per line, with a null table
// for lines outside tables.
void RichTextSlices::CollectLines()
{
    QAbstractTextDocumentLayout *layout = m_document.documentLayout();
    // The top of each table row: its highest line.
    using RowKey = QPair<const QTextTable *, int>;
    QHash<RowKey, qreal> rowTops;
    QList<RowKey> rows;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *text = block.layout();
        if (!text || !block.isVisible())
            continue;
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        const auto *table = qobject_cast<const QTextTable *>(m_document.frameAt(block.position()));
        const RowKey row{table, table ? table->cellAt(block.position()).row() : -1};
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const qreal top = origin.y() + line.y();
            m_lines.append(Line{block.blockNumber(), i, block.position() + line.textStart(), top,
                                top + line.height(), top, origin});
            rows.append(row);
            if (table) {
                const auto known = rowTops.constFind(row);
                if (known == rowTops.constEnd() || top < *known)
                    rowTops.insert(row, top);
            }
        }
    }
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (rows.at(i).first)
            m_lines[i].UnitTop = rowTops.value(rows.at(i));
    }
}

// Takes the first line that starts at or after From: with lines starting at 0, 10 and 20, From 10
// gives index 1, 11 gives index 2 and 21 gives -1.
int RichTextSlices::FirstLine(int From) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).Position >= From)
            return int(i);
    }
    return -1;
}

// Looks at every line instead of stopping at the first that is too low, since cells side by side
// follow one another in the text but not down the page. Cut is written only when the result is
// true. With lines at 0 to 20, 20 to 40 and 40 to 60 and a limit of 50, Cut becomes 40.
bool RichTextSlices::CutTop(int First, qreal Limit, bool AtLeastOneLine, qreal &Cut) const
{
    const qreal top = m_lines.at(First).Top;
    bool cut = false;
    for (qsizetype i = First; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        if (line.Top < top || line.Bottom <= Limit)
            continue;
        // A row moves as a whole, unless it starts the slice: then only
        // its lines that do not fit move.
        qreal at = line.UnitTop > top ? line.UnitTop : line.Top;
        // The line lies at the very top of the slice. Taking it anyway keeps the text moving on;
        // otherwise the cut falls on the top itself and the slice is empty.
        if (at <= top) {
            if (AtLeastOneLine)
                continue;
            at = top;
        }
        if (!cut || at < Cut)
            Cut = at;
        cut = true;
    }
    return cut;
}

bool RichTextSlices::InSlice(const Line &Line, const Slice &Slice)
{
    return Line.Top >= Slice.Top && (Slice.Complete || Line.Top < Slice.Cut);
}

// When not even the first line fits and none is forced, the slice has Height 0 and Next is the
// start of that line, so the caller can retry with more room.
RichTextSlices::Slice RichTextSlices::Fit(int From, int Height, bool AtLeastOneLine) const
{
    Slice slice;
    slice.From = From;
    slice.Next = m_end;
    const int first = FirstLine(From);
    if (first < 0)
        return slice;
    slice.Top = m_lines.at(first).Top;
    slice.Complete = !CutTop(first, slice.Top + Height, AtLeastOneLine, slice.Cut);
    // A complete slice ends where the document does (below its last line
    // come the paragraph's spacing and a table's bottom edge).
    qreal bottom = slice.Complete ? m_height : slice.Top;
    for (qsizetype i = first; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        if (InSlice(line, slice))
            bottom = std::max(bottom, line.Bottom);
        else if (!slice.Complete && line.Top >= slice.Cut)
            slice.Next = std::min(slice.Next, line.Position);
    }
    // Rounded up, so a height of 40.2 becomes 41 and the last line keeps its full room.
    slice.Height = int(std::ceil(bottom - slice.Top));
    return slice;
}

void RichTextSlices::DrawDecorations(QPainter &Painter, const QRectF &Region) const
{
    ForwardingPaintDevice shapes(Painter, ForwardingPaintDevice::ShapesOnly);
    QPainter painter(&shapes);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = Region;
    m_document.documentLayout()->draw(&painter, context);
}

void RichTextSlices::Draw(QPainter &Painter, QPointF TopLeft, const Slice &Slice) const
{
    const int first = FirstLine(Slice.From);
    if (first < 0)
        return;
    // Between the slice's top and the next slice's lie the backgrounds
    // and borders of its paragraphs and table cells; a line that had to be
    // taken though it did not fit reaches further.
    const qreal bottom = Slice.Complete ? std::max(m_height, Slice.Top + Slice.Height)
                                        : std::max(Slice.Cut, Slice.Top + Slice.Height);
    const QRectF region(-WideMargin, Slice.Top, 3 * WideMargin, bottom - Slice.Top);
    Painter.save();
    // Moves the slice's top onto TopLeft: with Slice.Top 400 and a target of 100 the shift is
    // -300, and a line at 420 lands at 120.
    Painter.translate(TopLeft.x(), TopLeft.y() - Slice.Top);
    // The clip applies to the decorations only; the lines are drawn after it is lifted, so glyphs
    // that reach beyond their line box are not cut by it.
    Painter.save();
    Painter.setClipRect(region, Qt::IntersectClip);
    DrawDecorations(Painter, region);
    Painter.restore();
    {
        ForwardingPaintDevice lines(Painter, ForwardingPaintDevice::Everything);
        QPainter painter(&lines);
        painter.setPen(QColor(Qt::black));
        for (qsizetype i = first; i < m_lines.size(); ++i) {
            const Line &line = m_lines.at(i);
            if (!InSlice(line, Slice))
                continue;
            const QTextLayout *layout = m_document.findBlockByNumber(line.Block).layout();
            // The last line of a paragraph is not spread.
            lines.SetJustified(layout->textOption().alignment().testFlag(Qt::AlignJustify)
                               && line.Index + 1 < layout->lineCount());
            layout->lineAt(line.Index).draw(&painter, line.Origin);
        }
    }
    Painter.restore();
}
