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
        // Nothing may leave a thread: a listener's exception ends up here.
        try {
            Execute();
        } catch (const std::exception &error) {
            qWarning("Script run ended with an error in its end-of-run work: %s", error.what());
        } catch (...) {
            qWarning("Script run ended with an unknown error in its end-of-run work");
        }
    });
}

void TProjectThread::WaitFor()
{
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
        FStatus = esSuccess;
        FErrorMessage = error.message();
    } catch (const EAbortException &error) {
        FStatus = esException;
        FErrorMessage = error.message();
    } catch (const Exception &error) {
        failed(error.message());
    } catch (const std::exception &error) {
        // Not one of ours, but the run must still end and report it.
        failed(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        failed(CoreTexts::UnknownRunError);
    }
}
