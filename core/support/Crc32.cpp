/*
 * Feeds bytes to zlib piece by piece; a text is first turned into legacy code page bytes.
 */
#include "core/support/Crc32.h"

#include "core/support/CodePage.h"

#include <zlib.h>

quint32 Crc32(QByteArrayView Bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto *data = reinterpret_cast<const Bytef *>(Bytes.data());
    qsizetype left = Bytes.size();
    // zlib takes the length as a 32-bit count.
    while (left > 0) {
        // At most 1 GiB at a time: 2.5 GiB takes three calls, each continuing from the previous
        // crc.
        const uInt part = uInt(qMin<qsizetype>(left, 1 << 30));
        crc = crc32(crc, data, part);
        data += part;
        left -= part;
    }
    return quint32(crc);
}

quint32 Crc32OfText(const QString &Text)
{
    // Characters outside the code page become "?", so texts that differ only in those get the same
    // key.
    return Crc32(CodePage::fromUnicode(Text, CodePage::legacy()));
}
