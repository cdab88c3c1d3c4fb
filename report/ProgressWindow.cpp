/*
 * Keeps the values of a progress window with two bars and two labels, and creates such windows
 * through an installed factory. The setters check the index, store the value and then call a Show
 * hook that a visible window overrides. SetProgress also runs the message step, so a loop that
 * reports its progress keeps the window repainted.
 */
#include "report/ProgressWindow.h"

#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "core/support/TickCount.h"
#include "report/ReportTexts.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex &factoryLock()
{
    static QMutex lock;
    return lock;
}

ProgressWindowFactory &installedFactory()
{
    // Created at first use, so a factory can be installed during static initialisation as well.
    static ProgressWindowFactory factory;
    return factory;
}

void checkLabel(int Index)
{
    if (Index < 0 || Index > 1)
        throw Exception(ReportTexts::ErrorLabelCaption);
}

} // namespace

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::CheckBar(int Index)
{
    if (Index < 0 || Index > 1)
        throw Exception(ReportTexts::ErrorActiveBar);
}

int ProgressWindow::Max(int Index) const
{
    CheckBar(Index);
    return m_max[Index];
}

void ProgressWindow::SetMax(int Index, int Value)
{
    CheckBar(Index);
    m_max[Index] = Value;
    // A cancel request made earlier is lost here, so the maximum belongs before the work starts,
    // not inside its loop.
    m_cancel = false;
    ShowMax(Index, Value);
}

int ProgressWindow::Progress(int Index) const
{
    CheckBar(Index);
    return m_progress[Index];
}

void ProgressWindow::SetProgress(int Index, int Value)
{
    CheckBar(Index);
    m_progress[Index] = Value;
    ShowProgress(Index, Value);
    ProcessMessages();
}

QString ProgressWindow::LabelCaption(int Index) const
{
    checkLabel(Index);
    return m_labelCaption[Index];
}

void ProgressWindow::SetLabelCaption(int Index, const QString &Value)
{
    checkLabel(Index);
    m_labelCaption[Index] = Value;
    ShowLabelCaption(Index, Value);
}

void ProgressWindow::ProcessMessages()
{
    if (m_autoProcessMessages == 0)
        return;
    const quint32 now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 32 milliseconds.
    if (now - m_lastRepaint <= m_autoProcessMessages)
        return;
    Refresh();
    m_lastRepaint = now;
}

bool ProgressWindow::AskCancel()
{
    if (!m_cancel)
        return false;
    // Yes leaves m_cancel set, so a further call asks again.
    if (YesNoMsg(ReportTexts::AskCancelQuestion))
        return true;
    m_cancel = false;
    return false;
}

void InstallProgressWindow(ProgressWindowFactory Factory)
{
    const QMutexLocker locker(&factoryLock());
    installedFactory() = std::move(Factory);
}

std::unique_ptr<ProgressWindow> CreateProgressDialog(bool ShowLabels, bool ShowBar1, bool ShowBar2, bool CanCancel,
                                                     bool ShowNow)
{
    ProgressWindowFactory factory;
    {
        // Copies the factory under the lock and calls it after release, so a factory that installs
        // another one does not deadlock.
        const QMutexLocker locker(&factoryLock());
        factory = installedFactory();
    }
    const ProgressWindow::Options options{ShowLabels, ShowBar1, ShowBar2, CanCancel, ShowNow};
    std::unique_ptr<ProgressWindow> window = factory ? factory(options) : nullptr;
    // No factory, or one that returns null, gives the inert base window; callers need no null
    // check.
    return window ? std::move(window) : std::make_unique<ProgressWindow>();
}
