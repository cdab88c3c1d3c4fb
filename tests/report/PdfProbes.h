#pragma once

// Looking at printed pages as pixels: a page of a PDF rendered by pdftoppm
// (poppler-utils), probed by millimetres from the paper's top-left corner.

#include "ReportRunFixture.h"

#include <QColor>
#include <QImage>
#include <QRectF>

namespace PdfProbes {

class RenderedPage
{
public:
    // Page 1 of File at PixelsPerInch, in colour.
    explicit RenderedPage(const QString &File, int PixelsPerInch = 150)
        : m_perMM(PixelsPerInch / 25.4)
    {
        const QString stem = File + QStringLiteral(".render");
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(PixelsPerInch),
                                             QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"),
                                             QStringLiteral("-l"), QStringLiteral("1"),
                                             QStringLiteral("-singlefile"), File, stem});
        m_image = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }

    bool IsNull() const { return m_image.isNull(); }
    QColor At(double X, double Y) const { return m_image.pixelColor(int(X * m_perMM), int(Y * m_perMM)); }
    // The pixels in the rectangle (millimetres) whose gray value is below
    // 128.
    int DarkPixels(const QRectF &Millimetres) const
    {
        int dark = 0;
        for (int y = int(Millimetres.top() * m_perMM); y < int(Millimetres.bottom() * m_perMM); ++y) {
            for (int x = int(Millimetres.left() * m_perMM); x < int(Millimetres.right() * m_perMM); ++x)
                dark += qGray(m_image.pixel(x, y)) < 128;
        }
        return dark;
    }

private:
    double m_perMM;
    QImage m_image;
};

// Roughly the colour: each channel within 40 of it.
inline bool Near(const QColor &Actual, const QColor &Expected)
{
    return std::abs(Actual.red() - Expected.red()) <= 40 && std::abs(Actual.green() - Expected.green()) <= 40
           && std::abs(Actual.blue() - Expected.blue()) <= 40;
}

// A block of layout text: class, name and one "Name = value" a line.
inline QString LayoutBlock(const QString &Class, const QString &Name, const QStringList &Properties,
                           const QString &Inner = {})
{
    QString text = QStringLiteral("object %1: %2\n").arg(Name, Class);
    for (const QString &property : Properties)
        text += property + u'\n';
    return text + Inner + QStringLiteral("end\n");
}

// A band printed once, Height tenths of a millimetre high, at the top.
inline QString SingleBand(const QString &Inner, int Height = 400, const QString &Name = QStringLiteral("Band1"))
{
    return LayoutBlock(QStringLiteral("TqzrBand"), Name,
                       {QStringLiteral("Top = 0"), QStringLiteral("MMHeight = %1").arg(Height)}, Inner);
}

} // namespace PdfProbes
