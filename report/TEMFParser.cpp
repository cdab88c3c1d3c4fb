/*
 * Replays a recorded page onto a canvas, scaling it by FX and FY and shifting it by the offsets.
 * LoadMetaFile must come before Execute, which checks the header and then walks the records one by
 * one, handing each to dispatch. State records change the painter, image definitions fill a table
 * that later records refer to by index, and the remaining kinds go on to drawPrimitive.
 * Coordinates are scaled before they reach the painter, so the recorded transform is adjusted to
 * work on scaled values.
 */
#include "report/TEMFParser.h"

#include "core/support/Exception.h"
#include "report/ReportTexts.h"
#include "report/ReportUnits.h"
#include "report/TCanvas.h"

#include <QDataStream>
#include <QIODevice>
#include <QLine>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace {

// Qt's encoding of pens, fonts and images depends on the stream version, so it is fixed here; the
// bytes must have been written in a compatible one.
QDataStream::Version constexpr StreamVersion = QDataStream::Qt_6_0;

// A lines record of either precision, each end mapped onto the target.
template<class Line, class Map>
void drawLineRecord(QPainter &painter, QDataStream &in, const Map &map)
{
    QList<Line> lines;
    in >> lines;
    for (Line &line : lines)
        line = Line(map(line.p1()), map(line.p2()));
    painter.drawLines(lines);
}

// A points or polygon record of either precision; a polygon carries its
// fill mode (or the polyline mode) first.
template<class Point, class Map>
void drawPointRecord(QPainter &painter, QDataStream &in, bool polygon, const Map &map)
{
    // Plain point records carry no mode; reading one for them would take the first bytes of the
    // list.
    qint32 mode = QPaintEngine::OddEvenMode;
    if (polygon)
        in >> mode;
    QList<Point> points;
    in >> points;
    for (Point &point : points)
        point = map(point);
    if (!polygon)
        painter.drawPoints(points.constData(), int(points.size()));
    else if (mode == QPaintEngine::PolylineMode)
        painter.drawPolyline(points.constData(), int(points.size()));
    else
        painter.drawPolygon(points.constData(), int(points.size()),
                            mode == QPaintEngine::WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
}

} // namespace

TEMFParser::TEMFParser(TCanvas *ACanvas)
    : FCanvas(ACanvas)
{
}

void TEMFParser::LoadMetaFile(const RecordedPage &MF)
{
    m_bytes = MF.Bytes();
}

// Scales and rounds to whole pixels. The offsets are left out because applyTransform puts them
// into the world transform; adding them here would shift everything twice.
QPoint TEMFParser::mapPoint(int x, int y) const
{
    return QPoint(RoundToEven(x * static_cast<long double>(FX)), RoundToEven(y * static_cast<long double>(FY)));
}

QPointF TEMFParser::mapPointF(const QPointF &point) const
{
    return QPointF(point.x() * FX, point.y() * FY);
}

QRectF TEMFParser::mapRectF(const QRectF &rect) const
{
    return QRectF(mapPointF(rect.topLeft()), QSizeF(rect.width() * FX, rect.height() * FY));
}

// Conjugates the recorded transform with the scaling, since the points it receives are scaled
// already. With FX = 2 and FY = 4, m12 doubles, m21 halves, and a dx of 10 becomes 20 plus
// FOffsetX. A zero factor is replaced by 1 in the ratios only, to avoid dividing by zero.
void TEMFParser::applyTransform()
{
    const QTransform &t = m_pageTransform;
    const double fx = FX == 0 ? 1 : FX;
    const double fy = FY == 0 ? 1 : FY;
    const QTransform target(t.m11(), t.m12() * fy / fx, t.m21() * fx / fy, t.m22(), t.dx() * FX + FOffsetX,
                            t.dy() * FY + FOffsetY);
    // The recorded transform acts first, then the one the painter had when Execute began.
    m_painter->setWorldTransform(target * m_base);
}

void TEMFParser::Execute()
{
    QDataStream in(m_bytes);
    in.setVersion(StreamVersion);
    quint32 magic = 0;
    quint16 version = 0;
    qint32 width = 0, height = 0, dpiX = 0, dpiY = 0;
    in >> magic >> version >> width >> height >> dpiX >> dpiY;
    // Thrown before the painter is saved, so a failed load leaves the canvas untouched.
    if (m_bytes.isEmpty() || in.status() != QDataStream::Ok || magic != RecordedPage::Magic)
        throw Exception(ReportTexts::MetafileNotLoaded);

    m_painter = FCanvas->Painter();
    m_painter->save();
    // Taken before any record is played, because every later transform is built on it.
    m_base = m_painter->worldTransform();
    m_pageTransform = QTransform();
    m_images.clear();
    applyTransform();
    // A record is its kind and its payload as a byte array (its length,
    // then its bytes); the payload is read where it stands, and reading
    // goes on at its end whatever the record took of it.
    QIODevice *device = in.device();
    while (!in.atEnd()) {
        quint8 kind = RecordedPage::rkEnd;
        quint32 length = 0;
        in >> kind >> length;
        if (in.status() != QDataStream::Ok || kind == RecordedPage::rkEnd)
            break;
        if (length == 0xFFFFFFFFu) // an empty payload written as a null array
            length = 0;
        // Computed in 64 bits so that a large length cannot wrap round and pass the test below. A
        // record that runs past the data ends the replay, and what was drawn before it stays.
        const qint64 end = device->pos() + length;
        if (end > m_bytes.size())
            break;
        dispatch(kind, in);
        // A payload that failed to decode leaves an error status, which would make the next header
        // read fail; clearing it and seeking to the end confines the damage to one record.
        in.resetStatus();
        device->seek(end);
    }
    m_painter->restore();
    m_images.clear();
}

void TEMFParser::dispatch(quint8 kind, QDataStream &in)
{
    switch (kind) {
    case RecordedPage::rkPen: {
        QPen pen;
        in >> pen;
        // Widths up to 1 stay as they are, so thin lines do not thicken with the scale; with FX =
        // 2 a width of 3 becomes 6.
        if (pen.widthF() > 1)
            pen.setWidth(RoundToEven(pen.widthF() * static_cast<long double>(FX)));
        m_painter->setPen(pen);
        break;
    }
    case RecordedPage::rkBrush: {
        QBrush brush;
        in >> brush;
        m_painter->setBrush(brush);
        break;
    }
    case RecordedPage::rkBrushOrigin: {
        QPointF origin;
        in >> origin;
        m_painter->setBrushOrigin(mapPointF(origin));
        break;
    }
    case RecordedPage::rkFont: {
        QFont font;
        in >> font;
        // A font sized in points reports a pixel size of -1 and is left alone. The minimum of 1 is
        // needed because Qt refuses a pixel size of zero.
        if (font.pixelSize() > 0)
            font.setPixelSize(qMax(1, RoundToEven(font.pixelSize() * static_cast<long double>(FY))));
        m_painter->setFont(font);
        break;
    }
    case RecordedPage::rkBackgroundMode: {
        qint32 mode = 0;
        in >> mode;
        m_painter->setBackgroundMode(Qt::BGMode(mode));
        break;
    }
    case RecordedPage::rkBackground: {
        QBrush brush;
        in >> brush;
        m_painter->setBackground(brush);
        break;
    }
    // Each record replaces the previous page transform; they do not accumulate.
    case RecordedPage::rkTransform:
        in >> m_pageTransform;
        applyTransform();
        break;
    case RecordedPage::rkClipPath: {
        qint32 operation = 0;
        QPainterPath path;
        in >> operation >> path;
        m_painter->setClipPath(scaling().map(path), Qt::ClipOperation(operation));
        break;
    }
    case RecordedPage::rkClipRegion: {
        qint32 operation = 0;
        QRegion region;
        in >> operation >> region;
        // A region is made of whole-pixel rectangles, so it goes through a path, which can be
        // scaled by fractions.
        QPainterPath path;
        path.addRegion(region);
        m_painter->setClipPath(scaling().map(path), Qt::ClipOperation(operation));
        break;
    }
    case RecordedPage::rkClipEnabled: {
        bool enabled = false;
        in >> enabled;
        m_painter->setClipping(enabled);
        break;
    }
    case RecordedPage::rkRenderHints: {
        qint32 hints = 0;
        in >> hints;
        // setRenderHints changes only the hints it is given, so a second call switches off the
        // others and the painter ends with exactly the recorded set.
        m_painter->setRenderHints(QPainter::RenderHints(hints), true);
        m_painter->setRenderHints(~QPainter::RenderHints(hints), false);
        break;
    }
    case RecordedPage::rkCompositionMode: {
        qint32 mode = 0;
        in >> mode;
        m_painter->setCompositionMode(QPainter::CompositionMode(mode));
        break;
    }
    case RecordedPage::rkOpacity: {
        qreal opacity = 1;
        in >> opacity;
        m_painter->setOpacity(opacity);
        break;
    }
    case RecordedPage::rkDefineImage: {
        qint32 index = 0;
        QImage image;
        in >> index >> image;
        // The limit keeps a damaged index from growing the table beyond 65536 entries. Skipped
        // indexes hold null images, and defining an index again replaces its image.
        if (index >= 0 && index <= 65535) {
            if (m_images.size() <= index)
                m_images.resize(index + 1);
            m_images[index] = image;
        }
        break;
    }
    case RecordedPage::rkText: {
        QPointF point;
        QString text;
        in >> point >> text;
        // Called before drawing, and with a variable that is not const: a handler taking it by
        // reference can change the text that is drawn.
        if (FOnParseText)
            FOnParseText(text);
        m_painter->drawText(mapPointF(point), text);
        break;
    }
    default:
        drawPrimitive(kind, in);
        break;
    }
}

void TEMFParser::drawPrimitive(quint8 kind, QDataStream &in)
{
    // Whole-number records are rounded to pixels, while the F kinds and paths keep their
    // fractions.
    const auto mapWhole = [this](const QPoint &point) { return mapPoint(point.x(), point.y()); };
    const auto mapFraction = [this](const QPointF &point) { return mapPointF(point); };
    switch (kind) {
    case RecordedPage::rkRects: {
        qint32 count = 0;
        in >> count;
        // The status test stops the loop when the stream runs out, whatever the count claims.
        for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            qint32 left = 0, top = 0, right = 0, bottom = 0;
            in >> left >> top >> right >> bottom;
            // Both corners are mapped and the size is taken from the results, so neighbours still
            // meet after rounding. At a scale of 1.5, edges 10 and 20 become 15 and 30; the size
            // of 14 makes a one-pixel pen end at 29, and a rectangle starting at 20 begins at 30.
            const QPoint topLeft = mapPoint(left, top);
            const QPoint bottomRight = mapPoint(right, bottom);
            m_painter->drawRect(QRect(topLeft, QSize(bottomRight.x() - topLeft.x() - 1, bottomRight.y() - topLeft.y() - 1)));
        }
        break;
    }
    case RecordedPage::rkEllipse: {
        qint32 left = 0, top = 0, right = 0, bottom = 0;
        in >> left >> top >> right >> bottom;
        const QPoint topLeft = mapPoint(left, top);
        const QPoint bottomRight = mapPoint(right, bottom);
        m_painter->drawEllipse(QRect(topLeft, QSize(bottomRight.x() - topLeft.x() - 1, bottomRight.y() - topLeft.y() - 1)));
        break;
    }
    case RecordedPage::rkLines:
        drawLineRecord<QLine>(*m_painter, in, mapWhole);
        break;
    case RecordedPage::rkPoints:
    case RecordedPage::rkPolygon:
        drawPointRecord<QPoint>(*m_painter, in, kind == RecordedPage::rkPolygon, mapWhole);
        break;
    case RecordedPage::rkRectsF: {
        QList<QRectF> rects;
        in >> rects;
        for (QRectF &rect : rects)
            rect = mapRectF(rect);
        m_painter->drawRects(rects);
        break;
    }
    case RecordedPage::rkEllipseF: {
        QRectF rect;
        in >> rect;
        m_painter->drawEllipse(mapRectF(rect));
        break;
    }
    case RecordedPage::rkLinesF:
        drawLineRecord<QLineF>(*m_painter, in, mapFraction);
        break;
    case RecordedPage::rkPointsF:
    case RecordedPage::rkPolygonF:
        drawPointRecord<QPointF>(*m_painter, in, kind == RecordedPage::rkPolygonF, mapFraction);
        break;
    case RecordedPage::rkPath: {
        QPainterPath path;
        in >> path;
        m_painter->drawPath(scaling().map(path));
        break;
    }
    case RecordedPage::rkImage: {
        qint32 index = -1;
        QRectF target, source;
        in >> index >> target >> source;
        // An index outside the table draws nothing. The source rectangle is in the image's own
        // pixels and is therefore not scaled.
        if (index >= 0 && index < m_images.size())
            m_painter->drawImage(mapRectF(target), m_images.at(index), source);
        break;
    }
    case RecordedPage::rkTiledImage: {
        qint32 index = -1;
        QRectF target;
        QPointF offset;
        in >> index >> target >> offset;
        if (index >= 0 && index < m_images.size()) {
            const QRectF mapped = mapRectF(target);
            QBrush brush(m_images.at(index));
            // The tile is scaled first and then moved, so the shift is given in target pixels.
            // With FX = 2, a left edge of 100 and an offset of 8, the area starts at 200 and the
            // tile at 184.
            brush.setTransform(QTransform::fromTranslate(mapped.left() - offset.x() * FX, mapped.top() - offset.y() * FY)
                                   .scale(FX, FY));
            m_painter->fillRect(mapped, brush);
        }
        break;
    }
    default:
        // Kinds this replayer does not know are skipped.
        break;
    }
}
