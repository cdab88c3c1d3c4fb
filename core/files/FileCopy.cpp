#include "core/files/FileCopy.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file descriptor that is closed when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    // Closes now: a delayed write error shows here, so it is answered (0
    // when none).
    int close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// The temporary file of a copy, removed unless the copy was committed.
class TemporaryName
{
public:
    explicit TemporaryName(QByteArray name)
        : m_name(std::move(name))
    {
    }
    ~TemporaryName()
    {
        if (!m_committed)
            ::unlink(m_name.constData());
    }
    TemporaryName(const TemporaryName &) = delete;
    TemporaryName &operator=(const TemporaryName &) = delete;

    const char *get() const { return m_name.constData(); }
    void commit() { m_committed = true; }

private:
    QByteArray m_name;
    bool m_committed = false;
};

int writeAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= written;
    }
    return 0;
}

int copyBytes(int from, int to)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(from, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (count == 0)
            return 0;
        if (const int error = writeAll(to, buffer, count))
            return error;
    }
}

// The copy keeps the source's permission bits (never set-id bits) and its
// modification time, as a copy by the system does.
int copyMetadata(int fd, const struct stat &source)
{
    if (::fchmod(fd, source.st_mode & 0777) != 0)
        return errno;
    const timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
    if (::futimens(fd, times) != 0)
        return errno;
    return 0;
}

// The temporary name beside the destination: hidden, named after it so a
// leftover of a crash tells where it came from, short enough for any name.
QByteArray temporaryTemplate(const QString &destination)
{
    const QFileInfo info(destination);
    return QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName().left(100)
                             + QStringLiteral(".XXXXXX"));
}

// Renames without replacing an existing name, atomically; on file systems
// that lack the flag a hard link, which is refused for an existing name too.
int renameNoReplace(const char *from, const char *to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from, to) != 0)
        return errno;
    ::unlink(from);
    return 0;
}

// Why the destination may not be written: an existing name without
// Overwrite, or a folder (0 when it may).
int destinationRefusal(const QByteArray &destination, bool overwrite)
{
    struct stat existing;
    if (::lstat(destination.constData(), &existing) != 0)
        return 0;
    if (S_ISDIR(existing.st_mode))
        return EISDIR;
    return overwrite ? 0 : EEXIST;
}

// Fills the temporary file from the source and closes it, with the data on
// disk before it is given the destination's name.
int fillTemporary(int in, const struct stat &source, Descriptor &out)
{
    if (const int error = copyBytes(in, out.get()))
        return error;
    if (const int error = copyMetadata(out.get(), source))
        return error;
    if (::fsync(out.get()) != 0)
        return errno;
    return out.close();
}

// Why the source cannot be copied: not there, a folder, or not a regular
// file (0 when it can).
int sourceRefusal(const Descriptor &in, struct stat &source)
{
    if (!in.isOpen() || ::fstat(in.get(), &source) != 0)
        return errno;
    if (S_ISDIR(source.st_mode))
        return EISDIR;
    return S_ISREG(source.st_mode) ? 0 : EINVAL;
}

} // namespace

int CopyFileError(const QString &Source, const QString &Destination, bool Overwrite)
{
    if (Source.isEmpty() || Destination.isEmpty())
        return ENOENT;
    if (Destination.endsWith(u'/'))
        return EISDIR;
    const QByteArray destination = QFile::encodeName(Destination);
    // Not blocking: opening a pipe would wait for a writer.
    Descriptor in(::open(QFile::encodeName(Source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat source;
    if (const int refusal = sourceRefusal(in, source))
        return refusal;
    if (const int refusal = destinationRefusal(destination, Overwrite))
        return refusal;

    QByteArray name = temporaryTemplate(Destination);
    Descriptor out(::mkostemp(name.data(), O_CLOEXEC));
    if (!out.isOpen())
        return errno;
    TemporaryName temporary(name);
    if (const int error = fillTemporary(in.get(), source, out))
        return error;
    const int error = Overwrite ? (::rename(temporary.get(), destination.constData()) == 0 ? 0 : errno)
                                : renameNoReplace(temporary.get(), destination.constData());
    if (error == 0)
        temporary.commit();
    return error;
}
