/*
 * Keeps a list of child pids and collects each one after it has ended, on a background thread that
 * starts with the first adoption. Adopt adds a pid under the mutex and wakes the thread, which
 * polls while the list holds pids and otherwise sleeps. The single Reaper is a function-local
 * static, so its destructor stops and joins the thread at normal program exit.
 */
#include "platform/process/ProcessReaper.h"

#include "platform/process/ProcessSpawn.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto CheckInterval = 200ms;

class Reaper
{
public:
    // Children that are still running are left alone; the thread does not wait for them.
    ~Reaper()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void Adopt(pid_t pid)
    {
        {
            std::lock_guard lock(m_mutex);
            m_children.push_back(pid);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { Run(); });
        }
        m_wake.notify_all();
    }

    int Pending()
    {
        std::lock_guard lock(m_mutex);
        return int(m_children.size());
    }

private:
    void Run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            if (m_children.empty())
                m_wake.wait(lock, [this] { return m_stopping || !m_children.empty(); });
            else
                m_wake.wait_for(lock, CheckInterval, [this] { return m_stopping; });
            CollectEnded();
        }
    }

    // Called with the mutex held; waitpid with WNOHANG does not block.
    void CollectEnded()
    {
        // ProcessEnded is also true for a pid that waitpid does not know, so such an entry is not
        // polled forever.
        std::erase_if(m_children, [](pid_t pid) {
            ProcessExit exit;
            return ProcessEnded(pid, exit);
        });
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<pid_t> m_children;
    std::thread m_thread;
    bool m_stopping = false;
};

Reaper &TheReaper()
{
    static Reaper reaper;
    return reaper;
}

} // namespace

namespace ProcessReaper {

void Adopt(pid_t pid)
{
    if (pid > 0)
        TheReaper().Adopt(pid);
}

int Pending()
{
    return TheReaper().Pending();
}

} // namespace ProcessReaper
