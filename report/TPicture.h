#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>

// The image of a picture element. A layout that embeds the image stores it
// as Data: the name of the image class (a length byte and that many
// characters), then the image's own bytes, for some classes after their
// length in four bytes (least significant first). Bitmap, JPEG and PNG
// images are read, recognised by their bytes; any other kind reads as the
// red cross. Data read from a layout is written back as it came; an image
// set otherwise is written as a bitmap.
class TPicture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QByteArray Data READ Data WRITE SetData)

public:
    Q_INVOKABLE explicit TPicture(QObject *parent = nullptr);

    const QImage &Image() const { return FImage; }
    void SetImage(const QImage &Value);
    bool Empty() const { return FImage.isNull(); }
    void Clear() { SetImage(QImage()); }
    // Copies Source's image (and its stored bytes).
    void Assign(const TPicture &Source);

    QByteArray Data() const;
    void SetData(const QByteArray &Value);

    // The picture of a name that could not be loaded: 640 by 640 white
    // pixels crossed by two red lines ten pixels wide.
    static QImage RedCross();
    // The image of stored Data; the red cross when it holds no bitmap, JPEG
    // or PNG image that decodes.
    static QImage DecodeData(const QByteArray &Value);

private:
    QImage FImage;
    // The bytes the image was read from; empty for an image set otherwise.
    QByteArray FData;
};
