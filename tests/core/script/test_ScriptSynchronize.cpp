#include "tests/support/ScriptTestActions.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/ThreadHooks.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <future>
#include <memory>

namespace {

// The main thread of these tests, as the designer's user-interface thread.
class MainThreadApplication
{
public:
    MainThreadApplication()
        : m_application(m_argc, m_argv)
    {
    }
    QCoreApplication &Get() { return m_application; }

private:
    int m_argc = 1;
    char m_name[5] = "test";
    char *m_argv[1] = {m_name};
    QCoreApplication m_application;
};

} // namespace

// The run thread hands a message of a debug run to the main thread and
// waits for it; the main thread, which is not handling its events, destroys
// the script meanwhile.
TEST(ScriptSynchronize, DestroyingAScriptReleasesARunWaitingForTheMainThread)
{
    MainThreadApplication application;
    RegisterScriptTestActions();
    std::promise<void> handedOver;
    std::atomic<bool> first{true};
    InstallSynchronizeHook([&](const std::function<void()> &call) {
        QCoreApplication *app = &application.Get();
        if (QThread::currentThread() == app->thread()) {
            call();
            return;
        }
        if (first.exchange(false))
            handedOver.set_value();
        // Queued; the run thread then waits for it to be run.
        QMetaObject::invokeMethod(app, call, Qt::QueuedConnection);
    });
    QStringList delivered;
    auto script = std::make_unique<TJuxtornScript>();
    script->SetDebugMode(true);
    AddAction<TRunTestLog>(*script, *script, "Say")->Text = "ran";
    script->OnMessage = [&](QObject *, TMessageType, const QString &text, quint32, quint32) {
        delivered.append(text);
    };
    script->PrepareForRun();
    script->Run();
    handedOver.get_future().wait();
    script.reset();
    // The released message never arrives, not even once the main thread
    // handles its events after the script has gone.
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered.size(), 1); // the start message, sent on this thread
    InstallSynchronizeHook({});
}
