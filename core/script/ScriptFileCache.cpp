#include "core/script/ScriptFileCache.h"

#include "core/script/ScriptCipher.h"
#include "core/script/ScriptFile.h"
#include "core/support/Exception.h"

#include <QCryptographicHash>
#include <QFile>

#include <mutex>
#include <optional>

#include <sys/file.h>
#include <sys/stat.h>

namespace {

// What says that a file is still the one that was read.
struct FileStamp
{
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    quint64 device = 0;
    quint64 inode = 0;
    // An enciphered file reads differently under another passphrase.
    QString passphrase;

    bool operator==(const FileStamp &) const = default;
};

FileStamp stampOf(const struct stat &status)
{
    return FileStamp{qint64(status.st_size),
                     qint64(status.st_mtim.tv_sec),
                     qint64(status.st_mtim.tv_nsec),
                     quint64(status.st_dev),
                     quint64(status.st_ino),
                     CipherPassphrases::program().ScriptFilePassphrase};
}

std::optional<FileStamp> currentStamp(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return stampOf(status);
}

// Holds a shared lock on an open file, so that a writer that takes the
// exclusive lock does not change it while it is read.
class SharedFileLock
{
public:
    explicit SharedFileLock(int handle)
        : m_handle(handle)
        , m_locked(::flock(handle, LOCK_SH) == 0)
    {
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
    bool m_locked;
};

struct FileContents
{
    QByteArray bytes;
    FileStamp stamp;
};

// The bytes and the stamp of the very file that was read (taken from the
// open file, so a file renamed over the path meanwhile is read next time).
FileContents readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    SharedFileLock lock(file.handle());
    struct stat status;
    if (::fstat(file.handle(), &status) != 0)
        throw Exception(QStringLiteral("Cannot read file \"%1\".").arg(path));
    FileContents contents{file.readAll(), stampOf(status)};
    if (file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    return contents;
}

} // namespace

struct ScriptFileCache::Entry
{
    // One read of the file at a time; the others wait for its parse.
    std::mutex mutex;
    std::optional<FileStamp> stamp;
    std::shared_ptr<const ParsedScriptFile> parsed;
    // Guarded by the cache's mutex.
    quint64 lastUse = 0;
};

ScriptFileCache::ScriptFileCache(int Capacity)
    : m_capacity(qMax(1, Capacity))
{
}

ScriptFileCache::~ScriptFileCache() = default;

ScriptFileCache &ScriptFileCache::Shared()
{
    static ScriptFileCache cache;
    return cache;
}

std::shared_ptr<const ParsedScriptFile> ScriptFileCache::Get(const QString &Path)
{
    const std::shared_ptr<Entry> entry = EntryFor(Path);
    std::lock_guard lock(entry->mutex);
    const std::optional<FileStamp> stamp = currentStamp(Path);
    if (entry->parsed && stamp && entry->stamp == stamp)
        return entry->parsed;
    try {
        FileContents contents = readFile(Path);
        auto parsed = std::make_shared<ParsedScriptFile>();
        parsed->Crc = QString::fromLatin1(
            QCryptographicHash::hash(contents.bytes, QCryptographicHash::Md5).toHex().toUpper());
        parsed->Tree = ParseScriptText(ScriptFileLines(contents.bytes));
        ++m_parses;
        entry->stamp = contents.stamp;
        entry->parsed = std::move(parsed);
        return entry->parsed;
    } catch (...) {
        entry->stamp.reset();
        entry->parsed.reset();
        Forget(Path, entry);
        throw;
    }
}

std::shared_ptr<ScriptFileCache::Entry> ScriptFileCache::EntryFor(const QString &Path)
{
    QMutexLocker lock(&m_mutex);
    std::shared_ptr<Entry> &entry = m_entries[Path];
    if (!entry)
        entry = std::make_shared<Entry>();
    entry->lastUse = ++m_useClock;
    std::shared_ptr<Entry> found = entry;
    if (m_entries.size() > m_capacity)
        EvictLeastRecentlyUsed();
    return found;
}

// Only the entry that failed: another thread may have made a new one since.
void ScriptFileCache::Forget(const QString &Path, const std::shared_ptr<Entry> &entry)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_entries.constFind(Path);
    if (it != m_entries.constEnd() && it.value() == entry)
        m_entries.erase(it);
}

void ScriptFileCache::EvictLeastRecentlyUsed()
{
    auto oldest = m_entries.begin();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it.value()->lastUse < oldest.value()->lastUse)
            oldest = it;
    }
    m_entries.erase(oldest);
}

int ScriptFileCache::Count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_entries.size());
}

void ScriptFileCache::Clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}
