#include "designer/DesignerProgram.h"

#include "actions/TOpenDialogAction.h"
#include "actions/WaitCursorHook.h"
#include "core/gui/FileDialogs.h"
#include "core/gui/MessageBoxNotifier.h"
#include "core/script/SharedSettings.h"
#include "core/script/SpawnedRunThreads.h"
#include "core/support/DesignMode.h"
#include "core/support/Notifier.h"
#include "core/support/ThreadHooks.h"
#include "designer/DesignerFileDialogs.h"
#include "report/CupsPrinterSystem.h"
#include "report/preview/ReportPreview.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace {

// How long the close waits for scripts called in the background.
constexpr int BackgroundCallsStopMs = 30000;
// How often the wait for them hands this thread's queued calls on.
constexpr int QueuedCallsIntervalMs = 20;

// In design mode a run hands every action's repaint to this thread and
// waits for it, so a background call reaches its cancel check only while
// this thread keeps handling its events.
void waitForBackgroundCalls()
{
    const QDeadlineTimer deadline(BackgroundCallsStopMs);
    while (!SpawnedRunThreads::WaitAll(QueuedCallsIntervalMs) && !deadline.hasExpired()) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, QueuedCallsIntervalMs);
    }
}

} // namespace

void StartDesignerProgram()
{
    SetDesignMode(true);
    InstallNotifier(std::make_shared<MessageBoxNotifier>());
    // Save dialogs that complete a typed name before they ask about
    // overwriting it.
    InstallFileDialogs(std::make_unique<DesignerFileDialogs>());
    // Before any script is opened; a bad value is shown in a message box.
    LoadSharedSettings();
    // A run thread's call is queued to the UI thread; the run thread waits
    // for it in SynchronizeWithMainThread, where the wait can be released
    // when the script goes.
    InstallSynchronizeHook([](const std::function<void()> &call) {
        QCoreApplication *application = QCoreApplication::instance();
        if (!application || QThread::currentThread() == application->thread())
            call();
        else
            QMetaObject::invokeMethod(application, call, Qt::QueuedConnection);
    });
    // The open-dialog action asks the user through the designer's file
    // dialog (it calls the chooser on this thread).
    TOpenDialogAction::InstallFileChooser([](const QString &filter) {
        return CurrentFileDialogs().OpenFileName(nullptr, QString(), QString(), filter);
    });
    // Reports print to the machine's CUPS queues and show in the preview.
    TqzPrinter::InstallPrinterSystem(CupsPrinterSystem());
    InstallReportPreview();
    // The editors list tables and fields of the cloud database storage on
    // this thread; the busy cursor shows while the service answers.
    InstallWaitCursorHook([](bool waiting) {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return;
        if (waiting)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

void EndDesignerProgram()
{
    // Scripts that a script called without waiting still run on threads of
    // their own: they are cancelled and joined before the hooks they may
    // use go away. One that does not end in time is left to the process's
    // end, which the list survives.
    SpawnedRunThreads::CancelAll();
    waitForBackgroundCalls();
    TOpenDialogAction::InstallFileChooser(nullptr);
    InstallWaitCursorHook(nullptr);
    InstallSynchronizeHook(nullptr);
    InstallFileDialogs(nullptr);
    InstallNotifier(nullptr);
}
