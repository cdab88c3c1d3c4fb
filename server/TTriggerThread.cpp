/*
 * Carries out one run of a trigger, from loading the script to recording the result. The
 * constructor takes the names and the mail and history settings from the trigger, so later edits
 * do not alter a prepared run. Start hands the run to a new thread, RunAndWait uses the caller's;
 * both go through Execute, which collects log lines, sets Status and ErrorMessage and then calls
 * WriteHistory. The row is handed over first and waited for afterwards, at the latest in the
 * destructor. If either step fails, the error is logged and the note goes to a file.
 */
#include "server/TTriggerThread.h"

#include "core/files/FileUtils.h"
#include "core/script/ScriptFileCache.h"
#include "core/script/TJuxtornScript.h"
#include "core/script/TriggerLogLine.h"
#include "core/support/ThreadHooks.h"
#include "core/values/DateTimeCodec.h"
#include "server/ErrorLog.h"
#include "server/HistoryWriters.h"
#include "server/RunningThreadList.h"
#include "server/ServerTexts.h"
#include "core/script/SpawnedRunThreads.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTrigger.h"
#include "server/TriggerClock.h"

#include <QFile>
#include <QSaveFile>
#include <QThread>

#include <unistd.h>

TTriggerThread::TTriggerThread(std::shared_ptr<TJuxtornTrigger> ATrigger)
    : m_trigger(std::move(ATrigger))
    , m_project(std::make_unique<TJuxtornScript>())
{
    if (m_trigger) {
        TriggerName = m_trigger->Name();
        ErrorMail = m_trigger->ErrorMail;
        Mail = ErrorMailSettings::Of(*m_trigger);
        if (const TJuxtornServerFile *serverFile = m_trigger->ServerFile())
            History = HistorySettings::Of(*serverFile);
        m_scriptFileName = m_trigger->ScriptFileName();
        // A plain pointer: m_trigger keeps the cookie manager alive while the script runs.
        m_project->CookieManager = m_trigger.get();
    }
    m_project->FileName = m_scriptFileName;
    m_project->TriggeredBy = ServerTexts::TriggeredBy;
    m_project->OnMessage = [this](QObject *, TMessageType MsgType, const QString &msg, quint32,
                                  quint32 ProfileTime) { AddLogLine(MsgType, msg, ProfileTime); };
}

TTriggerThread::~TTriggerThread()
{
    // The script (and a run of it) ends before the count says the run is over.
    m_project.reset();
    WaitForHistory();
    // Empty after RunToFree, whose callers have lowered the count already.
    if (m_trigger)
        m_trigger->ThreadEnded();
}

QStringList TTriggerThread::Log() const
{
    QMutexLocker lock(&m_logMutex);
    return m_log;
}

void TTriggerThread::AddLogLine(TMessageType MsgType, const QString &Msg, quint32 ProfileTime)
{
    // Formatted before the lock is taken, so readers of Log wait only for the append.
    const QString line = TriggerLogLine(MsgType, Msg, m_project->LogTimes(), ProfileTime);
    QMutexLocker lock(&m_logMutex);
    m_log.append(line);
}

void TTriggerThread::Start(std::unique_ptr<TTriggerThread> Thread)
{
    // Shared, so that the handler below can still read TriggerName after the lambda has taken its
    // copy.
    std::shared_ptr<TTriggerThread> run(std::move(Thread));
    // The script's actions are made when the run thread reads the file and
    // must live on that thread with their script: let go of the script
    // here, the run thread takes it.
    run->m_project->moveToThread(nullptr);
    try {
        SpawnedRunThreads::Start([run]() mutable {
            run->Execute();
            // Gives up the run thread's hold as soon as Execute returns, not when the callable is
            // destroyed.
            run.reset();
        });
    } catch (const std::exception &e) {
        // The failure is logged and not passed on to the caller of Run. Releasing the last hold on
        // the run lowers the count that Run raised.
        LogError(QStringLiteral("Cannot start the run of trigger %1: %2")
                     .arg(run->TriggerName, QString::fromUtf8(e.what())));
    }
}

void TTriggerThread::RunAndWait()
{
    Execute();
}

void TTriggerThread::RunToFree(std::unique_ptr<TTriggerThread> Thread)
{
    if (Thread)
        Thread->m_trigger.reset();
}

void TTriggerThread::Execute()
{
    // After Start the script belongs to no thread, and Qt lets the current thread pull such an
    // object to itself. In RunAndWait it normally lives here already.
    if (m_project->thread() != QThread::currentThread())
        m_project->moveToThread(QThread::currentThread());
    Started = TriggerClock::now();
    ThreadHandle = qint64(::gettid());
    // Stays listed until WriteHistory has returned, so a run waiting for its row still shows as
    // running.
    RunningThreadList::Add(this);
    InitThreadCom();
    try {
        m_project->FileName = m_scriptFileName;
        // The parse of the script file is shared by the runs while the file
        // stays as it is; each run builds its own actions from it.
        m_project->LoadFromFile(ScriptFileCache::Shared());
        m_project->PrepareForRun();
        m_project->SetWaitForExecute(true);
        m_project->Run();
        // Read straight after Run, so the script must have ended by then; hence the wait setting
        // above.
        Status = m_project->Status();
        ErrorMessage = m_project->ErrorMessage();
    } catch (const std::exception &e) {
        Status = esException;
        ErrorMessage = QString::fromUtf8(e.what());
        // Mail goes out only for an exception; a script that returns with an error status sends
        // none from here.
        if (ErrorMail)
            SendErrorMail(Mail, ErrorMessage, TriggerName);
    }
    WriteHistory();
    ReleaseThreadCom();
    RunningThreadList::Remove(this);
}

void TTriggerThread::WriteHistory()
{
    QString logText;
    const QStringList lines = Log();
    qsizetype logSize = 0;
    // The 2 is for the line end: lines of 3 and 5 characters need 5 + 7 = 12, reserved once
    // instead of growing line by line.
    for (const QString &line : lines)
        logSize += line.size() + 2;
    if (logSize > 0)
        logText.reserve(logSize);
    for (const QString &line : lines) {
        logText += line;
        logText += QLatin1StringView("\r\n");
    }
    // Size and note are kept in members because the row is moved away and its failure may surface
    // only in WaitForHistory.
    m_historyLogSize = logText.size();
    m_historyNote = m_project->Note;
    try {
        THistoryRow row;
        row.TriggerName = TriggerName;
        row.Started = Started;
        row.Finished = TriggerClock::now();
        row.Status = int(Status);
        row.Log = logText;
        row.LogCount = int(lines.size());
        row.TriggerNote = m_historyNote;
        m_history = HistoryWriters::HandOver(History, std::move(row));
    } catch (const std::exception &e) {
        HistoryFailed(QString::fromUtf8(e.what()));
        return;
    }
    // Unless the caller waits later, the run ends once the row is committed,
    // so whatever the run answers afterwards has its row in the history.
    if (!m_deferHistory)
        WaitForHistory();
}

void TTriggerThread::WaitForHistory()
{
    if (!m_history.Valid())
        return;
    try {
        m_history.Wait();
    } catch (const std::exception &e) {
        // Nothing may escape here: the destructor calls this too, and an exception leaving a
        // destructor ends the program.
        HistoryFailed(QString::fromUtf8(e.what()));
    } catch (...) {
        HistoryFailed(QStringLiteral("Unknown error."));
    }
}

void TTriggerThread::HistoryFailed(const QString &Reason) const
{
    // Logs only the size of the lost log, not its text; the note is what WriteNoteFile saves.
    LogError(ServerTexts::ErrorWritingHistory + TriggerName + QStringLiteral(": ") + Reason + ServerTexts::LogSize
             + QString::number(m_historyLogSize) + u')');
    WriteNoteFile();
}

void TTriggerThread::WriteNoteFile() const
{
    const QString stamp = DateTimeCodec::toQDateTime(TriggerClock::now())
                              .toString(QStringLiteral(" yyyy MM dd hh mm ss"));
    // The name ends in the time to the second, with spaces for colons: 14:07:09 gives " 14 07
    // 09.log". QSaveFile puts the file in place only at commit, so a failed write leaves no
    // partial file.
    QSaveFile file(ProductDataPath() + TriggerName + stamp + QStringLiteral(".log"));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write((m_historyNote + QStringLiteral("\r\n")).toUtf8());
    if (!file.commit())
        LogError(QStringLiteral("Cannot write the note file %1.").arg(file.fileName()));
}
