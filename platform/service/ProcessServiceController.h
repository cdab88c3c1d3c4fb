#pragma once

#include "platform/service/ServiceController.h"
#include "platform/service/ServicePidFile.h"

// A service on a machine without systemd: the program itself, started
// detached, keeps its process id in a pid file; it runs while that process
// lives and is that program, and stops on SIGTERM. It is "installed" when
// the program file is there.
class ProcessServiceController : public ServiceController
{
public:
    ProcessServiceController(QString Executable, QString PidFileName);

    bool Find() override;
    TServiceState State() override;
    bool AcceptsStop() override;

protected:
    void SendStart() override;
    void SendStop() override;

private:
    // The id of the running program, 0 when it does not run (a stale file
    // or an id that another program took over is no running service).
    pid_t RunningPid() const;

    QString m_executable;
    ServicePidFile m_pidFile;
};
