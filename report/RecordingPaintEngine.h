#pragma once

#include "report/RecordedPage.h"

#include <QBuffer>
#include <QDataStream>
#include <QFont>
#include <QPen>
#include <QTransform>
#include <QHash>
#include <QPaintEngine>

#include <memory>

// The paint engine of a PageRecorder: writes one record per state change
// and primitive. It claims every feature, so the painter hands it all
// drawing unchanged (no emulation) and the replay decides how to draw it.
class RecordingPaintEngine : public QPaintEngine
{
public:
    RecordingPaintEngine(RecordedPage *Page, int Width, int Height, int PixelsPerInchX, int PixelsPerInchY);

    bool begin(QPaintDevice *device) override;
    bool end() override;
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override;

    void drawRects(const QRect *rects, int rectCount) override;
    void drawRects(const QRectF *rects, int rectCount) override;
    void drawLines(const QLine *lines, int lineCount) override;
    void drawLines(const QLineF *lines, int lineCount) override;
    void drawEllipse(const QRect &r) override;
    void drawEllipse(const QRectF &r) override;
    void drawPath(const QPainterPath &path) override;
    void drawPoints(const QPoint *points, int pointCount) override;
    void drawPoints(const QPointF *points, int pointCount) override;
    void drawPolygon(const QPoint *points, int pointCount, PolygonDrawMode mode) override;
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override;
    void drawImage(const QRectF &r, const QImage &pm, const QRectF &sr,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    void drawTiledPixmap(const QRectF &r, const QPixmap &pixmap, const QPointF &s) override;
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override;

private:
    // Writes the pending drawing state, then Kind with the payload that
    // Write streams.
    template <typename Write> void record(RecordedPage::Kind kind, Write write);
    template <typename Write> void writeRecord(RecordedPage::Kind kind, Write write);
    // Writes the pen, brush, font and transform that changed since they were
    // last written. They are kept until a record follows: a canvas that
    // saves and restores around every text would otherwise record each of
    // them twice per text, the restored values only to be replaced again.
    void writePendingState();
    // The page's index of Image, defining it on first use.
    qint32 imageIndex(const QImage &image);

    RecordedPage *m_page;
    int m_width;
    int m_height;
    int m_dpiX;
    int m_dpiY;
    QByteArray m_bytes;
    std::unique_ptr<QDataStream> m_out;
    // One record's payload, written before its length is known; kept from
    // record to record, so that a record makes no buffer and stream of its
    // own (a page holds several records per text).
    QBuffer m_payload;
    QDataStream m_payloadOut;
    // The pen, brush, font and transform as the painter has them and as
    // last written.
    struct DrawingState
    {
        QPen pen;
        QBrush brush;
        QFont font;
        QTransform transform;
    };
    DrawingState m_current;
    DrawingState m_written;
    DirtyFlags m_pending;
    DirtyFlags m_everWritten;
    QHash<qint64, qint32> m_images;
};
