#pragma once

#include <QByteArrayView>
#include <QString>

// The standard CRC-32 (reflected polynomial EDB88320, initial value all ones,
// result inverted) over a run of bytes.
quint32 Crc32(QByteArrayView Bytes);

// The CRC-32 of a text's bytes in the legacy (ANSI) code page, by which the
// system keys texts.
quint32 Crc32OfText(const QString &Text);
