#pragma once

#include <QString>

// The states of a service, in the order the service control layer has
// always listed them.
enum class TServiceState { ssStopped, ssStartPending, ssStopPending, ssRunning, ssContinuePending, ssPausePending,
                           ssPaused };

// Finds, starts and stops one system service, optionally waiting until it
// has reached the wanted state. A backend says how the service is asked
// (systemd, or a detached process with a pid file); the waiting is shared:
// the state is read again every poll interval until it is the wanted one,
// and a service that has not got there within the time-out fails the wait
// with "Service did not react within timeframe given". Pausing, the start
// type, dependent services and locking have no use here and are not built.
class ServiceController
{
public:
    virtual ~ServiceController() = default;

    // Whether the service is installed (known to the system).
    virtual bool Find() = 0;
    // The service's state now; a service that is not found is stopped.
    virtual TServiceState State() = 0;
    // Whether the service takes a stop request now.
    virtual bool AcceptsStop() = 0;

    // Starts the service; with Wait, waits until it runs. Raises Exception
    // with the system's reason when the start is refused.
    void ServiceStart(bool Wait);
    // Stops the service; a service that does not accept the stop raises
    // "Service cannot be Stopped" and is sent nothing. With Wait, waits until
    // it has stopped.
    void ServiceStop(bool Wait);

    // The longest wait for a state, and the time between two looks.
    void SetTimeouts(int WaitMs, int PollMs);

protected:
    virtual void SendStart() = 0;
    virtual void SendStop() = 0;

private:
    void WaitFor(TServiceState Wanted);

    int m_waitMs = 30000;
    int m_pollMs = 250;
};
