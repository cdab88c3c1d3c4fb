/*
 * Gathers the bytes of one picture from hex text or raw binary, then has QImage decode them and
 * works out the size to show the result at.
 */
#include "platform/richtext/RtfPicture.h"

#include "platform/richtext/RtfFormatState.h"

namespace {

int nibble(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

void RtfPicture::addHexDigits(QByteArrayView text)
{
    for (const char c : text) {
        const int value = nibble(c);
        if (value < 0)
            continue; // blanks between the digits
        // The first digit of a pair waits in m_pendingNibble, so a pair may be split by a line
        // break or over two calls: "8" and then "9" give 8 * 16 + 9 = 137.
        if (m_pendingNibble < 0) {
            m_pendingNibble = value;
        } else {
            m_data.append(char(m_pendingNibble * 16 + value));
            m_pendingNibble = -1;
        }
    }
}

void RtfPicture::addBytes(QByteArrayView bytes)
{
    m_data.append(bytes);
}

QImage RtfPicture::image() const
{
    if (m_kind == Other || m_data.isEmpty())
        return QImage();
    return QImage::fromData(m_data, m_kind == Png ? "PNG" : "JPEG");
}

QSizeF RtfPicture::displaySize(const QImage &image) const
{
    // A goal or scale of zero or less counts as not given; 1440 twips at 50 percent give 96 * 0.5
    // = 48 pixels.
    const qreal width = m_goalWidth > 0 ? RtfTwipsToPixels(m_goalWidth) : image.width();
    const qreal height = m_goalHeight > 0 ? RtfTwipsToPixels(m_goalHeight) : image.height();
    const auto scale = [](int percent) { return percent > 0 ? percent / 100.0 : 1.0; };
    return QSizeF(width * scale(m_scaleX), height * scale(m_scaleY));
}
