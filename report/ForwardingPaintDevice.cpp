/*
 * Passes painting done on one device on to another painter. A painter opened on
 * ForwardingPaintDevice drives the ForwardingPaintEngine, which repeats state changes and shapes
 * on the target and, in the Everything mode only, pictures and text as well. The engine saves the
 * target's state at begin and restores it at end, so the target comes back as it was. Justified
 * lines are split into words, controlled by a flag that the caller sets before drawing. The target
 * painter must outlive the device.
 */
#include "report/ForwardingPaintDevice.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

// Forwards state and drawing; claims every feature, so the painter hands
// it coordinates untransformed together with its transform.
class ForwardingPaintEngine : public QPaintEngine
{
public:
    ForwardingPaintEngine(QPainter &Target, ForwardingPaintDevice::Forward What)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_target(Target)
        , m_everything(What == ForwardingPaintDevice::Everything)
    {
    }

    bool begin(QPaintDevice *) override
    {
        // The save is paired with the restore in end(). The transform is read afresh at each
        // begin, so whatever the target had set up by then becomes the base for this round of
        // painting.
        m_target.save();
        m_base = m_target.transform();
        return true;
    }
    bool end() override
    {
        m_target.restore();
        return true;
    }
    Type type() const override { return QPaintEngine::User; }
    void setJustified(bool Value) { m_justified = Value; }

    void updateState(const QPaintEngineState &state) override
    {
        // Only the parts marked dirty are copied. The font is not among them, because drawTextItem
        // sets it from each text item.
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_target.setPen(state.pen());
        if (dirty & DirtyBrush)
            m_target.setBrush(state.brush());
        if (dirty & DirtyBrushOrigin)
            m_target.setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyBackgroundMode)
            m_target.setBackgroundMode(state.backgroundMode());
        if (dirty & DirtyBackground)
            m_target.setBackground(state.backgroundBrush());
        if (dirty & DirtyTransform)
            m_target.setTransform(state.transform() * m_base);
        if (dirty & DirtyHints)
            m_target.setRenderHints(state.renderHints());
        if (dirty & DirtyOpacity)
            m_target.setOpacity(state.opacity());
    }

    void drawRects(const QRect *rects, int rectCount) override { m_target.drawRects(rects, rectCount); }
    void drawRects(const QRectF *rects, int rectCount) override { m_target.drawRects(rects, rectCount); }
    void drawLines(const QLine *lines, int lineCount) override { m_target.drawLines(lines, lineCount); }
    void drawLines(const QLineF *lines, int lineCount) override { m_target.drawLines(lines, lineCount); }
    void drawEllipse(const QRect &r) override { m_target.drawEllipse(r); }
    void drawEllipse(const QRectF &r) override { m_target.drawEllipse(r); }
    void drawPath(const QPainterPath &path) override { m_target.drawPath(path); }
    void drawPoints(const QPoint *points, int pointCount) override { m_target.drawPoints(points, pointCount); }
    void drawPoints(const QPointF *points, int pointCount) override { m_target.drawPoints(points, pointCount); }
    void drawPolygon(const QPoint *points, int pointCount, PolygonDrawMode mode) override
    {
        // Integer points are converted so that the choice by mode is made in one place, the
        // overload below.
        QPolygonF polygon;
        for (int i = 0; i < pointCount; ++i)
            polygon.append(points[i]);
        drawPolygon(polygon.constData(), pointCount, mode);
    }
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override
    {
        // A polyline stays open and unfilled, whereas the other modes are closed; the last two
        // differ only in the fill rule applied where outlines overlap.
        switch (mode) {
        case PolylineMode:
            m_target.drawPolyline(points, pointCount);
            break;
        case ConvexMode:
            m_target.drawConvexPolygon(points, pointCount);
            break;
        case OddEvenMode:
            m_target.drawPolygon(points, pointCount, Qt::OddEvenFill);
            break;
        case WindingMode:
            m_target.drawPolygon(points, pointCount, Qt::WindingFill);
            break;
        }
    }

    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override
    {
        // In ShapesOnly mode pictures are dropped here, as are images, tiled pixmaps and text in
        // the methods that follow.
        if (m_everything)
            m_target.drawPixmap(r, pm, sr);
    }
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags flags) override
    {
        if (m_everything)
            m_target.drawImage(r, image, sr, flags);
    }
    void drawTiledPixmap(const QRectF &r, const QPixmap &pixmap, const QPointF &s) override
    {
        if (m_everything)
            m_target.drawTiledPixmap(r, pixmap, s);
    }
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        if (!m_everything)
            return;
        // The painter here draws the item's underline and strike-out lines
        // itself; the font takes the rest of the item's look.
        QFont font = textItem.font();
        font.setUnderline(false);
        font.setStrikeOut(false);
        font.setOverline(false);
        m_target.setFont(font);
        drawWords(p, textItem.text(), textItem.width());
    }

private:
    // The text of a justified line, whose blanks the layout widened, goes
    // word by word, each where the layout put it; other text in one piece.
    void drawWords(const QPointF &At, const QString &Text, qreal Width)
    {
        // Measured for the target's device, because the words are placed at its resolution.
        const QFontMetricsF metrics(m_target.font(), m_target.device());
        // Blanks at the end of the line are left out of the count of gaps. For "a bc d " last is 6
        // and blanks is 2. A text of blanks alone ends with last at 0 and is drawn in one piece.
        qsizetype last = Text.size();
        while (last > 0 && Text.at(last - 1) == u' ')
            --last;
        const qsizetype blanks = Text.left(last).count(u' ');
        // The room the layout added to the natural width, to be shared equally by the inner
        // blanks: a width of 110 for a text that measures 100 leaves 10, so 5 for each of two
        // blanks. It can be negative, which draws the words closer together.
        const qreal extra = Width - metrics.horizontalAdvance(Text);
        // A difference below half a unit is taken as rounding, and testing blanks here also keeps
        // the division below from dividing by zero.
        if (!m_justified || blanks == 0 || std::abs(extra) < 0.5) {
            m_target.drawText(At, Text);
            return;
        }
        QPointF at = At;
        for (qsizetype start = 0; start < last;) {
            qsizetype blank = Text.indexOf(u' ', start);
            // No further blank before the trailing ones means that this is the last word.
            if (blank < 0 || blank >= last)
                blank = last;
            m_target.drawText(at, Text.mid(start, blank - start));
            if (blank >= last)
                break;
            // Moves past the word, its own blank and that blank's share of the extra. Two blanks
            // in a row yield an empty word between them, so the second one adds its share too.
            at.rx() += metrics.horizontalAdvance(Text.mid(start, blank + 1 - start)) + extra / blanks;
            start = blank + 1;
        }
    }

    QPainter &m_target;
    bool m_everything;
    // Stays as set until the next SetJustified, so it has to be cleared before ordinary text is
    // drawn.
    bool m_justified = false;
    QTransform m_base;
};

// Target must already be active: its device is read here once, and an inactive QPainter has none.
ForwardingPaintDevice::ForwardingPaintDevice(QPainter &Target, Forward What)
    : m_targetDevice(Target.device())
    , m_engine(std::make_unique<ForwardingPaintEngine>(Target, What))
{
}

ForwardingPaintDevice::~ForwardingPaintDevice() = default;

void ForwardingPaintDevice::SetJustified(bool Value)
{
    m_engine->setJustified(Value);
}

QPaintEngine *ForwardingPaintDevice::paintEngine() const
{
    // The same engine is returned each time, so only one painter can be active on this device at a
    // time.
    return m_engine.get();
}

int ForwardingPaintDevice::metric(PaintDeviceMetric Metric) const
{
    // Answers with the target's measures, so that a layout computed against this device fits the
    // target.
    const QPaintDevice &target = *m_targetDevice;
    switch (Metric) {
    case PdmWidth:
        return target.width();
    case PdmHeight:
        return target.height();
    case PdmWidthMM:
        return target.widthMM();
    case PdmHeightMM:
        return target.heightMM();
    case PdmNumColors:
        return target.colorCount();
    case PdmDepth:
        return target.depth();
    case PdmDpiX:
        return target.logicalDpiX();
    case PdmDpiY:
        return target.logicalDpiY();
    case PdmPhysicalDpiX:
        return target.physicalDpiX();
    case PdmPhysicalDpiY:
        return target.physicalDpiY();
    case PdmDevicePixelRatio:
        return target.devicePixelRatio();
    case PdmDevicePixelRatioScaled:
        // Qt passes this ratio as a scaled integer, which lets a fractional value survive the int
        // result.
        return int(target.devicePixelRatioF() * QPaintDevice::devicePixelRatioFScale());
    }
    return QPaintDevice::metric(Metric);
}
