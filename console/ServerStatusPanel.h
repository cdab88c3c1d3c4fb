#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class ServiceController;
class TPipeServer;

// The main window's information panel: whether the server's service is
// installed and running, with one link that installs, starts or restarts it
// or shows the logged errors; and the channel on which the running server's
// heartbeat arrives.
class ServerStatusPanel : public QWidget
{
    Q_OBJECT

public:
    enum TMyServiceStatus { ssNotInstalled, ssNotRunning, ssRunning };

    explicit ServerStatusPanel(QWidget *parent = nullptr);
    ~ServerStatusPanel() override;

    // The controller of this machine: systemd when it runs the services,
    // else the server program beside the console with its pid file.
    static std::unique_ptr<ServiceController> SystemController();
    void SetController(std::unique_ptr<ServiceController> Controller);
    ServiceController *Controller() const { return FServiceManager.get(); }

    // Reads the service's state again and shows it.
    void ShowServerStatus();
    // Says that the server must restart to take a new setting, with the
    // link that restarts it.
    void ShowConfigurationChanged();
    // What the link does for the status shown.
    void RunAction();

    TMyServiceStatus ServiceStatus() const { return FServiceStatus; }
    QDateTime LastServerPing() const { return FLastServerPing; }
    QString InfoText() const;
    QString ActionText() const;

private:
    void ShowStatus(const QString &Info, const QString &Link, std::function<void()> Action);
    void ShowRunning();
    // A new heartbeat channel when none came for five minutes; false when
    // it cannot be made.
    bool RenewPipe();
    void Heartbeat(const QByteArray &InData);
    void InstallServer();
    void StartServer();
    void RestartServer();
    void CheckErrors();

    std::unique_ptr<ServiceController> FServiceManager;
    TMyServiceStatus FServiceStatus = ssNotInstalled;
    std::unique_ptr<TPipeServer> FPipeServer;
    QDateTime FLastServerPing;
    QLabel *lblInfo = nullptr;
    QLabel *lblAction = nullptr;
    std::function<void()> m_action;
};
