/*
 * Maps record indexes to byte positions on the device and moves the header, column descriptors and
 * records between it and memory. ReadStructure has to succeed first, because it sets the header
 * and the record size from which RecordPosition computes each offset. Record answers from a block
 * of neighbouring records kept in m_cache; WriteRecord patches that block and WriteAllRecords
 * drops it, so both stay in step with the device. AppendRecord raises the record count in memory
 * only, and WriteHeader brings it to the device.
 */
#include "platform/data/DbfTableFile.h"

#include "platform/data/DataTexts.h"
#include "platform/data/EDBFException.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {

// Divided by the record size to get the records per read: 100-byte records give 65536 / 100 = 655
// at a time.
constexpr qint64 readAheadBytes = 64 * 1024;

} // namespace

DbfTableFile::DbfTableFile(QIODevice *Device, const QString &Name)
    : m_device(Device)
    , m_name(Name)
{
}

void DbfTableFile::Damaged(const QString &What) const
{
    throw EDBFException(DataTexts::DbfDamaged.arg(m_name, What));
}

void DbfTableFile::Seek(qint64 Position)
{
    if (!m_device->seek(Position))
        throw EDBFException(DataTexts::DbfCannotWrite.arg(m_name, m_device->errorString()));
}

void DbfTableFile::Write(const QByteArray &Bytes)
{
    // A short write counts as a failure too, not just the -1 of a device error.
    if (m_device->write(Bytes) != Bytes.size())
        throw EDBFException(DataTexts::DbfCannotWrite.arg(m_name, m_device->errorString()));
}

void DbfTableFile::ReadStructure()
{
    // Cached bytes were cut by the previous record size, so they are dropped before a new
    // structure is read.
    m_cacheCount = 0;
    const qint64 fileSize = m_device->size();
    if (fileSize < TDbfHeader::Size)
        Damaged(QStringLiteral("it is shorter than a table header"));
    m_device->seek(0);
    const QByteArray headerBytes = m_device->read(TDbfHeader::Size);
    if (headerBytes.size() != TDbfHeader::Size)
        Damaged(QStringLiteral("its header cannot be read"));
    m_header = TDbfHeader::FromBytes(headerBytes.constData());
    // The lower bound keeps the length of the descriptor area read next from going negative; the
    // upper bound keeps it inside the file.
    if (m_header.HeaderSize < TDbfHeader::Size || m_header.HeaderSize > fileSize)
        Damaged(QStringLiteral("its header size %1 does not fit the file").arg(m_header.HeaderSize));

    const QByteArray area = m_device->read(m_header.HeaderSize - TDbfHeader::Size);
    if (area.size() != m_header.HeaderSize - TDbfHeader::Size)
        Damaged(QStringLiteral("its column descriptors cannot be read"));
    m_descriptors.clear();
    int offset = 0;
    // Takes whole 32-byte blocks only: an area of 65 bytes gives descriptors at 0 and 32, and the
    // single byte left at 64 ends the loop even if it is not the terminator.
    for (qsizetype at = 0; at + DbfDescriptor::Size <= area.size(); at += DbfDescriptor::Size) {
        const char *d = area.constData() + at;
        if (d[0] == DbfDescriptor::Terminator)
            break;
        DbfDescriptor descriptor;
        // The name field is 11 bytes wide and may lack a zero byte, so the search stops at its
        // end.
        descriptor.Name = QByteArray(d, qsizetype(strnlen(d, 11)));
        descriptor.Type = d[11];
        // The cast keeps lengths from 128 to 255 positive where char is signed.
        descriptor.Length = quint8(d[16]);
        descriptor.Decimals = quint8(d[17]);
        descriptor.SubType = quint8(d[24]);
        // Columns of 10, 8 and 1 bytes get the offsets 0, 10 and 18; the record size is then 19 +
        // 1 for the deletion flag.
        descriptor.Offset = offset;
        offset += descriptor.Length;
        m_descriptors.append(descriptor);
    }
    m_recordSize = offset + 1;
    // WriteHeader stores the size in 16 bits, so 65535 is the largest that survives a rewrite.
    if (m_recordSize > 0xFFFF)
        Damaged(QStringLiteral("its records would be %1 bytes long").arg(m_recordSize));
    if (m_header.RecordCount < 0)
        Damaged(QStringLiteral("its record count %1 is negative").arg(m_header.RecordCount));
    // The position one past the last record is the size the file needs: a header of 97 bytes and 3
    // records of 20 need 157. The end-of-file byte is not counted, so a file without it is
    // accepted.
    const qint64 needed = RecordPosition(m_header.RecordCount);
    if (needed > fileSize) {
        Damaged(QStringLiteral("its header announces %1 records of %2 bytes, which do not fit its %3 bytes")
                    .arg(m_header.RecordCount)
                    .arg(m_recordSize)
                    .arg(fileSize));
    }
}

const char *DbfTableFile::Record(int Index)
{
    if (Index >= m_cacheFirst && Index < m_cacheFirst + m_cacheCount)
        return m_cache.constData() + qint64(Index - m_cacheFirst) * m_recordSize;
    // The block starts at the requested record and is cut at the end of the table: with 100-byte
    // records, record 900 of 1000 loads 100 records instead of 655.
    const int chunk = int(std::max<qint64>(1, readAheadBytes / m_recordSize));
    const int count = std::min(chunk, RecordCount() - Index);
    // The cache counts as empty while its buffer is overwritten, so a read that fails and throws
    // leaves no half-filled records to be answered later.
    m_cacheCount = 0;
    m_cache.resize(qint64(count) * m_recordSize);
    if (!m_device->seek(RecordPosition(Index))
        || m_device->read(m_cache.data(), m_cache.size()) != m_cache.size())
        Damaged(QStringLiteral("record %1 cannot be read").arg(Index + 1));
    m_cacheFirst = Index;
    m_cacheCount = count;
    return m_cache.constData();
}

void DbfTableFile::WriteRecord(int Index, const QByteArray &Bytes)
{
    Seek(RecordPosition(Index));
    Write(Bytes);
    // A cached copy is replaced as well, or Record would go on answering the old bytes. Bytes must
    // hold at least m_recordSize bytes, since that many are copied.
    if (Index >= m_cacheFirst && Index < m_cacheFirst + m_cacheCount)
        std::memcpy(m_cache.data() + qint64(Index - m_cacheFirst) * m_recordSize, Bytes.constData(),
                    size_t(m_recordSize));
}

int DbfTableFile::AppendRecord(const QByteArray &Bytes)
{
    const int index = RecordCount();
    Seek(RecordPosition(index));
    // The record starts right after the last one, where an end-of-file byte would stand, and
    // brings a new one behind it. The count is raised only after the write succeeded, so a failure
    // leaves it unchanged.
    Write(Bytes + EndOfFile);
    m_header.RecordCount = index + 1;
    return index;
}

QByteArray DbfTableFile::ReadAllRecords()
{
    QByteArray bytes(RecordPosition(RecordCount()) - m_header.HeaderSize, Qt::Uninitialized);
    if (!m_device->seek(m_header.HeaderSize)
        || m_device->read(bytes.data(), bytes.size()) != bytes.size())
        Damaged(QStringLiteral("its records cannot be read"));
    return bytes;
}

void DbfTableFile::WriteAllRecords(const QByteArray &Bytes)
{
    // Any cached record may differ from the new bytes. The record count in m_header stays as it
    // is.
    m_cacheCount = 0;
    Seek(m_header.HeaderSize);
    Write(Bytes);
}

void DbfTableFile::WriteHeader()
{
    m_header.RecordSize = quint16(m_recordSize);
    Seek(0);
    Write(m_header.ToBytes());
}

QByteArray DbfTableFile::NewFile(TDbfHeader Header, const QList<DbfDescriptor> &Descriptors)
{
    // Starts at 1 for the deletion flag, the same sum ReadStructure makes.
    int recordSize = 1;
    for (const DbfDescriptor &d : Descriptors)
        recordSize += d.Length;
    // The last 1 is the terminator byte: three columns add 3 * 32 + 1 = 97 bytes to the fixed
    // header.
    Header.HeaderSize = quint16(TDbfHeader::Size + DbfDescriptor::Size * Descriptors.size() + 1);
    Header.RecordSize = quint16(recordSize);
    QByteArray bytes = Header.ToBytes();
    for (const DbfDescriptor &d : Descriptors) {
        QByteArray block(DbfDescriptor::Size, '\0');
        // Longer names are cut to 10 bytes, so the 11th byte of the zero-filled block stays zero
        // and ends the name.
        std::memcpy(block.data(), d.Name.constData(), size_t(std::min<qsizetype>(d.Name.size(), 10)));
        block[11] = d.Type;
        block[16] = char(d.Length);
        block[17] = char(d.Decimals);
        block[24] = char(d.SubType);
        bytes += block;
    }
    bytes += DbfDescriptor::Terminator;
    bytes += EndOfFile;
    return bytes;
}
