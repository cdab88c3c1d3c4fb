#pragma once

#include "platform/data/TDbfHeader.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// The memo file (".dbt") beside a table, over a device. A table of version
// 0x8B starts each memo with the block header FF FF 08 00 and the memo's
// length + 8; a dBase III table (0x83) holds plain text that ends at
// 0x1A 0x1A, in blocks of 512 bytes. Lengths and block numbers are checked
// against the device's size.
class DbtMemoFile
{
public:
    DbtMemoFile(QIODevice *Device, const QString &Name, bool DBase3);

    // Reads and checks the header.
    void ReadHeader();
    const TDbtHeader &Header() const { return m_header; }
    int BlockLen() const { return m_blockLen; }

    // The memo that starts at Block; empty for block 0.
    QByteArray Read(quint32 Block);
    // Appends a memo from NextBlock on (block 1 in a new file), rewrites the
    // header and answers the memo's first block.
    quint32 Append(const QByteArray &Memo);

    // The header of a new memo file for the table named BaseName.
    static QByteArray NewFile(const QString &BaseName);

private:
    [[noreturn]] void Damaged(const QString &What) const;
    QByteArray ReadDBase3(qint64 Start, qint64 FileSize);

    QIODevice *m_device;
    QString m_name;
    bool m_dBase3;
    TDbtHeader m_header;
    int m_blockLen = TDbtHeader::DefaultBlockLen;
};
