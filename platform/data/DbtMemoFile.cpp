/*
 * Reads and appends memos in a file of equal-sized blocks, where a memo is known by the number of
 * its first block. ReadHeader comes first, since it sets the block length that turns block numbers
 * into byte positions and the NextBlock that Append continues from. The m_dBase3 flag chooses
 * between the two memo layouts: text closed by an end mark, or a block header that states the
 * length. Append pads each memo to whole blocks and then rewrites the header.
 */
#include "platform/data/DbtMemoFile.h"

#include "platform/data/DataTexts.h"
#include "platform/data/EDBFException.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace {

// The length is given because the bytes include a zero, at which a plain C string would end.
const QByteArray blockSignature("\xFF\xFF\x08\x00", 4);
const QByteArray dBase3End("\x1A\x1A", 2);
constexpr int blockHeaderSize = 8;
constexpr int dBase3BlockLen = 512;

} // namespace

DbtMemoFile::DbtMemoFile(QIODevice *Device, const QString &Name, bool DBase3)
    : m_device(Device)
    , m_name(Name)
    , m_dBase3(DBase3)
{
}

void DbtMemoFile::Damaged(const QString &What) const
{
    throw EDBFException(DataTexts::DbfDamaged.arg(m_name, What));
}

void DbtMemoFile::ReadHeader()
{
    m_device->seek(0);
    const QByteArray bytes = m_device->read(TDbtHeader::Size);
    if (bytes.size() < 22)
        Damaged(QStringLiteral("it is shorter than a memo header"));
    m_header = TDbtHeader::FromBytes(bytes);
    // dBase III files often leave the block length 0: their blocks are 512.
    if (m_dBase3)
        m_blockLen = m_header.BlockLen == 0 ? dBase3BlockLen : m_header.BlockLen;
    else
        m_blockLen = m_header.BlockLen;
    if (m_blockLen > TDbtHeader::MaxBlockLen)
        throw EDBFException(DataTexts::DbfBlockLenUnsupported.arg(m_name).arg(m_blockLen));
    // A block has to hold at least the 8-byte block header; this also rules out 0, by which Append
    // would divide.
    if (m_blockLen < blockHeaderSize)
        Damaged(QStringLiteral("its block length %1 is too small").arg(m_blockLen));
}

QByteArray DbtMemoFile::Read(quint32 Block)
{
    // Block 0 is where the file header lies, so the number serves as "no memo".
    if (Block == 0)
        return QByteArray();
    const qint64 fileSize = m_device->size();
    // Computed in 64 bits, as a block number times the block length can exceed 32 bits. Block 3 of
    // 512 bytes starts at 1536.
    const qint64 start = qint64(Block) * m_blockLen;
    if (start >= fileSize)
        Damaged(QStringLiteral("memo block %1 lies beyond its end").arg(Block));
    if (m_dBase3)
        return ReadDBase3(start, fileSize);
    if (start + blockHeaderSize > fileSize)
        Damaged(QStringLiteral("memo block %1 lies beyond its end").arg(Block));
    m_device->seek(start);
    const QByteArray head = m_device->read(blockHeaderSize);
    if (head.size() != blockHeaderSize)
        Damaged(QStringLiteral("memo block %1 cannot be read").arg(Block));
    // A block without the signature reads as an empty memo, not as damage.
    if (!head.startsWith(blockSignature))
        return QByteArray();
    // The stated length includes the 8 header bytes, so a memo of 5 bytes states 13. It is checked
    // against the file size before the read, which bounds the memory a wrong length can ask for.
    const quint32 stated = qFromLittleEndian<quint32>(head.constData() + 4);
    if (stated < quint32(blockHeaderSize) || start + qint64(stated) > fileSize)
        Damaged(QStringLiteral("the memo in block %1 claims %2 bytes").arg(Block).arg(stated));
    const qint64 size = qint64(stated) - blockHeaderSize;
    QByteArray memo = m_device->read(size);
    if (memo.size() != size)
        Damaged(QStringLiteral("the memo in block %1 cannot be read").arg(Block));
    return memo;
}

// dBase III text runs to 0x1A 0x1A, or to the end of the file.
QByteArray DbtMemoFile::ReadDBase3(qint64 Start, qint64 FileSize)
{
    QByteArray memo;
    m_device->seek(Start);
    qint64 at = Start;
    while (at < FileSize) {
        const QByteArray chunk = m_device->read(std::min<qint64>(dBase3BlockLen, FileSize - at));
        if (chunk.isEmpty())
            Damaged(QStringLiteral("the memo at byte %1 cannot be read").arg(Start));
        // Starts one byte before the new chunk, so an end mark split over two chunks is found:
        // after 512 bytes the search goes on from 511.
        const qsizetype searchFrom = std::max<qsizetype>(0, memo.size() - 1);
        memo += chunk;
        at += chunk.size();
        const qsizetype end = memo.indexOf(dBase3End, searchFrom);
        if (end >= 0) {
            memo.truncate(end);
            return memo;
        }
    }
    return memo;
}

quint32 DbtMemoFile::Append(const QByteArray &Memo)
{
    // The first memo of a file whose NextBlock is 0 goes to block 1, behind the header.
    const quint32 first = m_header.NextBlock == 0 ? 1 : m_header.NextBlock;
    QByteArray bytes;
    if (m_dBase3) {
        bytes = Memo + dBase3End;
    } else {
        bytes = blockSignature;
        QByteArray length(4, '\0');
        qToLittleEndian<quint32>(quint32(Memo.size() + blockHeaderSize), length.data());
        bytes += length + Memo;
    }
    // Rounds up to whole blocks: a 600-byte memo with its block header is 608 bytes and takes (608
    // + 511) / 512 = 2 blocks, filled up with zeros to 1024.
    const qint64 blocks = (bytes.size() + m_blockLen - 1) / m_blockLen;
    bytes.resize(blocks * m_blockLen, '\0');
    // Keeps the end of the memo within 0xFFFFFFFF bytes; with 512-byte blocks, first + blocks may
    // reach 8388607.
    if (qint64(first) + blocks > qint64(0xFFFFFFFF) / m_blockLen)
        throw EDBFException(DataTexts::DbfCannotWrite.arg(m_name, QStringLiteral("the memo file is full")));
    const auto write = [this](qint64 position, const QByteArray &data) {
        if (!m_device->seek(position) || m_device->write(data) != data.size())
            throw EDBFException(DataTexts::DbfCannotWrite.arg(m_name, m_device->errorString()));
    };
    // The memo goes out before the header, so if this write fails, the exception leaves NextBlock
    // as it was in memory and on the device.
    write(qint64(first) * m_blockLen, bytes);
    m_header.NextBlock = first + quint32(blocks);
    write(0, m_header.ToBytes());
    return first;
}

QByteArray DbtMemoFile::NewFile(const QString &BaseName)
{
    TDbtHeader header;
    // The table name is cut to 8 Latin-1 bytes before it is copied into the header.
    const QByteArray name = BaseName.toLatin1().left(8);
    std::copy(name.begin(), name.end(), header.DbfFile.begin());
    header.BlockLen = TDbtHeader::DefaultBlockLen;
    return header.ToBytes();
}
