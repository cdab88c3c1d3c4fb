#include "server/program/TBrimvaleSvc.h"

#include "connections/ThreadConnectionPool.h"
#include "core/files/FileUtils.h"
#include "core/script/SharedSettings.h"
#include "core/support/HeadlessNotifier.h"
#include "platform/service/ServicePidFile.h"
#include "platform/service/SignalWatcher.h"
#include "platform/streaming/ComponentText.h"
#include "report/CupsPrinterSystem.h"
#include "server/ErrorLog.h"
#include "server/HistoryWriters.h"
#include "server/ServerTexts.h"
#include "server/module/ServerPrinterChoice.h"
#include "server/module/ServerRegistration.h"
#include "server/module/TServerDataModule.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

namespace {

TBrimvaleSvc *currentService = nullptr;

} // namespace

TBrimvaleSvc::TBrimvaleSvc(QObject *parent)
    : QObject(parent)
{
}

TBrimvaleSvc::~TBrimvaleSvc()
{
    if (currentService == this)
        currentService = nullptr;
}

QString TBrimvaleSvc::DisplayName()
{
    return ServerTexts::ServiceDisplayName;
}

TBrimvaleSvc *TBrimvaleSvc::Current()
{
    return currentService;
}

void TBrimvaleSvc::ServiceCreate()
{
    currentService = this;
    InstallNotifier(std::make_shared<HeadlessNotifier>(&LogError));
    // Before any script or setting file is read; a bad value goes to the
    // error log.
    LoadSharedSettings();
    setReadErrorHandler(&LogError);
    // Reports print to the machine's CUPS queues; the printer of the
    // server's own ini file is chosen among them.
    TqzPrinter::InstallPrinterSystem(CupsPrinterSystem());
    InstallServerPrinterChoice();
}

int TBrimvaleSvc::ServiceExecute()
{
    SignalWatcher watcher;
    connect(&watcher, &SignalWatcher::stopRequested, qApp, &QCoreApplication::quit);
    // Where no systemd runs the service, the console finds it by this file.
    const ServicePidFile pidFile(ProductDataPath() + ServerTexts::PidFileName);
    try {
        pidFile.Write();
    } catch (const std::exception &e) {
        LogError(QString::fromUtf8(e.what()));
    }
    Start();
    const int result = QCoreApplication::exec();
    Stop();
    pidFile.Remove();
    return result;
}

void TBrimvaleSvc::Start()
{
    m_settings = ServerSettings::Read();
    ThreadConnectionPool::SetLimits({m_settings.KeptConnections, m_settings.KeptConnectionIdleSeconds});
    RegisterServerClasses();
    m_dataModule = std::make_unique<TServerDataModule>(m_settings.TimerInterval);
    m_dataModule->SetSettings(m_settings);
    try {
        m_dataModule->Load();
    } catch (const std::exception &e) {
        // The server runs without triggers; the configuration check tries
        // the file again.
        LogError(QString::fromUtf8(e.what()));
    }
    m_dataModule->StartTriggers();
    m_dataModule->StartServer(m_settings.ListenAddress);
}

void TBrimvaleSvc::Stop()
{
    m_dataModule->StopTriggers();
    const bool runsEnded = m_dataModule->StopServerAndRuns(m_settings.StopTimeout);
    // The rows handed over so far are written before the process ends,
    // whichever way it ends.
    HistoryWriters::StopAll();
    if (!runsEnded) {
        LogError(QStringLiteral("Runs still in progress when the server stopped were ended."));
        // Their threads still use the program's objects: end the process
        // without running its clean-up.
        ServicePidFile(ProductDataPath() + ServerTexts::PidFileName).Remove();
        std::fflush(nullptr);
        ::_exit(0);
    }
    m_dataModule.reset();
}
