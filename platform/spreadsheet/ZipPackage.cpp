/*
 * Checks, reads and rewrites zip packages that lie wholly in memory. ZipPackage keeps just the
 * bytes and a name for messages; a call that reads entries opens its own ZipReader, so no
 * directory position carries over from one call to the next. Rewritten walks such a reader and
 * feeds a ZipWriter entry by entry, while Build feeds a writer from a list. The writer's finish
 * must come last, because closing the archive is what writes its directory. Failures leave as an
 * Exception.
 */
#include "platform/spreadsheet/ZipPackage.h"

#include "core/support/Exception.h"
#include "platform/spreadsheet/SpreadsheetTexts.h"

#include <QBuffer>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

namespace {

// The package opened for reading from its bytes (the buffer lives as long as
// the reader).
class ZipReader
{
public:
    explicit ZipReader(const QByteArray &bytes)
        : m_buffer(const_cast<QByteArray *>(&bytes))
        , m_zip(&m_buffer)
    {
        m_open = m_zip.open(QuaZip::mdUnzip);
    }

    bool isOpen() const { return m_open; }
    QuaZip &zip() { return m_zip; }

private:
    // Declared before m_zip, which holds its address: members are built in this order and
    // destroyed in the reverse one.
    QBuffer m_buffer;
    QuaZip m_zip;
    bool m_open = false;
};

// Packs entries into m_bytes through a buffer device. A step that fails raises at once, so finish
// returns bytes only when the steps before it succeeded.
class ZipWriter
{
public:
    ZipWriter()
        : m_buffer(&m_bytes)
        , m_zip(&m_buffer)
    {
        if (!m_zip.open(QuaZip::mdCreate))
            throw Exception(SpreadsheetTexts::CannotWritePackage.arg(m_zip.getZipError()));
    }

    void addDeflated(const QString &name, const QByteArray &data)
    {
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(data) != data.size())
            failed(file);
        file.close();
        // The deflater's last bytes go out in close, so an error can still turn up here after a
        // full write.
        checked(file);
    }

    // The entry's stored bytes as they are, with its own checksum, sizes,
    // method and attributes.
    void addRaw(const QuaZipFileInfo64 &info, const QByteArray &raw, int method, int level)
    {
        // The last argument, raw, stores the bytes without deflating them. Checksum and unpacked
        // size cannot be counted from packed bytes, so they are taken from info.
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(info), nullptr, info.crc, method, level, true)
            || file.write(raw) != raw.size())
            failed(file);
        file.close();
        checked(file);
    }

    QByteArray finish()
    {
        m_zip.close();
        if (m_zip.getZipError() != ZIP_OK)
            throw Exception(SpreadsheetTexts::CannotWritePackage.arg(m_zip.getZipError()));
        return m_bytes;
    }

private:
    [[noreturn]] void failed(const QuaZipFile &file)
    {
        throw Exception(SpreadsheetTexts::CannotWritePackage.arg(file.getZipError()));
    }
    void checked(const QuaZipFile &file)
    {
        if (file.getZipError() != ZIP_OK)
            failed(file);
    }

    QByteArray m_bytes;
    QBuffer m_buffer;
    QuaZip m_zip;
};

} // namespace

ZipPackage::ZipPackage(QByteArray Bytes, const QString &Origin)
    : m_bytes(std::move(Bytes))
    , m_origin(Origin)
{
    // Reads m_bytes, because Bytes has been moved from by now.
    ZipReader reader(m_bytes);
    if (!reader.isOpen())
        fail(QStringLiteral("not a zip package (error %1)").arg(reader.zip().getZipError()));
    if (reader.zip().getEntriesCount() > MaxEntries)
        fail(SpreadsheetTexts::TooManyEntries.arg(MaxEntries));
    for (bool more = reader.zip().goToFirstFile(); more; more = reader.zip().goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!reader.zip().getCurrentFileInfo(&info))
            fail(SpreadsheetTexts::PartDamaged.arg(QString()));
        // This is the size the directory declares. It stops an oversized entry before anything is
        // unpacked; Entry counts the real bytes again.
        if (static_cast<qint64>(info.uncompressedSize) > MaxEntryBytes)
            fail(SpreadsheetTexts::PartTooLarge.arg(info.name).arg(MaxEntryBytes));
    }
    // goToNextFile gives false both after the last entry and on an error; the error code tells the
    // two apart.
    if (reader.zip().getZipError() != UNZ_OK)
        fail(QStringLiteral("the zip directory is damaged (error %1)").arg(reader.zip().getZipError()));
}

void ZipPackage::fail(const QString &Reason) const
{
    throw Exception(SpreadsheetTexts::NotAWorkbook.arg(m_origin, Reason));
}

QStringList ZipPackage::EntryNames() const
{
    ZipReader reader(m_bytes);
    return reader.zip().getFileNameList();
}

QByteArray ZipPackage::Entry(const QString &Name) const
{
    ZipReader reader(m_bytes);
    if (!reader.isOpen() || !reader.zip().setCurrentFile(Name, QuaZip::csInsensitive))
        fail(SpreadsheetTexts::PartMissing.arg(Name));
    QuaZipFile file(&reader.zip());
    if (!file.open(QIODevice::ReadOnly))
        fail(SpreadsheetTexts::PartDamaged.arg(Name));
    QByteArray data;
    char buffer[65536];
    // With the limit at 268,435,456 bytes, 4096 full chunks of 65,536 just fit and one more byte
    // raises. The check comes before the append, so data stays within the limit.
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        if (got < 0)
            fail(SpreadsheetTexts::PartDamaged.arg(Name));
        if (got == 0)
            break;
        // A header may understate the size: count what really comes out.
        if (data.size() + got > MaxEntryBytes)
            fail(SpreadsheetTexts::PartTooLarge.arg(Name).arg(MaxEntryBytes));
        data.append(buffer, got);
    }
    // Closing compares the checksum once the entry is read to its end, so the error code must be
    // looked at after it.
    file.close();
    if (file.getZipError() != UNZ_OK)
        fail(SpreadsheetTexts::PartDamaged.arg(Name));
    return data;
}

// Removed is looked at first, so a name in both arguments is left out. A name in Replaced that the
// package lacks adds nothing.
QByteArray ZipPackage::Rewritten(const QHash<QString, QByteArray> &Replaced, const QStringList &Removed) const
{
    ZipReader reader(m_bytes);
    if (!reader.isOpen())
        fail(QStringLiteral("not a zip package (error %1)").arg(reader.zip().getZipError()));
    QHash<QString, QByteArray> replaced;
    for (auto it = Replaced.constBegin(); it != Replaced.constEnd(); ++it)
        replaced.insert(it.key().toLower(), it.value());
    ZipWriter writer;
    for (bool more = reader.zip().goToFirstFile(); more; more = reader.zip().goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!reader.zip().getCurrentFileInfo(&info))
            fail(SpreadsheetTexts::PartDamaged.arg(QString()));
        if (Removed.contains(info.name, Qt::CaseInsensitive))
            continue;
        const auto replacement = replaced.constFind(info.name.toLower());
        if (replacement != replaced.constEnd()) {
            writer.addDeflated(info.name, *replacement);
            continue;
        }
        QuaZipFile file(&reader.zip());
        int method = 0;
        int level = 0;
        if (!file.open(QIODevice::ReadOnly, &method, &level, true))
            fail(SpreadsheetTexts::PartDamaged.arg(info.name));
        const QByteArray raw = file.readAll();
        file.close();
        // readAll reports no error of its own; a short read shows as a size that differs from the
        // directory's.
        if (raw.size() != static_cast<qint64>(info.compressedSize))
            fail(SpreadsheetTexts::PartDamaged.arg(info.name));
        writer.addRaw(info, raw, method, level);
    }
    return writer.finish();
}

QByteArray ZipPackage::Build(const QList<QPair<QString, QByteArray>> &Entries)
{
    ZipWriter writer;
    for (const auto &[name, data] : Entries)
        writer.addDeflated(name, data);
    return writer.finish();
}
