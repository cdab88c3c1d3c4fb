#include "designer/DesignerProgram.h"

#include "core/gui/MessageBoxNotifier.h"
#include "core/support/DesignMode.h"
#include "core/support/Notifier.h"
#include "core/support/ThreadHooks.h"

#include <QCoreApplication>
#include <QThread>

void StartDesignerProgram()
{
    SetDesignMode(true);
    InstallNotifier(std::make_shared<MessageBoxNotifier>());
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
