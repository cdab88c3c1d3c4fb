#pragma once

#include "platform/data/TDbfHeader.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// One column descriptor of a table file, as the file holds it.
struct DbfDescriptor
{
    QByteArray Name; // the bytes before the first zero byte
    char Type = 'C';
    quint8 Length = 0;
    quint8 Decimals = 0;
    quint8 SubType = 0; // of "C" columns: 0 text, 1 time, 2 date and time, 3 wide text
    int Offset = 0;     // after the deletion flag

    static constexpr int Size = 32;
    static constexpr char Terminator = 0x0D;
};

// The byte layout of a dBASE table file over a device: header, column
// descriptors and fixed-size records. Every length the file states is
// checked against the device's size before it is used, so a damaged file
// raises EDBFException instead of being read out of bounds.
class DbfTableFile
{
public:
    static constexpr char EndOfFile = 0x1A;
    static constexpr char Valid = ' ';
    static constexpr char Deleted = '*';

    // Name is what messages call the file.
    DbfTableFile(QIODevice *Device, const QString &Name);

    // Reads and checks the header and the descriptors (they end at the
    // 0x0D terminator or where HeaderSize ends).
    void ReadStructure();

    const QString &Name() const { return m_name; }
    TDbfHeader &Header() { return m_header; }
    const TDbfHeader &Header() const { return m_header; }
    const QList<DbfDescriptor> &Descriptors() const { return m_descriptors; }
    // 1 + the sum of the column lengths.
    int RecordSize() const { return m_recordSize; }
    int RecordCount() const { return m_header.RecordCount; }

    // The bytes of record Index (0 <= Index < RecordCount), read ahead in
    // blocks; valid until the next call of any member.
    const char *Record(int Index);
    // Rewrites record Index.
    void WriteRecord(int Index, const QByteArray &Bytes);
    // Writes the record after the last one, then the end-of-file byte, and
    // counts it in the header (not yet written); answers its index.
    int AppendRecord(const QByteArray &Bytes);
    // Every record at once, and all of them written back at once.
    QByteArray ReadAllRecords();
    void WriteAllRecords(const QByteArray &Bytes);
    // Brings RecordSize up to date and writes the header.
    void WriteHeader();

    // The bytes of a new table: header, descriptors, terminator, end of file.
    static QByteArray NewFile(TDbfHeader Header, const QList<DbfDescriptor> &Descriptors);

    [[noreturn]] void Damaged(const QString &What) const;

private:
    void Seek(qint64 Position);
    void Write(const QByteArray &Bytes);
    qint64 RecordPosition(int Index) const
    {
        return qint64(m_header.HeaderSize) + qint64(Index) * m_recordSize;
    }

    QIODevice *m_device;
    QString m_name;
    TDbfHeader m_header;
    QList<DbfDescriptor> m_descriptors;
    int m_recordSize = 1;
    // Read-ahead: records m_cacheFirst .. m_cacheFirst + m_cacheCount - 1.
    QByteArray m_cache;
    int m_cacheFirst = 0;
    int m_cacheCount = 0;
};
