#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>

// A \pict destination: its kind, sizes and data (hex digits or \bin bytes).
// Only PNG and JPEG pictures are shown; other kinds are left out.
class RtfPicture
{
public:
    enum Kind { Other, Png, Jpeg };

    void setKind(Kind kind) { m_kind = kind; }
    void setGoalWidth(int twips) { m_goalWidth = twips; }
    void setGoalHeight(int twips) { m_goalHeight = twips; }
    void setScaleX(int percent) { m_scaleX = percent; }
    void setScaleY(int percent) { m_scaleY = percent; }

    void addHexDigits(QByteArrayView text);
    void addBytes(QByteArrayView bytes);

    // The picture, or a null image for another kind or unreadable data.
    QImage image() const;
    // The size to show the image at, in document pixels: the goal size in
    // twips when given, else the image's own pixels; scaled by \picscalex/y.
    QSizeF displaySize(const QImage &image) const;

private:
    Kind m_kind = Other;
    int m_goalWidth = 0;
    int m_goalHeight = 0;
    int m_scaleX = 100;
    int m_scaleY = 100;
    QByteArray m_data;
    int m_pendingNibble = -1;
};
