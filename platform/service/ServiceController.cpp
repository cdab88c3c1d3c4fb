/*
 * Sends requests through the backend's methods and, if asked, polls State until it matches or time
 * runs out.
 */
#include "platform/service/ServiceController.h"

#include "core/support/Exception.h"
#include "platform/service/ServiceTexts.h"

#include <QDeadlineTimer>
#include <QThread>

void ServiceController::ServiceStart(bool Wait)
{
    SendStart();
    if (Wait)
        WaitFor(TServiceState::ssRunning);
}

void ServiceController::ServiceStop(bool Wait)
{
    if (!AcceptsStop())
        throw Exception(ServiceTexts::CannotStop);
    SendStop();
    if (Wait)
        WaitFor(TServiceState::ssStopped);
}

void ServiceController::SetTimeouts(int WaitMs, int PollMs)
{
    m_waitMs = WaitMs;
    m_pollMs = qMax(1, PollMs);
}

void ServiceController::WaitFor(TServiceState Wanted)
{
    const QDeadlineTimer deadline(m_waitMs);
    while (State() != Wanted) {
        if (deadline.hasExpired())
            throw Exception(ServiceTexts::NoReaction);
        // The sleep never outlasts the deadline by a whole poll: with 100 ms left of the wait it
        // lasts 100, not 250, and State is read once more before the failure.
        QThread::msleep(qMin<qint64>(m_pollMs, qMax<qint64>(1, deadline.remainingTime())));
    }
}
