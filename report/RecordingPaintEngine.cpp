/*
 * Turns the calls QPainter makes on a paint engine into the byte records of a RecordedPage. begin
 * writes the header, updateState notes state changes, the draw methods append records, and end
 * closes the page and hands its bytes over. A drawing goes through record, which first writes the
 * pending state it depends on and then calls writeRecord. Records share the scratch buffer
 * m_payload, so a write callback must not start another record.
 */
#include "report/RecordingPaintEngine.h"

#include <QIODevice>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>

#include <cmath>

namespace {

QDataStream::Version constexpr StreamVersion = QDataStream::Qt_6_0;

// The font as the page saw it, its height in device pixels, so that a
// replay at another resolution scales it like every other length.
QFont pixelSizedFont(const QFont &font, int dpiY)
{
    // A font set in points reports a pixel size of -1 and is converted: 10 points at 600 per inch
    // are 83 pixels. The lower bound of 1 is there because QFont refuses a pixel size of 0.
    QFont result = font;
    if (font.pixelSize() <= 0)
        result.setPixelSize(qMax(1, int(std::lround(font.pointSizeF() * dpiY / 72.0))));
    return result;
}

template <typename T> QList<T> listOf(const T *items, int count)
{
    // Copies the items into a list because a QList is streamed with its count in front, which
    // tells a reader where the items end.
    return QList<T>(items, items + count);
}

} // namespace

RecordingPaintEngine::RecordingPaintEngine(RecordedPage *Page, int Width, int Height, int PixelsPerInchX,
                                           int PixelsPerInchY)
    : QPaintEngine(AllFeatures)
    , m_page(Page)
    , m_width(Width)
    , m_height(Height)
    , m_dpiX(PixelsPerInchX)
    , m_dpiY(PixelsPerInchY)
{
    // Opened once and reused for the records that follow; writeRecord goes back to its start.
    m_payload.open(QIODevice::WriteOnly);
    m_payloadOut.setDevice(&m_payload);
    m_payloadOut.setVersion(StreamVersion);
}

bool RecordingPaintEngine::begin(QPaintDevice *)
{
    // Clears what an earlier painting left, so the device can be painted on again. With
    // m_everWritten empty, the first drawing writes its state even where it equals the last
    // page's.
    m_bytes.clear();
    m_images.clear();
    m_pending = {};
    m_everWritten = {};
    m_out = std::make_unique<QDataStream>(&m_bytes, QIODevice::WriteOnly);
    m_out->setVersion(StreamVersion);
    *m_out << RecordedPage::Magic << RecordedPage::FormatVersion << qint32(m_width) << qint32(m_height)
          << qint32(m_dpiX) << qint32(m_dpiY);
    return true;
}

bool RecordingPaintEngine::end()
{
    // Uses writeRecord, not record: state changed after the last drawing affects nothing and is
    // left out.
    writeRecord(RecordedPage::rkEnd, [](QDataStream &) {});
    // The stream points at m_bytes, so it goes before the bytes are handed over and cleared. Until
    // then the page keeps its former content.
    m_out.reset();
    m_page->SetBytes(m_bytes);
    m_bytes.clear();
    m_images.clear();
    return true;
}

template <typename Write> void RecordingPaintEngine::record(RecordedPage::Kind kind, Write write)
{
    writePendingState();
    writeRecord(kind, write);
}

template <typename Write> void RecordingPaintEngine::writeRecord(RecordedPage::Kind kind, Write write)
{
    // The payload goes out as a byte array would: its length, then its
    // bytes.
    m_payload.seek(0);
    write(m_payloadOut);
    *m_out << quint8(kind);
    // The buffer is not shortened between records, so the position marks the payload's end. After
    // a record of 100 bytes, one of 12 leaves 88 old bytes behind it, which must not be written.
    m_out->writeBytes(m_payload.data().constData(), uint(m_payload.pos()));
}

void RecordingPaintEngine::writePendingState()
{
    // A value is written when it differs from the one written last, or
    // none was written yet on this page; the replay applies each record as
    // it comes, so only the values in force at each drawing count.
    const auto changed = [this](DirtyFlag flag, bool same) {
        // A pen changed from red to blue and back between two drawings is pending but equals the
        // written one, so no record is made.
        if (!(m_pending & flag) || ((m_everWritten & flag) && same))
            return false;
        m_everWritten |= flag;
        return true;
    };
    if (changed(DirtyPen, m_current.pen == m_written.pen)) {
        // Updated together with the record, so that m_written mirrors what a replay has applied up
        // to this point.
        m_written.pen = m_current.pen;
        writeRecord(RecordedPage::rkPen, [&](QDataStream &out) { out << m_written.pen; });
    }
    if (changed(DirtyBrush, m_current.brush == m_written.brush)) {
        m_written.brush = m_current.brush;
        writeRecord(RecordedPage::rkBrush, [&](QDataStream &out) { out << m_written.brush; });
    }
    if (changed(DirtyFont, m_current.font == m_written.font)) {
        m_written.font = m_current.font;
        writeRecord(RecordedPage::rkFont, [&](QDataStream &out) { out << m_written.font; });
    }
    if (changed(DirtyTransform, m_current.transform == m_written.transform)) {
        m_written.transform = m_current.transform;
        writeRecord(RecordedPage::rkTransform, [&](QDataStream &out) { out << m_written.transform; });
    }
    // Drops the flags of unchanged values too; they are compared again after their next change.
    m_pending = {};
}

void RecordingPaintEngine::updateState(const QPaintEngineState &state)
{
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyPen)
        m_current.pen = state.pen();
    if (dirty & DirtyBrush)
        m_current.brush = state.brush();
    // Converted before it is stored, so the comparison with the written font is made between pixel
    // sizes.
    if (dirty & DirtyFont)
        m_current.font = pixelSizedFont(state.font(), m_dpiY);
    if (dirty & DirtyTransform)
        m_current.transform = state.transform();
    // Must precede the records below. They go through record, which writes the pending state
    // first, so when transform and clip change in one call the clip follows the transform its
    // coordinates depend on.
    m_pending |= dirty & (DirtyPen | DirtyBrush | DirtyFont | DirtyTransform);
    if (dirty & DirtyBrushOrigin)
        record(RecordedPage::rkBrushOrigin, [&](QDataStream &out) { out << state.brushOrigin(); });
    if (dirty & DirtyBackgroundMode)
        record(RecordedPage::rkBackgroundMode, [&](QDataStream &out) { out << qint32(state.backgroundMode()); });
    if (dirty & DirtyBackground)
        record(RecordedPage::rkBackground, [&](QDataStream &out) { out << state.backgroundBrush(); });
    // Written at once and without comparison: a clip can intersect the one before it, so leaving
    // out a step or changing the order would change the result. The operation is stored for the
    // same reason.
    if (dirty & DirtyClipPath)
        record(RecordedPage::rkClipPath, [&](QDataStream &out) {
            out << qint32(state.clipOperation()) << state.clipPath();
        });
    if (dirty & DirtyClipRegion)
        record(RecordedPage::rkClipRegion, [&](QDataStream &out) {
            out << qint32(state.clipOperation()) << state.clipRegion();
        });
    if (dirty & DirtyClipEnabled)
        record(RecordedPage::rkClipEnabled, [&](QDataStream &out) { out << state.isClipEnabled(); });
    if (dirty & DirtyHints)
        record(RecordedPage::rkRenderHints, [&](QDataStream &out) { out << qint32(state.renderHints()); });
    if (dirty & DirtyCompositionMode)
        record(RecordedPage::rkCompositionMode, [&](QDataStream &out) { out << qint32(state.compositionMode()); });
    if (dirty & DirtyOpacity)
        record(RecordedPage::rkOpacity, [&](QDataStream &out) { out << state.opacity(); });
}

// A Qt rectangle is kept as the box whose outline it strokes: the corners
// (left, top) and (left + width + 1, top + height + 1), the last excluded,
// as the canvas gives them.
void RecordingPaintEngine::drawRects(const QRect *rects, int rectCount)
{
    // QRect(10, 20, 30, 40) is written as 10, 20, 41, 61. QRect::right() would give 39, as it
    // counts the last pixel inside the rectangle.
    record(RecordedPage::rkRects, [&](QDataStream &out) {
        out << qint32(rectCount);
        for (int i = 0; i < rectCount; ++i)
            out << qint32(rects[i].left()) << qint32(rects[i].top()) << qint32(rects[i].left() + rects[i].width() + 1)
                << qint32(rects[i].top() + rects[i].height() + 1);
    });
}

void RecordingPaintEngine::drawRects(const QRectF *rects, int rectCount)
{
    // Fractional rectangles keep position and size as given, without the extra 1 of the integer
    // form.
    record(RecordedPage::rkRectsF, [&](QDataStream &out) { out << listOf(rects, rectCount); });
}

void RecordingPaintEngine::drawLines(const QLine *lines, int lineCount)
{
    record(RecordedPage::rkLines, [&](QDataStream &out) { out << listOf(lines, lineCount); });
}

void RecordingPaintEngine::drawLines(const QLineF *lines, int lineCount)
{
    record(RecordedPage::rkLinesF, [&](QDataStream &out) { out << listOf(lines, lineCount); });
}

void RecordingPaintEngine::drawEllipse(const QRect &r)
{
    // Same box as for integer rectangles: QRect(0, 0, 10, 10) becomes 0, 0, 11, 11.
    record(RecordedPage::rkEllipse, [&](QDataStream &out) {
        out << qint32(r.left()) << qint32(r.top()) << qint32(r.left() + r.width() + 1)
            << qint32(r.top() + r.height() + 1);
    });
}

void RecordingPaintEngine::drawEllipse(const QRectF &r)
{
    record(RecordedPage::rkEllipseF, [&](QDataStream &out) { out << r; });
}

void RecordingPaintEngine::drawPath(const QPainterPath &path)
{
    record(RecordedPage::rkPath, [&](QDataStream &out) { out << path; });
}

void RecordingPaintEngine::drawPoints(const QPoint *points, int pointCount)
{
    record(RecordedPage::rkPoints, [&](QDataStream &out) { out << listOf(points, pointCount); });
}

void RecordingPaintEngine::drawPoints(const QPointF *points, int pointCount)
{
    record(RecordedPage::rkPointsF, [&](QDataStream &out) { out << listOf(points, pointCount); });
}

void RecordingPaintEngine::drawPolygon(const QPoint *points, int pointCount, PolygonDrawMode mode)
{
    // The mode is stored in front of the points, because the same points can mean an open polyline
    // or a filled polygon with either fill rule.
    record(RecordedPage::rkPolygon,
           [&](QDataStream &out) { out << qint32(mode) << listOf(points, pointCount); });
}

void RecordingPaintEngine::drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode)
{
    record(RecordedPage::rkPolygonF,
           [&](QDataStream &out) { out << qint32(mode) << listOf(points, pointCount); });
}

qint32 RecordingPaintEngine::imageIndex(const QImage &image)
{
    // Copies of a QImage that share their data have the same cache key and are stored once. Two
    // images loaded separately have different keys and are stored twice, even with equal pixels.
    const auto found = m_images.constFind(image.cacheKey());
    if (found != m_images.constEnd())
        return *found;
    // The count before the insertion is the index, so images are numbered 0, 1, 2 in the order of
    // first use on the page.
    const qint32 index = qint32(m_images.size());
    m_images.insert(image.cacheKey(), index);
    record(RecordedPage::rkDefineImage, [&](QDataStream &out) { out << index << image; });
    return index;
}

void RecordingPaintEngine::drawImage(const QRectF &r, const QImage &pm, const QRectF &sr, Qt::ImageConversionFlags)
{
    // Fetched before record is called, because imageIndex may write a record of its own. That also
    // puts the definition ahead of its first use.
    const qint32 index = imageIndex(pm);
    record(RecordedPage::rkImage, [&](QDataStream &out) { out << index << r << sr; });
}

void RecordingPaintEngine::drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr)
{
    // Taking the way through drawImage puts pixmaps into the same image table and record kind.
    drawImage(r, pm.toImage(), sr);
}

void RecordingPaintEngine::drawTiledPixmap(const QRectF &r, const QPixmap &pixmap, const QPointF &s)
{
    // As in drawImage, the definition has to be written before the record that refers to it.
    const qint32 index = imageIndex(pixmap.toImage());
    record(RecordedPage::rkTiledImage, [&](QDataStream &out) { out << index << r << s; });
}

void RecordingPaintEngine::drawTextItem(const QPointF &p, const QTextItem &textItem)
{
    const QString text = textItem.text();
    if (text.isEmpty()) {
        // Glyphs without characters (a glyph run) are kept as outlines.
        QPaintEngine::drawTextItem(p, textItem);
        return;
    }
    // Stores the baseline point and the characters; the look comes from the font and pen records
    // in force, which record writes first when they have changed.
    record(RecordedPage::rkText, [&](QDataStream &out) { out << p << text; });
}
