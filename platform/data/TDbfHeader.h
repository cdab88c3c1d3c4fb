#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

// The 32 bytes at the start of a dBASE table file (little-endian).
struct TDbfHeader
{
    static constexpr int Size = 32;
    static constexpr quint8 VersionPlain = 0x03;
    static constexpr quint8 VersionMemo = 0x8B;
    // A dBase III table with a memo file; its memo blocks have no header.
    static constexpr quint8 VersionMemoIII = 0x83;

    quint8 Version = VersionPlain;
    quint8 Year = 0; // minus 1900
    quint8 Month = 1;
    quint8 Day = 1;
    qint32 RecordCount = 0;
    quint16 HeaderSize = 0;
    quint16 RecordSize = 0;
    quint16 Reserved1 = 0;
    quint8 Trans = 0;
    quint8 Encrypt = 0;
    qint32 DeletedCount = 0;
    std::array<char, 8> Reserved2{};
    quint8 MDXFlag = 0;
    quint8 Language = 0;
    quint16 Reserved3 = 0;

    bool HasMemoFile() const { return Version == VersionMemo || Version == VersionMemoIII; }

    // Bytes holds at least Size bytes.
    static TDbfHeader FromBytes(const char *Bytes);
    QByteArray ToBytes() const;
};

// The 512-byte header of a memo file (".dbt").
struct TDbtHeader
{
    static constexpr int Size = 512;
    static constexpr quint16 DefaultBlockLen = 512;
    static constexpr quint16 MaxBlockLen = 4096;

    quint32 NextBlock = 0;
    quint32 Dummy = 0;
    std::array<char, 8> DbfFile{}; // the table's base name, zero-padded
    quint8 bVer = 0;
    quint16 BlockLen = DefaultBlockLen;
    // The bytes as read, so that rewriting the header keeps what this
    // table does not use.
    QByteArray Raw = QByteArray(Size, '\0');

    static TDbtHeader FromBytes(const QByteArray &Bytes);
    QByteArray ToBytes() const;
};
