/*
 * Carries out one action's run under the debugger and failure rules, and gives the other
 * operations of an action their defaults. Run turns away disabled or re-entered actions and keeps
 * the running mark; RunSteps waits at breakpoints, executes and turns the way the work ended into
 * a result. Failures travel as exceptions: an ordinary one is logged where it happens and goes on
 * as EIgnoreException. PrepareForRun belongs before a run, as it clears the flags and the result
 * of the last one.
 */
#include "core/script/TJuxScriptAction.h"

#include "core/script/ScriptDebug.h"
#include "core/script/ScriptExceptions.h"
#include "core/script/TCheckErrorsObject.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/DesignMode.h"
#include "core/support/TickCount.h"

TJuxScriptAction::TJuxScriptAction(QObject *owner)
    : TJuxScriptObject(owner)
{
}

TJuxScriptAction::~TJuxScriptAction()
{
    // Called here because the object is still a TJuxScriptAction; by the time a base destructor
    // runs, that part is gone.
    LeaveParent(this);
}

void TJuxScriptAction::SetEnabled(bool Value)
{
    m_enabled = Value;
}

void TJuxScriptAction::InitPrefix()
{
    Prefix.clear();
}

void TJuxScriptAction::PrepareForRun()
{
    m_skip = false;
    m_traceInto = false;
    m_runToCursor = false;
    SetExecuteResult(esNone);
}

void TJuxScriptAction::UnPrepare()
{
}

void TJuxScriptAction::ParentFinished()
{
}

void TJuxScriptAction::SetExecuteResult(TExecuteStatus Value)
{
    m_executeResult = Value;
}

Variant TJuxScriptAction::GetValue(const QString &s, bool canReturnNull)
{
    Q_UNUSED(canReturnNull);
    throw Exception(CoreTexts::ActionDoesNotKnow.arg(objectName(), s));
}

bool TJuxScriptAction::AlwaysExecute() const
{
    return false;
}

void TJuxScriptAction::Run()
{
    // An action reached again while it is still running returns quietly, with its result
    // untouched.
    if (!Enabled() || m_running)
        return;
    TJuxtornScript *project = GetProject();
    if (!project)
        throw Exception(QStringLiteral("Action %1 belongs to no script").arg(objectName()));
    m_running = true;
    // The mark has to come down however the steps end: left up, it would make later calls of Run
    // return at once.
    try {
        RunSteps(project);
    } catch (...) {
        m_running = false;
        if (IsDesignMode())
            InvalidateNode();
        throw;
    }
    m_running = false;
    if (IsDesignMode())
        InvalidateNode();
}

// Everything of Run between marking the action running and clearing the mark.
void TJuxScriptAction::RunSteps(TJuxtornScript *project)
{
    if (IsDesignMode())
        project->MySynchronize([this] { InvalidateNode(); });
    project->SetRunningAction(this);
    try {
        // BreakpointsEnabled gates all four reasons to wait, not just the action's own breakpoint.
        if (project->DebugMode() && BreakpointsEnabled
            && (BreakPoint() || m_traceInto || project->StepOver() || RunToCursor()))
            project->WaitAtBreakpoint(this);
        // Tested after the wait, so that a skip set during it still counts. Execute is not called,
        // so a skipped container runs none of its children.
        if (m_skip || project->ExecuteMode() == emSkipToCursor) {
            SetExecuteResult(esSkipped);
            return;
        }
        if (project->LogTimes())
            m_startTick = GetTickCount();
        Execute();
        SetExecuteResult(esSuccess);
    } catch (const EBreakpointStopException &) {
        // Leaves the result as it was, without a message.
        throw;
    } catch (const EIgnoreException &) {
        // The failing action has already logged this one, so enclosing actions add no second
        // message. Their IgnoreFailure is not consulted here either.
        throw;
    } catch (const EStopScriptException &) {
        // A stop counts as success but still climbs, to end the enclosing actions too. The
        // innermost action gets here first, and the enclosing ones repeat these steps.
        SetExecuteResult(esSuccess);
        project->SetExceptionActionOnce(this);
        throw;
    } catch (const EAbortException &) {
        SetExecuteResult(esException);
        project->SetExceptionActionOnce(this);
        throw;
    } catch (const Exception &error) {
        SetExecuteResult(esException);
        project->SetExceptionActionOnce(this);
        // Logged even when the failure is ignored. With IgnoreFailure the method then returns
        // normally and the caller goes on, while the result stays esException.
        project->AddMessage(Prefix, this, error.message(), mtActionError, false, false);
        if (!IgnoreFailure())
            throw EIgnoreException(error.message());
    }
}

void TJuxScriptAction::GetVariables(QStringList &sl)
{
    Q_UNUSED(sl);
}

void TJuxScriptAction::RenameAction(const QString &oldName, const QString &newName)
{
    Q_UNUSED(oldName);
    Q_UNUSED(newName);
}

void TJuxScriptAction::RenameParameter(const QString &oldName, const QString &newName)
{
    Q_UNUSED(oldName);
    Q_UNUSED(newName);
}

void TJuxScriptAction::PrepareDesignTimeValue()
{
}

void TJuxScriptAction::DebugInfo(QStringList &sl)
{
    Q_UNUSED(sl);
}

bool TJuxScriptAction::References(const QString &name)
{
    Q_UNUSED(name);
    return false;
}

bool TJuxScriptAction::HasVariables()
{
    return false;
}

void TJuxScriptAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    Validate();
    for (const QString &error : std::as_const(Errors))
        errObj->AddError(this, error);
}

void TJuxScriptAction::Validate()
{
    // An override has to clear the list too, or CheckForErrors reports the lines of the last check
    // again.
    Errors.clear();
}

QString TJuxScriptAction::GetGroup()
{
    return QStringLiteral("Others");
}

TJuxtornScript *TJuxScriptAction::GetProject() const
{
    // The script is the QObject parent; Parent() is the place in the action tree, a separate
    // relation.
    return qobject_cast<TJuxtornScript *>(parent());
}

TJuxScriptAction *TJuxScriptAction::ParentAction() const
{
    return qobject_cast<TJuxScriptAction *>(Parent());
}

TJuxScriptAction *TJuxScriptAction::PreviousAction() const
{
    if (!Parent())
        return nullptr;
    const auto &siblings = Parent()->Actions();
    const qsizetype index = siblings.indexOf(const_cast<TJuxScriptAction *>(this));
    // The first child (index 0) and an action not in the list (-1) both have no predecessor.
    return index > 0 ? siblings.at(index - 1) : nullptr;
}

TJuxScriptAction *TJuxScriptAction::NextAction() const
{
    if (!Parent())
        return nullptr;
    const auto &siblings = Parent()->Actions();
    const qsizetype index = siblings.indexOf(const_cast<TJuxScriptAction *>(this));
    // Without the test for -1, an action not in the list would get the first child, as -1 + 1 is
    // 0. Of three siblings the last has index 2, and 3 < 3 fails, so it has no successor.
    return index >= 0 && index + 1 < siblings.size() ? siblings.at(index + 1) : nullptr;
}

void TJuxScriptAction::InvalidateNode()
{
    TJuxtornScript *project = GetProject();
    if (project && project->OnInvalidateNode)
        project->OnInvalidateNode(this);
}
