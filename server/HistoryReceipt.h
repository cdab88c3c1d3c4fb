#pragma once

#include "server/WalFileSync.h"

#include <chrono>
#include <future>

// A history row handed to its writer, until its run has waited for it.
class HistoryReceipt
{
public:
    HistoryReceipt() = default;
    explicit HistoryReceipt(std::future<HistoryCommit> Written)
        : m_written(std::move(Written))
    {
    }

    // False once waited for, and for a receipt of no row.
    bool Valid() const { return m_written.valid(); }
    // Whether the writer is done with the row (written, not yet durable, or
    // refused), without waiting.
    bool Settled() const
    {
        return m_written.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // Returns once the row is committed and on disk; raises Exception with
    // the reason it was not written or cannot be made durable.
    void Wait() { m_written.get().MakeDurable(); }

private:
    std::future<HistoryCommit> m_written;
};
