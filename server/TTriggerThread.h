#pragma once

#include "core/script/TExecuteStatus.h"
#include "core/script/TMessageType.h"
#include "server/ErrorMail.h"
#include "server/HistoryReceipt.h"
#include "server/HistorySettings.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

class TJuxtornScript;
class TJuxtornTrigger;

// One run of a trigger: reads the trigger's script file into a script
// object of its own, runs it inside the thread that carries out the run,
// turns the script's messages into log lines and writes one history row.
//
// Made by the trigger's PrepareThread, then either started on a thread of
// its own (TJuxtornTrigger::Run; SpawnedRunThreads owns that thread and the
// object is freed on it when the run ends), or carried out in the caller's
// thread (TJuxtornTrigger::RunAndWait).
//
// The thread holds its trigger shared, so a reload of the trigger file
// never frees a trigger whose run is still going on; the destruction of a
// started thread lowers its trigger's count of running threads. What the
// run needs of the trigger and the trigger file (mail and history settings)
// is copied when the object is made: a trigger dropped by a reload has no
// trigger file any more.
class TTriggerThread
{
public:
    explicit TTriggerThread(std::shared_ptr<TJuxtornTrigger> ATrigger);
    virtual ~TTriggerThread();
    TTriggerThread(const TTriggerThread &) = delete;
    TTriggerThread &operator=(const TTriggerThread &) = delete;

    // The trigger of the run; null after RunToFree.
    const std::shared_ptr<TJuxtornTrigger> &Trigger() const { return m_trigger; }
    // The run's own script object.
    TJuxtornScript *Project() const { return m_project.get(); }

    TExecuteStatus Status = esNone;
    QString ErrorMessage;
    double Started = 0;
    // The id of the thread that carries out the run, while it runs.
    qint64 ThreadHandle = 0;

    // Copies taken when the object is made.
    QString TriggerName;
    bool ErrorMail = false;
    ErrorMailSettings Mail;
    HistorySettings History;

    // The log lines so far.
    QStringList Log() const;

    // Runs Execute on a new thread of SpawnedRunThreads; the object is freed
    // on that thread when the run ends. A thread that cannot be started is
    // freed at once.
    static void Start(std::unique_ptr<TTriggerThread> Thread);
    // Carries out Execute in the calling thread.
    void RunAndWait();
    // Disposes of a thread whose work ran with RunAndWait: the trigger is
    // forgotten first, so the destruction does not lower its count again.
    static void RunToFree(std::unique_ptr<TTriggerThread> Thread);

    // Asked before the run: the run hands its history row over and ends
    // without waiting for it, so that its caller can prepare the answer
    // while the row is written. The caller waits with WaitForHistory before
    // the answer goes out; the destruction waits at the latest.
    void DeferHistoryWait() { m_deferHistory = true; }
    // Waits until the row handed over is written; a row that could not be
    // written gets its error-log line and its note file here. Does nothing
    // when no row is pending.
    void WaitForHistory();

protected:
    // One run: load, prepare and run the script, then write the history row.
    virtual void Execute();

private:
    void AddLogLine(TMessageType MsgType, const QString &Msg, quint32 ProfileTime);
    void WriteHistory();
    // What the error-log line and the note file of a row not written say.
    void HistoryFailed(const QString &Reason) const;
    void WriteNoteFile() const;

    std::shared_ptr<TJuxtornTrigger> m_trigger;
    std::unique_ptr<TJuxtornScript> m_project;
    QString m_scriptFileName;
    mutable QMutex m_logMutex;
    QStringList m_log;
    bool m_deferHistory = false;
    HistoryReceipt m_history; // the row handed over, while not waited for
    qsizetype m_historyLogSize = 0;
    QString m_historyNote;
};
