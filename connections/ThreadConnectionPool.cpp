/*
 * Parks open database connections between uses in a vector that belongs to the calling thread. The
 * free functions forward to that thread's Pool, which needs no lock; only the two limits are
 * shared, so they are atomics. Taking moves ownership out to the caller, and keeping moves it back
 * in with a fresh time stamp. Both first drop the entries that waited too long.
 */
#include "connections/ThreadConnectionPool.h"

#include "core/support/TickCount.h"

#include <atomic>
#include <vector>

namespace {

std::atomic<int> maxConnections{ThreadConnectionPool::Limits().MaxConnections};
std::atomic<int> idleSeconds{ThreadConnectionPool::Limits().IdleSeconds};

struct KeptConnection
{
    QString key;
    std::unique_ptr<SqlDatabaseHandle> connection;
    quint32 keptAt = 0;
};

// One thread's kept connections, oldest first. Its end closes what is left,
// on the thread that opened them.
class Pool
{
public:
    std::unique_ptr<SqlDatabaseHandle> take(const QString &key)
    {
        closeIdle();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
            // A key can be kept more than once; the oldest match is handed out first.
            if (it->key == key) {
                std::unique_ptr<SqlDatabaseHandle> connection = std::move(it->connection);
                m_kept.erase(it);
                return connection;
            }
        }
        return nullptr;
    }

    void keep(const QString &key, std::unique_ptr<SqlDatabaseHandle> connection)
    {
        closeIdle();
        if (!connection || !connection->isOpenOnThisThread())
            return;
        const auto limit = std::size_t(qMax(0, maxConnections.load()));
        // Makes room before adding: with a limit of 4 and 4 kept, the front one goes and the new
        // one makes 4 again. A limit of 0 empties the pool, and the connection is freed on return.
        while (!m_kept.empty() && m_kept.size() >= limit)
            m_kept.erase(m_kept.begin());
        if (limit > 0)
            m_kept.push_back(KeptConnection{key, std::move(connection), GetTickCount()});
    }

    int count() const { return int(m_kept.size()); }

    void clear() { m_kept.clear(); }

private:
    void closeIdle()
    {
        const quint32 now = GetTickCount();
        const quint32 idle = quint32(qMax(0, idleSeconds.load())) * 1000u;
        // Unsigned subtraction stays right when the tick counter wraps: kept at 4294967000 and now
        // at 704 gives 1000 ms.
        std::erase_if(m_kept, [&](const KeptConnection &kept) { return now - kept.keptAt >= idle; });
    }

    std::vector<KeptConnection> m_kept;
};

Pool &threadPool()
{
    thread_local Pool pool;
    return pool;
}

} // namespace

namespace ThreadConnectionPool {

void SetLimits(const Limits &Value)
{
    maxConnections = Value.MaxConnections;
    idleSeconds = Value.IdleSeconds;
}

Limits CurrentLimits()
{
    return Limits{maxConnections.load(), idleSeconds.load()};
}

std::unique_ptr<SqlDatabaseHandle> Take(const QString &Key)
{
    return threadPool().take(Key);
}

void Keep(const QString &Key, std::unique_ptr<SqlDatabaseHandle> Connection)
{
    threadPool().keep(Key, std::move(Connection));
}

int Count()
{
    return threadPool().count();
}

void CloseAll()
{
    threadPool().clear();
}

} // namespace ThreadConnectionPool
