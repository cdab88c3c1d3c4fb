#pragma once

#include "server/HistoryReceipt.h"
#include "server/HistoryTarget.h"
#include "server/THistoryDatabase.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Writes the history of one database on a thread of its own, over one
// connection that stays open (opened, used and closed on that thread).
//
// Runs hand over their rows and wait: the rows that arrive while a group is
// being written form the next group, which is written in one transaction,
// so many runs at once cost one commit instead of one each. A row's wait
// ends when its group has committed and is on disk (or with the reason it
// could not be written), so a run that answers after its row was written
// never answers for a row that is missing. An SQLite file's commits are
// synced by the waiting runs themselves (WalFileSync), one sync for all
// that wait at once, while this thread writes the next group.
//
// A failure of a group is tried once more on a fresh connection, which
// makes a missing table again and reconnects to a server that went away;
// that time each row is written on its own, so one row that the database
// refuses does not cost the others. An SQLite file that was deleted or
// replaced while open is opened again (and made again) before the next
// group, and a group committed into a file that went away meanwhile is
// written again into the new one.
class HistoryWriter
{
public:
    explicit HistoryWriter(HistoryTarget Target);
    // Stops.
    ~HistoryWriter();
    HistoryWriter(const HistoryWriter &) = delete;
    HistoryWriter &operator=(const HistoryWriter &) = delete;

    const HistoryTarget &Target() const { return m_target; }

    // Queues the row; the receipt's wait ends once the row is committed and
    // durable, or raises an Exception with the reason it is not.
    HistoryReceipt HandOver(THistoryRow Row);
    // HandOver, then waits; raises Exception with the reason.
    void Write(THistoryRow Row);
    // Opens the connection unless it is open; raises Exception with the
    // reason it cannot be opened.
    void Connect();
    // Deletes the trigger's rows started before the date-time Before, after
    // the rows handed over before; raises Exception with the reason.
    void DeleteOlder(const QString &TriggerName, double Before);

    // Writes everything handed over so far, closes the connection and ends
    // the thread. Work handed over later is refused with an Exception.
    void Stop();

    // The transactions that wrote rows so far.
    int Groups() const;

private:
    // A row to write, or other work (Task) on the open database.
    struct Job
    {
        THistoryRow Row;
        std::function<void(THistoryDatabase &)> Task;
        std::promise<HistoryCommit> Done;
    };
    using Group = std::vector<Job>;

    std::future<HistoryCommit> Queue(Job Work);
    void Run();
    // Takes the next work off the queue; the caller holds the lock.
    Group NextGroup();
    void RunTask(Job &Work);
    void WriteGroup(Group &Rows);
    QStringList WriteOnce(const QList<THistoryRow> &Rows);
    void EnsureOpen();
    void Reopen();

    HistoryTarget m_target;
    THistoryDatabase m_database; // used on the writer's thread only

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::deque<Job> m_queue;
    bool m_stopping = false;
    std::atomic<int> m_groups{0};
    std::mutex m_stopMutex; // one Stop joins the thread
    std::thread m_thread;
};
