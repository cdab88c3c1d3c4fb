/*
 * Sleeps after each failure for a doubling pause, 10, 20, 40, 80 and then 100 ms, until a success
 * resets it.
 */
#include "platform/http/AcceptBackoff.h"

#include <algorithm>
#include <thread>

void AcceptBackoff::Failed(const QString &reason)
{
    if (!m_failing)
        m_reason = reason;
    m_failing = true;
    std::this_thread::sleep_for(m_pause);
    m_pause = std::min(m_pause * 2, LongestPause);
}

bool AcceptBackoff::Recovered(QString &reason)
{
    m_pause = FirstPause;
    const bool failed = m_failing;
    m_failing = false;
    // Set even when the result is false, so callers test the result first.
    reason = m_reason;
    return failed;
}
