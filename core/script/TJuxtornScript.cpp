/*
 * Carries a script run from its claim to its last end step. A start claims the phase, the
 * preparation resets the run state and goes through the top-level actions, and a new
 * TProjectThread is then executed inline or started. RunFinished takes the thread's result,
 * reports it, closes the connections, unprepares the actions and only then gives the phase back.
 * Breakpoints and end events reach their listeners through one synchronize gate, as do the
 * messages of a debug run; the destructor opens that gate before it joins the thread.
 */
#include "core/script/TJuxtornScript.h"

#include "core/files/FileUtils.h"
#include "core/script/ScriptExceptions.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TProjectThread.h"
#include "core/support/CoreTexts.h"
#include "core/support/DesignMode.h"
#include "core/support/FileVersionInfo.h"
#include "core/support/ThreadHooks.h"
#include "core/support/TickCount.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/DateTimeFormat.h"
#include "platform/streaming/ClassRegistry.h"

#include <QtDebug>

#include <chrono>

namespace {

// "    1.005s  " and the way the run ended.
QString closingText(quint32 elapsed, const QString &status)
{
    // The milliseconds are padded to three digits: 61042 gives 61 and 042, where an unpadded
    // remainder would read as 61.42s.
    return QStringLiteral("    %1.%2s  ").arg(elapsed / 1000).arg(elapsed % 1000, 3, 10, QLatin1Char('0')) + status;
}

QString nameOf(const TJuxScriptAction *action)
{
    return action ? action->objectName() : QString();
}

// Stored scripts name their root class: it is known from the start.
const bool scriptClassRegistered = [] {
    ClassRegistry::registerClass<TJuxtornScript>();
    return true;
}();

} // namespace

TJuxtornScript::TJuxtornScript(QObject *owner)
    : TJuxScriptObject(owner)
    , m_databases(std::make_unique<TJuxScriptDatabases>(this))
    , m_designTimeRequest(std::make_unique<TRequest>())
{
    ResetResponse();
}

TJuxtornScript::~TJuxtornScript()
{
    // A live run is cancelled (and released from a breakpoint and from the
    // calls it waits for on this thread, which may be the main thread) and
    // joined before anything it uses goes.
    m_destroying = true;
    m_synchronizeGate.Release();
    if (Busy())
        m_cancel = true;
    {
        // The empty locked block closes a gap: a run that has tested m_destroying but is not
        // waiting yet still holds this mutex, so the wake-up below cannot fall between its test
        // and its wait.
        std::lock_guard lock(m_breakMutex);
    }
    m_breakChanged.notify_all();
    std::unique_ptr<TProjectThread> thread;
    {
        std::lock_guard lock(m_runMutex);
        // Only the move is done under the lock. The join comes after it, so a run that calls
        // RunningThread while it winds down is not blocked by the thread that waits for it.
        thread = std::move(m_thread);
    }
    thread.reset();

    // Actions own the datasets of the connections: they go first.
    FreeChildren();
    // An exception that left a destructor would end the program, so a failed close is only logged.
    try {
        CloseDatabases();
    } catch (const Exception &error) {
        qWarning("Closing the databases of a script failed: %s", error.what());
    }
}

bool TJuxtornScript::CanHaveChildren() const
{
    return true;
}

void TJuxtornScript::SetDatabases(TJuxScriptDatabases *Value)
{
    // Null is ignored. The contents are assigned and the holder object is kept, so a pointer got
    // from Databases() stays valid.
    if (Value)
        m_databases->Assign(*Value);
}

void TJuxtornScript::SetDesignTimeRequest(TRequest *Value)
{
    if (Value)
        m_designTimeRequest->Assign(*Value);
}

QString TJuxtornScript::GetDesignerVersion()
{
    return FileVersionStr(ExeName(), 4);
}

void TJuxtornScript::GetDatabases(QStringList &List) const
{
    // The names are appended to whatever List already holds.
    for (int i = 0; i < m_databases->count(); ++i)
        List.append(m_databases->GetItem(i)->DatabaseName());
}

void TJuxtornScript::CloseDatabases()
{
    for (int i = 0; i < m_databases->count(); ++i)
        m_databases->GetItem(i)->Close();
}

void TJuxtornScript::LoadDesignTimeRequest()
{
    const TRequest &sample = *m_designTimeRequest;
    m_mobileApp.LoadDesignTimeRequest({sample.RequestType, sample.DatabaseId, sample.SearchPhrase,
                                       sample.SearchColumn, sample.SearchScript, sample.Fields});
}

QStringList TJuxtornScript::GetRequestFields()
{
    const TRequest &sample = *m_designTimeRequest;
    return m_mobileApp.GetRequestFields({sample.RequestType, sample.DatabaseId, sample.SearchPhrase,
                                         sample.SearchColumn, sample.SearchScript, sample.Fields});
}

TProjectThread *TJuxtornScript::RunningThread() const
{
    // The lock covers the reading of the pointer, not its later use: the next start or the
    // script's destructor destroys the object.
    std::lock_guard lock(m_runMutex);
    return m_thread.get();
}

void TJuxtornScript::SetExceptionActionOnce(TJuxScriptAction *Value)
{
    TJuxScriptAction *none = nullptr;
    // The swap succeeds only from null and in one atomic step, so of two failing actions the first
    // stays recorded until the next preparation clears it.
    m_exceptionAction.compare_exchange_strong(none, Value);
}

void TJuxtornScript::SetBreakPointStatus(TBreakPointStatus Value)
{
    {
        // The status is atomic, yet it is written under the mutex: the waiting run tests it under
        // the same mutex, and a bare store could slip in between that test and the wait, leaving
        // the wake-up unheard.
        std::lock_guard lock(m_breakMutex);
        m_breakPointStatus = Value;
    }
    m_breakChanged.notify_all();
}

QString TJuxtornScript::ErrorMessage() const
{
    QMutexLocker lock(&m_statusMutex);
    return m_errorMessage;
}

void TJuxtornScript::Claim(RunPhase phase)
{
    // The test and the change share one lock, so two callers cannot both find the script idle.
    // Going back to Idle needs no lock, since only the holder of the claim does it.
    std::lock_guard lock(m_runMutex);
    if (m_phase != RunPhase::Idle)
        throw EScriptBusy();
    m_phase = phase;
}

void TJuxtornScript::PrepareForRun()
{
    Claim(RunPhase::Preparing);
    PrepareClaimed();
    m_phase = RunPhase::Idle;
}

void TJuxtornScript::Run()
{
    Claim(RunPhase::Running);
    StartClaimedRun();
}

void TJuxtornScript::PrepareAndRun()
{
    Claim(RunPhase::Preparing);
    PrepareClaimed();
    // Still claimed: no other start comes between the two steps.
    m_phase = RunPhase::Running;
    StartClaimedRun();
}

void TJuxtornScript::PrepareClaimed()
{
    try {
        PrepareSteps();
    } catch (...) {
        // Without this the script would stay claimed and every later start would raise
        // EScriptBusy.
        m_phase = RunPhase::Idle;
        throw;
    }
}

void TJuxtornScript::PrepareSteps()
{
    m_stepOver = false;
    m_exitScript = false;
    m_exceptionAction = nullptr;
    // Actions of the last run may have been deleted since.
    m_runningAction = nullptr;
    m_breakPointAction = nullptr;
    FileToSend.clear();
    if (IsDesignMode())
        LoadDesignTimeRequest();
    // Two passes: InitPrefix has been called on all top-level actions before the first of them
    // prepares.
    for (TJuxScriptAction *action : Actions())
        action->InitPrefix();
    for (TJuxScriptAction *action : Actions())
        action->PrepareForRun();
}

void TJuxtornScript::StartClaimedRun()
{
    std::unique_ptr<TProjectThread> previous;
    {
        std::lock_guard lock(m_runMutex);
        // RunningThread answers nullptr from here until Execute stores the new thread.
        previous = std::move(m_thread);
    }
    // The previous run has done all its work; its thread only has to end.
    previous.reset();

    // Raised before OnStart and the start message, so listeners already see a running script. The
    // time spent in OnStart counts as run time.
    m_running = true;
    m_startTick = GetTickCount();
    try {
        if (IsDesignMode() && OnStart)
            OnStart(this);
        Execute();
    } catch (...) {
        // The run's own work and its end catch what they meet: what arrives
        // here kept the run from starting.
        m_running = false;
        m_phase = RunPhase::Idle;
        throw;
    }
}

void TJuxtornScript::Execute()
{
    // A cancel requested before this point is forgotten; one requested later applies to the new
    // run.
    m_cancel = false;
    TProjectThread *thread = nullptr;
    {
        std::lock_guard lock(m_runMutex);
        m_thread = std::make_unique<TProjectThread>(this);
        // The plain pointer lets the lock go before the thread executes. An inline run under the
        // lock would deadlock on its first call of RunningThread, as std::mutex is not recursive.
        thread = m_thread.get();
    }
    AddMessage(QString(), QString(),
               DateTimeFormat::format(DateTimeCodec::now(), DateTimeFormat::DefaultTimePattern), mtStarted, 0,
               true, false);
    if (WaitForExecute())
        thread->Execute();
    else
        thread->Start();
}

void TJuxtornScript::RunFinished(TProjectThread *thread)
{
    // The result comes first: the closing text and RunEndStep both read m_status.
    TakeRunResult(thread);
    // Unsigned subtraction stays right when the tick counter wraps: a start at 4294967290 and an
    // end at 10 give 16.
    const quint32 elapsed = GetTickCount() - m_startTick;
    RunEndStep([&] {
        AddMessage(QString(), QString(), closingText(elapsed, ClosingStatusText()), mtFinished, 0, true, false);
    });
    FinishRun();
    for (TJuxScriptAction *action : Actions())
        RunEndStep([action] { action->UnPrepare(); });
    if (IsDesignMode() && OnEnd)
        RunEndStep([this, thread] { MySynchronize([this, thread] { OnEnd(thread); }); });
    // Must stay last: from here another caller may start a run, which replaces the thread object
    // that OnEnd was given above.
    m_phase = RunPhase::Idle;
}

void TJuxtornScript::TakeRunResult(TProjectThread *thread)
{
    m_status = thread->FStatus;
    QMutexLocker lock(&m_statusMutex);
    m_errorMessage = thread->FErrorMessage;
}

QString TJuxtornScript::ClosingStatusText() const
{
    switch (m_status.load()) {
    case esSuccess:
        return CoreTexts::StatusSuccess;
    case esBreak:
        return CoreTexts::StatusBreakAt + nameOf(RunningAction());
    case esAbort:
        return CoreTexts::StatusAbortAt + nameOf(RunningAction());
    default:
        // A run cancelled between actions has no failing action: it names
        // the action that ran last, none when it was cancelled before the
        // first.
        return CoreTexts::StatusErrorAt + nameOf(ExceptionAction() ? ExceptionAction() : RunningAction());
    }
}

// Ends the run: the request goes, the connections are closed on the thread
// that used them, and the listeners hear of it. After a run that went well a
// connection may keep its session for the thread's next run; a failed run
// leaves nothing behind, whatever state its error left a session in.
void TJuxtornScript::FinishRun()
{
    RunEndStep([this] { FreeRequest(); });
    // From here on a message is delivered directly even in debug mode, because AddMessage uses the
    // gate only while Running is true.
    m_running = false;
    for (int i = 0; i < m_databases->count(); ++i) {
        RunEndStep([this, i] {
            // Read anew for each connection: if the second of three fails to close, RunEndStep
            // sets esException and the third is closed as after a failed run.
            const bool succeeded = m_status == esSuccess;
            m_databases->GetItem(i)->CloseAfterRun(succeeded);
        });
    }
    if (OnFinished)
        RunEndStep([this] { MySynchronize([this] { OnFinished(this); }); });
}

void TJuxtornScript::RunEndStep(const std::function<void()> &step)
{
    try {
        step();
    } catch (...) {
        const QString message = CurrentExceptionMessage();
        // Only an earlier exception keeps its message. A run that ended in success, break or abort
        // turns into esException here.
        if (m_status == esException)
            return;
        m_status = esException;
        QMutexLocker lock(&m_statusMutex);
        m_errorMessage = message;
    }
}

void TJuxtornScript::MySynchronize(const std::function<void()> &AMethod) const
{
    m_synchronizeGate.Synchronize(AMethod);
}

void TJuxtornScript::RunHonouringExit(TJuxScriptAction *action)
{
    if (!ExitScript()) {
        action->Run();
        return;
    }
    if (!action->AlwaysExecute())
        return;
    // With the flag up, an ordinary action nested in this one would be passed over if it came
    // through here. Both ways out raise the flag again, so the rest of the list stays skipped.
    m_exitScript = false;
    try {
        action->Run();
    } catch (...) {
        m_exitScript = true;
        throw;
    }
    m_exitScript = true;
}

void TJuxtornScript::WaitAtBreakpoint(TJuxScriptAction *action)
{
    m_breakPointAction = action;
    // Set before the listener is called: an answer given from inside OnBreakPoint then replaces it
    // and the wait ends at once. In the other order the answer would be overwritten.
    SetBreakPointStatus(bpsBreakPoint);
    MySynchronize([this] {
        if (OnBreakPoint)
            OnBreakPoint(this);
    });
    TBreakPointStatus answer;
    {
        std::unique_lock lock(m_breakMutex);
        while (m_breakPointStatus == bpsBreakPoint && !m_destroying)
            m_breakChanged.wait_for(lock, std::chrono::milliseconds(100));
        // Destruction outranks whatever the debugger answered, so the run stops.
        answer = m_destroying ? bpsStop : m_breakPointStatus.load();
    }
    if (TJuxScriptAction *running = RunningAction())
        running->InvalidateNode();
    switch (answer) {
    case bpsStepOver:
        m_stepOver = true;
        break;
    case bpsTraceInto:
        // GetAction(0) needs a child, so a plain action or an empty container is treated as a step
        // over.
        if (action->ActionsCount() > 0)
            action->GetAction(0)->m_traceInto = true;
        else
            m_stepOver = true;
        break;
    case bpsSkip:
        action->m_skip = true;
        m_stepOver = true;
        break;
    case bpsStop:
        // The throw bypasses the reset at the end of the method, so the status is cleared here.
        SetBreakPointStatus(bpsNone);
        throw EBreakpointStopException();
    default:
        m_stepOver = false;
        break;
    }
    SetBreakPointStatus(bpsNone);
}

void TJuxtornScript::AddMessage(const QString &prefix, TJuxScriptAction *action, const QString &msg,
                                TMessageType msgType, bool force, bool entireMsg)
{
    QString from;
    quint32 profileTime = 0;
    if (action) {
        // Log off silences the action altogether: force and the rule for errors are not consulted.
        if (!action->Log())
            return;
        from = action->objectName() + QStringLiteral(": ");
        profileTime = GetTickCount() - action->StartTick();
    }
    AddMessage(prefix, from, msg, msgType, profileTime, force, entireMsg);
}

void TJuxtornScript::AddMessage(const QString &prefix, const QString &MessageFrom, const QString &msg,
                                TMessageType msgType, quint32 profileTime, bool force, bool entireMsg)
{
    const bool error = msgType == mtError || msgType == mtActionError;
    if (!OnMessage || !(force || LogActions() || error))
        return;
    // Long texts (documents, bodies) are cut; errors never are.
    constexpr qsizetype maxLength = 255;
    // A text of 1000 characters becomes its first 255 and "... (1000 bytes)", the number being
    // msg.size(); one of exactly 255 stays whole. MessageFrom is not counted.
    const QString text = !entireMsg && !error && msg.size() > maxLength
                             ? MessageFrom + msg.left(maxLength) + QStringLiteral("... (")
                                   + QString::number(msg.size()) + QStringLiteral(" bytes)")
                             : MessageFrom + msg;
    {
        // Released before delivery, so a listener may itself send a message. The lambda below
        // holds its own copies, which a later message cannot change.
        QMutexLocker lock(&m_messageMutex);
        m_lastMsgType = msgType;
        m_lastMsgText = text;
        m_lastMsgPrefix = prefix;
        m_lastMsgTime = profileTime;
    }
    auto deliver = [this, msgType, full = prefix + text, profileTime] {
        OnMessage(this, msgType, full, ThreadId, profileTime);
    };
    if (Running() && DebugMode())
        MySynchronize(deliver);
    else
        deliver();
}

void TJuxtornScript::RenameAction(const QString &oldName, const QString &newName)
{
    // The script owns its actions whatever their depth, so its direct QObject children include the
    // nested ones, and no walk of the tree is needed.
    for (TJuxScriptAction *action : findChildren<TJuxScriptAction *>(Qt::FindDirectChildrenOnly))
        action->RenameAction(oldName, newName);
}
