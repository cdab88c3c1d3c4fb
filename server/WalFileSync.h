#pragma once

#include <QByteArray>

#include <atomic>
#include <memory>

// Makes the commits of an SQLite database in WAL mode durable from outside
// the connection that wrote them. The connection commits without a sync
// (synchronous=NORMAL: a commit is written to the WAL, which survives the
// end of the program but not of the machine); whoever needs a commit on
// disk calls SyncThrough, which syncs the WAL file once for every commit
// written until then. So the connection's thread goes on writing the next
// rows while the disk syncs the last ones, and many waiters share a sync.
//
// A sync covers every commit counted before it began, because a commit is
// counted only after its pages were written to the file. Thread-safe.
class WalFileSync
{
public:
    // The WAL file of the database file at DatabaseFile (a path as the
    // system takes it), opened for syncing; null when it cannot be opened,
    // and the connection then keeps syncing at every commit itself.
    static std::shared_ptr<WalFileSync> Open(const QByteArray &DatabaseFile);
    ~WalFileSync();
    WalFileSync(const WalFileSync &) = delete;
    WalFileSync &operator=(const WalFileSync &) = delete;

    // Counts a commit the connection has just made; its number.
    quint64 Committed();
    // Returns once the commit numbered Commit is on disk; raises Exception
    // when the file cannot be synced. After a failed sync every later call
    // fails as well: what the system could not write is not known, so no
    // commit of this file counts as durable any more.
    void SyncThrough(quint64 Commit);

    bool Failed() const { return m_failed.load(); }
    // The syncs made so far.
    quint64 Syncs() const { return m_syncs.load(); }

private:
    explicit WalFileSync(int Descriptor);
    // Syncs every commit counted so far; the caller holds m_syncing.
    void SyncNow();

    const int m_descriptor;
    std::atomic<quint64> m_committed{0};
    std::atomic<quint64> m_syncs{0};
    std::atomic<bool> m_failed{false};
    // One sync at a time: who needs one while it runs waits for its end,
    // then finds its commit synced or makes the next sync itself.
    std::atomic<bool> m_syncing{false};
    std::atomic<quint64> m_synced{0};
    std::atomic<int> m_syncsEnded{0};
};

// Where a row went: the commit that holds it and, for a file in WAL mode
// synced from outside, what makes that commit durable. Without Sync the
// commit was durable when it returned.
struct HistoryCommit
{
    std::shared_ptr<WalFileSync> Sync;
    quint64 Number = 0;

    // Returns once the commit is on disk; raises Exception when it cannot be.
    void MakeDurable() const
    {
        if (Sync)
            Sync->SyncThrough(Number);
    }
};
