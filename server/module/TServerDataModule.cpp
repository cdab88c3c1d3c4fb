#include "server/module/TServerDataModule.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "platform/http/HttpServer.h"
#include "server/ErrorLog.h"
#include "server/HistoryWriter.h"
#include "server/HistoryWriters.h"
#include "server/RunningThreadList.h"
#include "server/ServerTexts.h"
#include "core/script/SpawnedRunThreads.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTrigger.h"
#include "server/TTriggerThread.h"
#include "server/TriggerClock.h"
#include "server/module/Heartbeat.h"
#include "server/module/ServerProtocol.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cmath>

namespace {

// How often the stop cancels again the runs that began meanwhile.
constexpr int StopRoundMs = 100;

} // namespace

TServerDataModule::TServerDataModule(int Interval, QObject *parent)
    : QObject(parent)
    , FActiveServerFile(std::make_unique<TJuxtornServerFile>())
    , m_protocol(std::make_unique<ServerProtocol>(*this))
    , m_httpServer(std::make_unique<HttpServer>(
          [this](const HttpServerRequest &request, HttpServerResponse &response) {
              IdHTTPServer1CommandGet(request, response);
          }))
{
    FActiveServerFile->SetFileName(TJuxtornServerFile::DefaultFileName());
    m_timer.setInterval(Interval);
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &TServerDataModule::Timer1Timer);
}

TServerDataModule::~TServerDataModule()
{
    m_timer.stop();
    m_httpServer->Stop();
}

void TServerDataModule::Load()
{
    if (QFile::exists(FActiveServerFile->FileName()))
        FActiveServerFile->LoadFromFile();
}

void TServerDataModule::StartTriggers()
{
    for (const auto &trigger : FActiveServerFile->Triggers())
        trigger->SetActive(true);
    m_triggersStarted = true;
    m_timer.start();
}

void TServerDataModule::StopTriggers()
{
    m_timer.stop();
    m_triggersStarted = false;
    for (const auto &trigger : FActiveServerFile->Triggers())
        trigger->SetActive(false);
}

void TServerDataModule::StartServer(const QString &Address)
{
    try {
        m_httpServer->Stop();
        const int port = FActiveServerFile->Port();
        if (port < 1 || port > 65535)
            throw Exception(QStringLiteral("Invalid port number %1.").arg(port));
        HttpServer::Settings settings;
        settings.Address = Address;
        settings.Port = quint16(port);
        settings.MaxBodyBytes = m_settings.MaxRequestBytes;
        settings.MaxConnections = m_settings.MaxConnections;
        settings.ReportError = &LogError;
        m_httpServer->Start(settings);
    } catch (const std::exception &e) {
        LogError(ServerTexts::ErrorStartingServer + QString::fromUtf8(e.what()));
    }
}

void TServerDataModule::StopServer()
{
    m_httpServer->Stop();
}

quint16 TServerDataModule::ServerPort() const
{
    return m_httpServer->Port();
}

bool TServerDataModule::ServerActive() const
{
    return m_httpServer->Active();
}

void TServerDataModule::CheckConfiguration()
{
    if (!FActiveServerFile->IsChanged())
        return;
    FUpdatingConfigurationFile = true;
    try {
        FActiveServerFile->Reload();
    } catch (...) {
        FUpdatingConfigurationFile = false;
        throw;
    }
    FUpdatingConfigurationFile = false;
    // Triggers that the reload brought in run like the others.
    if (m_triggersStarted) {
        for (const auto &trigger : FActiveServerFile->Triggers())
            trigger->SetActive(true);
    }
}

void TServerDataModule::CheckTriggers()
{
    CheckConfiguration();
    for (const auto &trigger : FActiveServerFile->Triggers()) {
        if (trigger->Enabled() && trigger->ShouldExecute())
            trigger->Run(trigger->PrepareThread());
    }
}

void TServerDataModule::Timer1Timer()
{
    // The timer pauses during a tick, however long it takes, and goes on
    // whatever happened in it.
    const bool running = m_timer.isActive();
    m_timer.stop();
    SendHeartbeat(2);
    try {
        CheckTriggers();
        ClearHistory();
    } catch (const std::exception &e) {
        // The clean-up waits for a later tick.
        LogError(QString::fromUtf8(e.what()));
    }
    if (running)
        m_timer.start();
}

void TServerDataModule::ClearHistory()
{
    const double now = TriggerClock::now();
    const double today = std::floor(now);
    if (std::floor(FLastClearHistory) >= today)
        return;
    FLastClearHistory = today;
    try {
        // Through the writer of the history database: the clean-up and the
        // runs' rows take turns on its connection instead of meeting as two
        // writers in the database.
        const std::shared_ptr<HistoryWriter> history = HistoryWriters::Of(HistorySettings::Of(*FActiveServerFile));
        history->Connect();
        for (const auto &trigger : FActiveServerFile->Triggers()) {
            // A trigger whose script cannot be read keeps its rows until it
            // can; the others are cleaned all the same.
            try {
                TJuxtornScript script;
                script.FileName = trigger->ScriptFileName();
                script.LoadFromFileReadOnly();
                history->DeleteOlder(trigger->Name(), now - script.DaysToKeepLog);
            } catch (const std::exception &e) {
                LogError(ServerTexts::ErrorDeletingLogsForTrigger + trigger->Name() + QStringLiteral(": ")
                         + QString::fromUtf8(e.what()));
            }
        }
    } catch (const std::exception &e) {
        LogError(ServerTexts::ErrorDeletingLogs + QString::fromUtf8(e.what()));
    }
}

bool TServerDataModule::StopRuns(int TimeoutMs)
{
    RunningThreadList::CancelAll();
    SpawnedRunThreads::CancelAll();
    return SpawnedRunThreads::WaitAll(TimeoutMs);
}

bool TServerDataModule::StopServerAndRuns(int TimeoutMs)
{
    // A connection's thread ends only when its request's run does, so the
    // runs are cancelled before the connections are waited for, and again
    // at every round: a request read just before the port closed may start
    // its run after the first cancel.
    m_httpServer->StopAccepting();
    const QDeadlineTimer deadline(TimeoutMs);
    for (;;) {
        RunningThreadList::CancelAll();
        SpawnedRunThreads::CancelAll();
        const int round = int(qMin<qint64>(StopRoundMs, deadline.remainingTime()));
        if (m_httpServer->WaitForConnections(round) && SpawnedRunThreads::WaitAll(0)) {
            m_httpServer->Stop();
            return true;
        }
        if (deadline.hasExpired())
            return false;
    }
}

void TServerDataModule::IdHTTPServer1CommandGet(const HttpServerRequest &Request, HttpServerResponse &Response)
{
    m_protocol->Handle(Request, Response);
}
