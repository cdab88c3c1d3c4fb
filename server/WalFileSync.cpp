#include "server/WalFileSync.h"

#include "core/support/Exception.h"

#include <QString>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

std::shared_ptr<WalFileSync> WalFileSync::Open(const QByteArray &DatabaseFile)
{
    const QByteArray walFile = DatabaseFile + "-wal";
    const int descriptor = ::open(walFile.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    return std::shared_ptr<WalFileSync>(new WalFileSync(descriptor));
}

WalFileSync::WalFileSync(int Descriptor)
    : m_descriptor(Descriptor)
{
}

WalFileSync::~WalFileSync()
{
    ::close(m_descriptor);
}

quint64 WalFileSync::Committed()
{
    return ++m_committed;
}

void WalFileSync::SyncThrough(quint64 Commit)
{
    for (;;) {
        // Read before looking, so that a sync ending after the look wakes
        // the wait below instead of being missed.
        const int ended = m_syncsEnded.load();
        if (m_failed)
            throw Exception(QStringLiteral("The history file could not be synced to disk before."));
        if (m_synced.load() >= Commit)
            return;
        bool syncing = false;
        if (m_syncing.compare_exchange_strong(syncing, true)) {
            SyncNow();
            continue;
        }
        // The sync under way may have begun before this commit: wait for its
        // end with everyone else, then look again. No lock is taken again on
        // waking, and the wait spins a little before it sleeps, which under
        // load answers more runs than sleeping at once.
        m_syncsEnded.wait(ended);
    }
}

void WalFileSync::SyncNow()
{
    const quint64 through = m_committed.load();
    const bool synced = ::fdatasync(m_descriptor) == 0;
    const int error = errno;
    if (synced) {
        if (m_synced.load() < through)
            m_synced.store(through); // only the one syncing thread stores it
        ++m_syncs;
    } else
        m_failed = true;
    m_syncing.store(false);
    ++m_syncsEnded;
    m_syncsEnded.notify_all();
    if (!synced)
        throw Exception(QStringLiteral("The history file could not be synced to disk: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(error))));
}
