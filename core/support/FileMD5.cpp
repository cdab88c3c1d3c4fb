/*
 * Opens the file, takes a shared lock, streams the content through the MD5 hash and returns the
 * digest as text. A failed open or read raises Exception with the file name and the system's
 * reason.
 */
#include "core/support/FileMD5.h"

#include "core/support/Exception.h"

#include <QCryptographicHash>
#include <QFile>

#include <sys/file.h>

namespace {

// Holds a shared advisory lock on an open file for its lifetime.
class SharedFileLock
{
public:
    explicit SharedFileLock(int handle)
        : m_handle(handle)
    {
        // Without LOCK_NB this waits while another holder has the exclusive lock; shared holders
        // do not block each other.
        m_locked = ::flock(m_handle, LOCK_SH) == 0;
    }
    ~SharedFileLock()
    {
        if (m_locked)
            ::flock(m_handle, LOCK_UN);
    }
    SharedFileLock(const SharedFileLock &) = delete;
    SharedFileLock &operator=(const SharedFileLock &) = delete;

private:
    int m_handle;
    bool m_locked = false;
};

} // namespace

QString FileMD5(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
    // Declared after file, so it is destroyed first and unlocks while the handle is still open.
    SharedFileLock lock(file.handle());
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        throw Exception(QStringLiteral("Cannot read file \"%1\". %2").arg(FileName, file.errorString()));
    // 16 bytes become 32 digits; toHex() gives lower case, hence toUpper().
    return QString::fromLatin1(hash.result().toHex().toUpper());
}
