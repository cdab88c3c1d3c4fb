#pragma once

#include "platform/streaming/StreamObject.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>

// A script file as runs read it: its change stamp and its component text,
// deciphered and parsed. Shared by every run that reads the unchanged file;
// never changed once made.
struct ParsedScriptFile
{
    QString Crc;
    StreamObject Tree;
};

// Parsed script files, so that runs of a script do not read, decipher and
// parse its file again and again: each run still builds its own script
// objects from the parse (TJuxtornScript::LoadFromFile with the cache).
//
// An entry stands while the file's size, modification time (to the
// nanosecond) and identity (device and inode) stay what they were when it was
// read, and the script-file passphrase with them; a look-up costs one stat of
// the file. A file saved by this system is written to a temporary file that
// is renamed over it, so every save gives it a new inode and the next run
// reads it again, even within the same clock tick at the same size. An edit
// that writes into the same inode and leaves size and modification time as
// they were (within the file system's time granularity, or with the time set
// back) is not seen until the file changes again: runs go on with the parse
// they have.
//
// Thread-safe: runs on any thread may look up at once; a file is read by one
// of them while the others wanting it wait for that parse. At most Capacity
// files are held, the least recently used going first; a file that cannot
// be found any more loses its entry at its next look-up.
class ScriptFileCache
{
public:
    static constexpr int DefaultCapacity = 100;

    explicit ScriptFileCache(int Capacity = DefaultCapacity);
    ~ScriptFileCache();
    ScriptFileCache(const ScriptFileCache &) = delete;
    ScriptFileCache &operator=(const ScriptFileCache &) = delete;

    // The one cache of the program, for the server's runs.
    static ScriptFileCache &Shared();

    // The parse of the file at Path (a path of this system), read again when
    // it changed. Raises as reading the file does: the file system's error,
    // "Invalid file format.", the parser's error; nothing of a failed read is
    // kept.
    std::shared_ptr<const ParsedScriptFile> Get(const QString &Path);

    // How many times a file was read and parsed.
    quint64 Parses() const { return m_parses.load(); }
    // The files held.
    int Count() const;
    void Clear();

private:
    struct Entry;

    std::shared_ptr<Entry> EntryFor(const QString &Path);
    void Forget(const QString &Path, const std::shared_ptr<Entry> &entry);
    void EvictLeastRecentlyUsed();

    const int m_capacity;
    mutable QMutex m_mutex;
    QHash<QString, std::shared_ptr<Entry>> m_entries;
    quint64 m_useClock = 0;
    std::atomic<quint64> m_parses{0};
};
