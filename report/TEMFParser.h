#pragma once

#include "report/RecordedPage.h"

#include <QImage>
#include <QList>
#include <QTransform>

#include <functional>

class QDataStream;
class QPainter;
class TCanvas;

// The text substitution hook of a replay: Text may be replaced.
using TOnParseText = std::function<void(QString &Text)>;

// Replays a recorded page record by record onto a target canvas, scaling
// and shifting on the way: a point (x, y) of an integer primitive becomes
// (round(x × FX) + FOffsetX, round(y × FY) + FOffsetY), sizes are scaled
// without the shift, pens wider than 1 get round(width × FX), a font's
// height round(height × FY) when it is selected. Every text passes
// FOnParseText before it is drawn; what the hook returns is drawn. The
// target painter's state is saved before and restored after the replay, so
// the page's pens, fonts, transforms and clipping stay inside it.
class TEMFParser
{
public:
    explicit TEMFParser(TCanvas *ACanvas);

    // Takes a copy of the page's bytes.
    void LoadMetaFile(const RecordedPage &MF);
    // Raises "Metafile not loaded" without loaded bytes.
    void Execute();

    double FX = 1.0;
    double FY = 1.0;
    int FOffsetX = 0;
    int FOffsetY = 0;
    TOnParseText FOnParseText;

private:
    void dispatch(quint8 kind, QDataStream &in);
    void drawPrimitive(quint8 kind, QDataStream &in);
    // The target transform for the page's current transform: the page's
    // translation scaled and shifted, its linear part conjugated by the
    // scale, so that coordinates need only be scaled.
    void applyTransform();
    QPoint mapPoint(int x, int y) const;
    QPointF mapPointF(const QPointF &point) const;
    QRectF mapRectF(const QRectF &rect) const;
    QTransform scaling() const { return QTransform::fromScale(FX, FY); }

    TCanvas *FCanvas;
    QPainter *m_painter = nullptr;
    QByteArray m_bytes;
    QTransform m_base;
    QTransform m_pageTransform;
    QList<QImage> m_images;
};
