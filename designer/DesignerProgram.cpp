#include "designer/DesignerProgram.h"

#include "core/gui/MessageBoxNotifier.h"
#include "core/script/SharedSettings.h"
#include "core/support/DesignMode.h"
#include "core/support/Notifier.h"
#include "core/support/ThreadHooks.h"

#include <QCoreApplication>
#include <QThread>

void StartDesignerProgram()
{
    SetDesignMode(true);
    InstallNotifier(std::make_shared<MessageBoxNotifier>());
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
    InstallNotifier(nullptr);
}
