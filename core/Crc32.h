#pragma once

#include <QByteArrayView>

// The standard CRC-32 (reflected polynomial EDB88320, initial value all ones,
// result inverted) over a run of bytes.
quint32 Crc32(QByteArrayView Bytes);
