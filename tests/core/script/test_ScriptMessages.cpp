/*
 * Runs small scripts and looks at the messages they send: a password must not appear in them, and
 * a run with its own thread must deliver them on that thread. The first test runs inline and
 * collects the messages in a MessageLog; the second waits for the thread and notes which one
 * called OnMessage. The synchronize hook outlives the script, so it is removed at the end.
 */
#include "tests/support/ScriptTestActions.h"

#include "core/script/TJuxtornScript.h"
#include "core/script/TProjectThread.h"
#include "core/support/Exception.h"
#include "core/support/ThreadHooks.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

// Every text the run sent, for looking through.
QString allTexts(const MessageLog &log)
{
    QStringList texts;
    for (const MessageLog::Message &message : log.All())
        texts.append(message.text);
    return texts.join(u'\n');
}

} // namespace

TEST(ScriptMessages, SecretsStayOutOfRunMessages)
{
    RegisterScriptTestActions();
    TJuxtornScript script;
    script.SetWaitForExecute(true);
    MessageLog log;
    log.Attach(script);

    // A password setting whose template cannot be expanded fails the open
    // naming only the reference.
    TJuxScriptDatabase *database = script.Databases()->Add();
    database->SetDatabaseName("Sales");
    database->SetConnectionType("TRunTestConnection");
    // The connection object exists as soon as the type is set, and that type makes the static_cast
    // valid.
    static_cast<TRunTestConnection *>(database->Connection())->Password = "s3cret-%Missing.Value%";
    auto *open = AddAction<TRunTestOpen>(script, script, "Open");
    open->Text = "Sales";
    // Lets the run go on to Reader, so one run gives both error messages.
    open->SetIgnoreFailure(true);
    // A value whose failure quotes what the action holds.
    auto *holder = AddAction<TRunTestValue>(script, script, "Holder");
    holder->SetIgnoreFailure(true);
    auto *reader = AddAction<TRunTestValue>(script, script, "Reader");
    reader->Template = "%Holder.Broken%";
    reader->SetIgnoreFailure(true);
    script.PrepareForRun();
    script.Run();

    EXPECT_EQ(log.Texts(mtActionError),
              (QStringList{"Open: Action Missing not found", "Reader: Unable to get value from the action Holder."}));
    EXPECT_FALSE(allTexts(log).contains("s3cret")) << allTexts(log).toStdString();
}

TEST(ScriptMessages, ServerRunsDeliverMessagesOnTheRunThreadItself)
{
    RegisterScriptTestActions();
    // A designer hook is installed, but a run outside debug mode never
    // waits for it to deliver a message.
    thread_local bool inHook = false;
    // The flag is thread_local, so a delivery sees it set only if its own thread is inside the
    // hook at that moment.
    InstallSynchronizeHook([](const std::function<void()> &call) {
        inHook = true;
        call();
        inHook = false;
    });
    {
        TJuxtornScript script;
        AddAction<TRunTestValue>(script, script, "Say")->Template = "hello";
        std::mutex mutex;
        std::vector<std::pair<std::thread::id, bool>> deliveries;
        // Called on the run thread while the test waits on another, hence the lock. Start and
        // closing messages are left out, so one delivery is expected.
        script.OnMessage = [&](QObject *, TMessageType type, const QString &, quint32, quint32) {
            if (type != mtInfo)
                return;
            std::lock_guard lock(mutex);
            deliveries.emplace_back(std::this_thread::get_id(), inHook);
        };
        std::promise<void> finished;
        script.OnFinished = [&](QObject *) { finished.set_value(); };
        script.PrepareForRun();
        script.Run();
        finished.get_future().wait();
        // OnFinished comes before the thread ends, so the thread is joined before the locals its
        // handlers use go away.
        script.RunningThread()->WaitFor();
        std::lock_guard lock(mutex);
        ASSERT_EQ(deliveries.size(), 1u);
        EXPECT_NE(deliveries[0].first, std::this_thread::get_id());
        EXPECT_FALSE(deliveries[0].second);
    }
    InstallSynchronizeHook({});
}
