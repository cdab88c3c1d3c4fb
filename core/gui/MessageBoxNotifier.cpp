/*
 * Shows the message box directly on the application's thread, or when no application object
 * exists; from another thread it hands the call over and blocks until the user has answered.
 */
#include "core/gui/MessageBoxNotifier.h"

#include "core/gui/TqzMessageBox.h"

#include <QCoreApplication>
#include <QThread>

int MessageBoxNotifier::ShowMessage(const QString &Text, const QString &Caption,
                                    TMsgBoxButtons Buttons, TMsgBoxImages Image)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        return ShowMessageBox(Text, Caption, Buttons, Image);
    // The lambda refers to this frame, which the blocking call keeps alive. The application's
    // thread must not be waiting for the caller meanwhile, or both hang.
    int result = mrCancel;
    QMetaObject::invokeMethod(
        application, [&] { result = ShowMessageBox(Text, Caption, Buttons, Image); },
        Qt::BlockingQueuedConnection);
    return result;
}
