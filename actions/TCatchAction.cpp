/*
 * The Try before this action leaves the message of a failure here, and Execute runs the children
 * only when that message is not empty. A failure inside the children runs an enabled Finally that
 * follows directly and then goes on to the caller. The message is guarded by a mutex, as GetValue
 * may read it from another thread.
 */
#include "actions/TCatchAction.h"

#include "actions/TFinallyAction.h"
#include "actions/TTryAction.h"
#include "core/script/ScriptExceptions.h"
#include "core/script/TCheckErrorsObject.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

void TCatchAction::Execute()
{
    TJuxScriptAction *previous = PreviousAction();
    if (!qobject_cast<TTryAction *>(previous) || !previous->Enabled())
        throw Exception(ActionTexts::CatchMisplaced);
    const QString message = ErrorMsg();
    if (message.isEmpty())
        return;
    // The failure is handled: it no longer marks the run as failed.
    GetProject()->SetExceptionAction(nullptr);
    LogExecuted(ActionTexts::CatchMessage.arg(message));
    try {
        TJuxContainerBase::Execute();
    } catch (const EBreakpointStopException &) {
        // This handler must stand before the general one, so that a breakpoint stop passes on
        // without running the Finally.
        throw;
    } catch (const Exception &) {
        // A disabled Finally stays disabled here too.
        auto *finallyAction = qobject_cast<TFinallyAction *>(NextAction());
        if (finallyAction && finallyAction->Enabled())
            finallyAction->Execute();
        // Reached only if the Finally did not throw; otherwise its exception takes the place of
        // this one.
        throw;
    }
}

Variant TCatchAction::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("Error"), Qt::CaseInsensitive) == 0)
        return Variant(ErrorMsg());
    return TJuxContainerBase::GetValue(s, canReturnNull);
}

void TCatchAction::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".Error"));
}

void TCatchAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxContainerBase::CheckForErrors(errObj);
    // Only the position is checked here; Execute also requires the Try to be enabled.
    if (!qobject_cast<TTryAction *>(PreviousAction()))
        errObj->AddError(this, ActionTexts::CatchCheckMisplaced);
}

QString TCatchAction::ErrorMsg() const
{
    QMutexLocker lock(&m_mutex);
    return FErrorMsg;
}

void TCatchAction::SetErrorMsg(const QString &message)
{
    QMutexLocker lock(&m_mutex);
    FErrorMsg = message;
}
