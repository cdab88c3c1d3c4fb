/*
 * Carries out one run of a script and records how it ended. Start puts Execute on a thread, while
 * an inline caller calls Execute itself. Either way RunActions walks the top-level actions and
 * turns whatever ends the walk into FStatus and FErrorMessage, which are set before Execute hands
 * the object to the script's RunFinished.
 */
#include "core/script/TProjectThread.h"

#include "core/script/ScriptExceptions.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/ThreadHooks.h"

#include <QtDebug>

TProjectThread::TProjectThread(TJuxtornScript *project)
    : FProject(project)
{
}

TProjectThread::~TProjectThread()
{
    WaitFor();
}

void TProjectThread::Start()
{
    m_thread = std::thread([this] {
        // The run and its end catch what they meet; nothing may leave a
        // thread all the same.
        try {
            Execute();
        } catch (...) {
            qWarning("Script run thread ended with an error: %s", qUtf8Printable(CurrentExceptionMessage()));
        }
    });
}

void TProjectThread::WaitFor()
{
    // Two callers may wait at once: the second gets the lock after the join, finds nothing
    // joinable and returns.
    std::lock_guard lock(m_joinMutex);
    if (m_thread.joinable())
        m_thread.join();
}

void TProjectThread::MySynchronize(const std::function<void()> &AMethod)
{
    FProject->MySynchronize(AMethod);
}

void TProjectThread::Execute()
{
    InitThreadCom();
    RunActions();
    // RunActions ends in a catch-all, so a failed run also gets here and is reported as finished.
    ReleaseThreadCom();
    FProject->RunFinished(this);
}

void TProjectThread::RunActions()
{
    TJuxtornScript *project = FProject;
    TJuxScriptAction *current = nullptr;
    auto failed = [&](const QString &message) {
        FStatus = esException;
        TJuxScriptAction *failing = project->ExceptionAction();
        FErrorMessage = failing ? failing->objectName() + QStringLiteral(" - ") + message : message;
    };
    try {
        const int count = project->ActionsCount();
        for (int i = 0; i < count; ++i) {
            // Cancelling is noticed here between two actions; this loop does not interrupt one
            // that is running.
            if (project->Cancel())
                throw EAbort();
            current = project->GetAction(i);
            project->RunHonouringExit(current);
        }
        FStatus = esSuccess;
    } catch (const EBreakpointStopException &) {
        FStatus = esBreak;
        if (current)
            project->AddMessage(current->Prefix, current, CoreTexts::StoppedByUser, mtActionError, false, false);
    } catch (const EStopScriptException &error) {
        // A requested stop counts as success, yet its message is kept.
        FStatus = esSuccess;
        FErrorMessage = error.message();
    } catch (const EAbortException &error) {
        FStatus = esException;
        FErrorMessage = error.message();
    } catch (...) {
        // Ours, or one of a library: the run must still end and report it.
        failed(CurrentExceptionMessage());
    }
}
