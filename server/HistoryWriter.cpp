#include "server/HistoryWriter.h"

#include "core/support/Exception.h"

namespace {

// Rows of one transaction at most; the rest wait for the next one, so a
// long queue never makes one huge transaction.
constexpr std::size_t MaxGroupRows = 500;

QStringList sameReason(qsizetype count, const QString &reason)
{
    return QStringList(count, reason);
}

} // namespace

HistoryWriter::HistoryWriter(HistoryTarget Target)
    : m_target(Target)
    , m_database(std::move(Target))
{
    m_thread = std::thread([this] { Run(); });
}

HistoryWriter::~HistoryWriter()
{
    Stop();
}

std::future<HistoryCommit> HistoryWriter::Queue(Job Work)
{
    std::future<HistoryCommit> done = Work.Done.get_future();
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            Work.Done.set_exception(
                std::make_exception_ptr(Exception(QStringLiteral("The history writer has stopped."))));
            return done;
        }
        m_queue.push_back(std::move(Work));
    }
    m_queued.notify_one();
    return done;
}

HistoryReceipt HistoryWriter::HandOver(THistoryRow Row)
{
    Job work;
    work.Row = std::move(Row);
    return HistoryReceipt(Queue(std::move(work)));
}

void HistoryWriter::Write(THistoryRow Row)
{
    HandOver(std::move(Row)).Wait();
}

void HistoryWriter::Connect()
{
    Job work;
    work.Task = [](THistoryDatabase &) {};
    Queue(std::move(work)).get();
}

void HistoryWriter::DeleteOlder(const QString &TriggerName, double Before)
{
    Job work;
    work.Task = [TriggerName, Before](THistoryDatabase &database) { database.DeleteOlder(TriggerName, Before); };
    Queue(std::move(work)).get();
}

void HistoryWriter::Stop()
{
    std::lock_guard stopLock(m_stopMutex);
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_one();
    m_thread.join();
}

int HistoryWriter::Groups() const
{
    return m_groups.load();
}

void HistoryWriter::Run()
{
    for (;;) {
        Group group;
        {
            std::unique_lock lock(m_mutex);
            m_queued.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                break; // stopping, and everything handed over is written
            group = NextGroup();
        }
        if (group.front().Task)
            RunTask(group.front());
        else
            WriteGroup(group);
    }
    m_database.Close();
}

HistoryWriter::Group HistoryWriter::NextGroup()
{
    Group group;
    group.push_back(std::move(m_queue.front()));
    m_queue.pop_front();
    if (group.front().Task)
        return group;
    // Other work waits for the rows handed over before it.
    while (!m_queue.empty() && !m_queue.front().Task && group.size() < MaxGroupRows) {
        group.push_back(std::move(m_queue.front()));
        m_queue.pop_front();
    }
    return group;
}

void HistoryWriter::EnsureOpen()
{
    if (!m_database.IsOpen() || m_database.FileReplaced() || m_database.SyncFailed())
        Reopen();
}

void HistoryWriter::Reopen()
{
    m_database.Close();
    m_database.Open();
    // The runs waiting for their rows sync them, while this thread writes
    // the next ones.
    m_database.SyncCommitsOutside();
}

void HistoryWriter::RunTask(Job &Work)
{
    try {
        EnsureOpen();
    } catch (...) {
        Work.Done.set_exception(std::current_exception());
        return;
    }
    try {
        Work.Task(m_database);
        Work.Done.set_value(HistoryCommit());
        return;
    } catch (...) {
        // Tried once more on a fresh connection, as a group of rows is.
    }
    try {
        Reopen();
        Work.Task(m_database);
        Work.Done.set_value(HistoryCommit());
    } catch (...) {
        m_database.Close();
        Work.Done.set_exception(std::current_exception());
    }
}

QStringList HistoryWriter::WriteOnce(const QList<THistoryRow> &Rows)
{
    try {
        EnsureOpen();
    } catch (const std::exception &e) {
        // A database that cannot be opened now is not tried twice for the
        // same group; the next group tries again.
        return sameReason(Rows.size(), QString::fromUtf8(e.what()));
    }
    try {
        m_database.InsertAll(Rows);
        ++m_groups;
        return sameReason(Rows.size(), QString());
    } catch (const std::exception &) {
        // A dropped connection, a deleted table, or one row the database
        // refuses: a fresh connection, and each row on its own.
    }
    try {
        Reopen();
        const QStringList reasons = m_database.InsertEach(Rows);
        ++m_groups;
        return reasons;
    } catch (const std::exception &e) {
        m_database.Close();
        return sameReason(Rows.size(), QString::fromUtf8(e.what()));
    }
}

void HistoryWriter::WriteGroup(Group &Rows)
{
    QList<THistoryRow> rows;
    rows.reserve(qsizetype(Rows.size()));
    for (const Job &work : Rows)
        rows += work.Row;
    QStringList reasons = WriteOnce(rows);
    if (m_database.IsOpen() && m_database.FileReplaced() && reasons.contains(QString())) {
        // The file went away while the group was written: the rows written
        // into it go again into the file that is there now.
        QList<THistoryRow> again;
        QList<qsizetype> where;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (reasons[i].isEmpty()) {
                again += rows[i];
                where += i;
            }
        }
        const QStringList second = WriteOnce(again);
        for (qsizetype k = 0; k < where.size(); ++k)
            reasons[where[k]] = second[k];
    }
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        if (reasons[qsizetype(i)].isEmpty())
            Rows[i].Done.set_value(m_database.LastCommit());
        else
            Rows[i].Done.set_exception(std::make_exception_ptr(Exception(reasons[qsizetype(i)])));
    }
}
