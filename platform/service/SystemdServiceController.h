#pragma once

#include "platform/service/ServiceController.h"

#include <QMap>
#include <QStringList>

// A service as systemd runs it, asked through systemctl (found on PATH, run
// with an argument list, never a shell): "show" for its load and active
// states and whether it can be stopped, "start" and "stop".
class SystemdServiceController : public ServiceController
{
public:
    // ServiceName without ".service".
    explicit SystemdServiceController(QString ServiceName);

    // Whether this machine runs systemd as its service manager.
    static bool Available();

    bool Find() override;
    TServiceState State() override;
    bool AcceptsStop() override;

protected:
    void SendStart() override;
    void SendStop() override;

private:
    QString UnitName() const;
    // The properties "show" reports, by name.
    QMap<QString, QString> Show();
    // Runs systemctl; raises Exception with its error output when it fails.
    QString Systemctl(const QStringList &Arguments);

    QString m_serviceName;
};
