#pragma once

#include <QString>

#include <chrono>

// The pause of the accepting thread after an accept that failed (no
// descriptor, memory or thread left): it grows from 10 to 100 ms while the
// failures go on, so that accepting never ends and never spins on a
// connection it cannot take yet. The first failure's reason is kept until
// accepting works again.
class AcceptBackoff
{
public:
    static constexpr std::chrono::milliseconds FirstPause{10};
    static constexpr std::chrono::milliseconds LongestPause{100};

    // Notes the failure and sleeps for the current pause.
    void Failed(const QString &reason);
    // After an accept that worked: whether failures came before it, and
    // their reason; the next pause starts small again.
    bool Recovered(QString &reason);

private:
    std::chrono::milliseconds m_pause = FirstPause;
    bool m_failing = false;
    QString m_reason;
};
