#include "designer/DesignerProgram.h"

#include "core/gui/FileDialogs.h"
#include "core/gui/MessageBoxNotifier.h"
#include "core/script/SharedSettings.h"
#include "core/support/DesignMode.h"
#include "core/support/Notifier.h"
#include "core/support/ThreadHooks.h"
#include "designer/DesignerFileDialogs.h"

#include <QCoreApplication>
#include <QThread>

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
}

void EndDesignerProgram()
{
    InstallSynchronizeHook(nullptr);
    InstallFileDialogs(nullptr);
    InstallNotifier(nullptr);
}
