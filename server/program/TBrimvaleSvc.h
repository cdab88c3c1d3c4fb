#pragma once

#include "server/module/ServerSettings.h"

#include <QObject>

#include <memory>

class TServerDataModule;

// The server as a service: registers the classes that scripts and the
// trigger file name, makes the data module, starts the triggers and the
// HTTP server, and runs the event loop (which delivers the timer's ticks)
// until SIGTERM or SIGINT asks it to stop.
class TBrimvaleSvc : public QObject
{
    Q_OBJECT

public:
    explicit TBrimvaleSvc(QObject *parent = nullptr);
    ~TBrimvaleSvc() override;

    static QString DisplayName();

    // The service object is made: errors of the program go to the error
    // log, the settings shared with the other programs are read, the
    // printer choice is installed.
    void ServiceCreate();
    // Start-up, the event loop, and the stop; returns the exit code.
    int ServiceExecute();

    // The service in use (for the printer choice); null before ServiceCreate.
    static TBrimvaleSvc *Current();

private:
    void Start();
    void Stop();

    ServerSettings m_settings;
    std::unique_ptr<TServerDataModule> m_dataModule;
};
