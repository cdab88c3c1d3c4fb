/*
 * Reads a recorded page's size and resolution back from the header at the start of its bytes,
 * parsing it anew on each call.
 */
#include "report/RecordedPage.h"

#include <QDataStream>

RecordedPage::Header RecordedPage::readHeader() const
{
    Header header;
    if (m_bytes.isEmpty())
        return header;
    QDataStream in(m_bytes);
    // Has to match the stream version the recording engine writes with.
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    qint32 width = 0, height = 0, dpiX = 0, dpiY = 0;
    in >> magic >> version >> width >> height >> dpiX >> dpiY;
    // Bytes that are too short or start with another magic give the same zeros as an empty page.
    if (in.status() != QDataStream::Ok || magic != Magic)
        return header;
    header.Size = QSize(width, height);
    header.DpiX = dpiX;
    header.DpiY = dpiY;
    return header;
}

QSize RecordedPage::Size() const
{
    return readHeader().Size;
}

int RecordedPage::PixelsPerInchX() const
{
    return readHeader().DpiX;
}

int RecordedPage::PixelsPerInchY() const
{
    return readHeader().DpiY;
}
