/*
 * Stands in for an operating system service in tests: the overridden calls append find, start and
 * stop to a list that the caller owns, and one running flag, flipped by the start and stop
 * requests, answers the state questions.
 */
#pragma once

#include "platform/service/ServiceController.h"

#include <QStringList>

// A service that is installed and records what it is asked; it runs until
// it is stopped.
class RecordingServiceController : public ServiceController
{
public:
    explicit RecordingServiceController(QStringList *Calls, bool Running = true)
        : m_calls(Calls)
        , m_running(Running)
    {
    }
    bool Find() override
    {
        *m_calls += QStringLiteral("find");
        return true;
    }
    TServiceState State() override { return m_running ? TServiceState::ssRunning : TServiceState::ssStopped; }
    bool AcceptsStop() override { return m_running; }
    void SetRunning(bool Running) { m_running = Running; }

protected:
    void SendStart() override
    {
        *m_calls += QStringLiteral("start");
        m_running = true;
    }
    void SendStop() override
    {
        *m_calls += QStringLiteral("stop");
        m_running = false;
    }

private:
    // Not owned; the list must outlive the controller.
    QStringList *m_calls;
    bool m_running;
};
