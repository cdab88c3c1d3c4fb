/*
 * Converts between a picture and the bytes a layout stores for it. SetData decodes the bytes and
 * also keeps them, and Data hands them back unchanged; for an image given through SetImage, Data
 * encodes a bitmap anew on each call.
 */
#include "report/TPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

namespace {

// The class name written before an image the layout did not give.
const QByteArray BitmapClass = QByteArrayLiteral("TBitmap");

// The image bytes after the class name, without a length prefix when
// there is one that counts exactly the rest.
QByteArray ImageBytes(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    // Read as unsigned, so that a length above 127 does not turn negative.
    const qsizetype nameLength = quint8(data.at(0));
    QByteArray bytes = data.mid(1 + nameLength);
    // The four bytes count as a length only if they match exactly: 104 bytes starting with the
    // value 100 lose their first four, anything else is left whole.
    if (bytes.size() >= 4 && qFromLittleEndian<quint32>(bytes.constData()) == quint32(bytes.size() - 4))
        bytes.remove(0, 4);
    return bytes;
}

} // namespace

TPicture::TPicture(QObject *parent)
    : QObject(parent)
{
}

void TPicture::SetImage(const QImage &Value)
{
    FImage = Value;
    // Without this, Data would go on returning the previous image's bytes.
    FData.clear();
}

void TPicture::Assign(const TPicture &Source)
{
    FImage = Source.FImage;
    FData = Source.FData;
}

QByteArray TPicture::Data() const
{
    if (!FData.isEmpty() || FImage.isNull())
        return FData;
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    FImage.save(&buffer, "BMP");
    QByteArray data;
    // Written in the layout ImageBytes undoes: the byte 7, "TBitmap", the bitmap's length, then
    // the bitmap.
    data.append(char(BitmapClass.size()));
    data.append(BitmapClass);
    char length[4];
    qToLittleEndian<quint32>(quint32(bitmap.size()), length);
    data.append(length, 4);
    data.append(bitmap);
    return data;
}

void TPicture::SetData(const QByteArray &Value)
{
    FImage = Value.isEmpty() ? QImage() : DecodeData(Value);
    // Kept even when decoding gave the red cross, so unreadable data is not lost on saving.
    FData = Value;
}

QImage TPicture::DecodeData(const QByteArray &Value)
{
    QByteArray bytes = ImageBytes(Value);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "bmp" && format != "jpeg" && format != "png")
        return RedCross();
    const QImage image = reader.read();
    return image.isNull() ? RedCross() : image;
}

QImage TPicture::RedCross()
{
    QImage image(640, 640, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 10, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(20, 20, 620, 620);
    painter.drawLine(620, 20, 20, 620);
    return image;
}
