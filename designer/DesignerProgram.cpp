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
    InstallSynchronizeHook([](const std::function<void()> &call) {
        QCoreApplication *application = QCoreApplication::instance();
        if (!application || QThread::currentThread() == application->thread())
            call();
        else
            QMetaObject::invokeMethod(application, call, Qt::BlockingQueuedConnection);
    });
}

void EndDesignerProgram()
{
    InstallSynchronizeHook(nullptr);
    InstallNotifier(nullptr);
}
