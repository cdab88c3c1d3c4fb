/*
 * Converts the table and memo file headers between raw bytes and structs, reading and writing the
 * same fixed offsets on both sides. The table header is rebuilt from its fields alone, while the
 * memo header is laid over the bytes kept from reading, so a change of offset must be made in both
 * directions.
 */
#include "platform/data/TDbfHeader.h"

#include <QtEndian>

#include <cstring>

TDbfHeader TDbfHeader::FromBytes(const char *Bytes)
{
    const auto *b = reinterpret_cast<const uchar *>(Bytes);
    TDbfHeader h;
    h.Version = b[0];
    h.Year = b[1];
    h.Month = b[2];
    h.Day = b[3];
    h.RecordCount = qFromLittleEndian<qint32>(b + 4);
    h.HeaderSize = qFromLittleEndian<quint16>(b + 8);
    h.RecordSize = qFromLittleEndian<quint16>(b + 10);
    h.Reserved1 = qFromLittleEndian<quint16>(b + 12);
    h.Trans = b[14];
    h.Encrypt = b[15];
    h.DeletedCount = qFromLittleEndian<qint32>(b + 16);
    std::memcpy(h.Reserved2.data(), Bytes + 20, 8);
    h.MDXFlag = b[28];
    h.Language = b[29];
    h.Reserved3 = qFromLittleEndian<quint16>(b + 30);
    return h;
}

QByteArray TDbfHeader::ToBytes() const
{
    // The writes below cover all 32 offsets, the reserved ones included, so a header that was read
    // comes back byte for byte.
    QByteArray bytes(Size, '\0');
    auto *b = reinterpret_cast<uchar *>(bytes.data());
    b[0] = Version;
    b[1] = Year;
    b[2] = Month;
    b[3] = Day;
    qToLittleEndian<qint32>(RecordCount, b + 4);
    qToLittleEndian<quint16>(HeaderSize, b + 8);
    qToLittleEndian<quint16>(RecordSize, b + 10);
    qToLittleEndian<quint16>(Reserved1, b + 12);
    b[14] = Trans;
    b[15] = Encrypt;
    qToLittleEndian<qint32>(DeletedCount, b + 16);
    std::memcpy(bytes.data() + 20, Reserved2.data(), 8);
    b[28] = MDXFlag;
    b[29] = Language;
    qToLittleEndian<quint16>(Reserved3, b + 30);
    return bytes;
}

TDbtHeader TDbtHeader::FromBytes(const QByteArray &Bytes)
{
    TDbtHeader h;
    h.Raw = Bytes.left(Size);
    // Short input is padded with zeros so the fixed offsets can be read: from 10 bytes, BlockLen
    // becomes 0, not DefaultBlockLen.
    h.Raw.resize(Size, '\0');
    const auto *b = reinterpret_cast<const uchar *>(h.Raw.constData());
    h.NextBlock = qFromLittleEndian<quint32>(b);
    h.Dummy = qFromLittleEndian<quint32>(b + 4);
    std::memcpy(h.DbfFile.data(), h.Raw.constData() + 8, 8);
    h.bVer = b[16];
    h.BlockLen = qFromLittleEndian<quint16>(b + 20);
    return h;
}

QByteArray TDbtHeader::ToBytes() const
{
    // Starting from Raw keeps bytes 17 to 19 and everything from 22 on.
    QByteArray bytes = Raw;
    auto *b = reinterpret_cast<uchar *>(bytes.data());
    qToLittleEndian<quint32>(NextBlock, b);
    qToLittleEndian<quint32>(Dummy, b + 4);
    std::memcpy(bytes.data() + 8, DbfFile.data(), 8);
    b[16] = bVer;
    qToLittleEndian<quint16>(BlockLen, b + 20);
    return bytes;
}
