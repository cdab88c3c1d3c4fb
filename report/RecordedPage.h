#pragma once

#include <QByteArray>
#include <QSize>

// One recorded report page in our own format: a header (page size in
// device pixels and the recording resolution) followed by drawing records,
// each a kind byte and a length-prefixed payload, ending with an end record.
// The format is written with a fixed stream version, so it does not change
// with the Qt version. A page holds its bytes in memory or nothing at all
// (its bytes were swapped out).
class RecordedPage
{
public:
    // The record kinds; a replayer skips kinds it does not know.
    enum Kind : quint8 {
        rkEnd = 0,
        rkPen,
        rkBrush,
        rkFont,
        rkBrushOrigin,
        rkBackgroundMode,
        rkBackground,
        rkTransform,
        rkClipPath,
        rkClipRegion,
        rkClipEnabled,
        rkRenderHints,
        rkCompositionMode,
        rkOpacity,
        // Integer primitives: boxes are kept as their corners, the right
        // and bottom edges excluded, so a replay maps them as points.
        rkRects,
        rkLines,
        rkEllipse,
        rkPolygon,
        rkPoints,
        // Primitives with fractional coordinates.
        rkRectsF,
        rkLinesF,
        rkEllipseF,
        rkPolygonF,
        rkPointsF,
        rkPath,
        rkDefineImage,
        rkImage,
        rkTiledImage,
        rkText,
    };

    static constexpr quint32 Magic = 0x42565250; // "BVRP"
    static constexpr quint16 FormatVersion = 1;

    RecordedPage() = default;

    const QByteArray &Bytes() const { return m_bytes; }
    void SetBytes(const QByteArray &Bytes) { m_bytes = Bytes; }
    void Clear() { m_bytes.clear(); }
    bool IsEmpty() const { return m_bytes.isEmpty(); }

    // The page size in device pixels and the recording resolution, read
    // from the header; zero for an empty page.
    QSize Size() const;
    int PixelsPerInchX() const;
    int PixelsPerInchY() const;

private:
    struct Header
    {
        QSize Size;
        int DpiX = 0;
        int DpiY = 0;
    };
    Header readHeader() const;

    QByteArray m_bytes;
};
