/*
 * Checks how calls made on other threads are carried to a main thread and what their callers see
 * afterwards. Four of the tests install a queueing hook through QueuedMainThread, start a caller
 * with std::async, wait until its call is queued and then act on the test's own thread. That order
 * matters: HandleCalls runs what is queued at that moment, so handling the queue too early would
 * leave the caller waiting. The last test runs with no hook installed.
 */
#include "core/support/Exception.h"
#include "core/support/ThreadHooks.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace {

// Plays the designer's user-interface thread: the installed hook queues
// calls from other threads, and the test's thread runs them when it handles
// its queue.
class QueuedMainThread
{
public:
    QueuedMainThread()
    {
        // The hook captures this object, so the destructor replaces it with an empty hook before
        // the queue and mutex go away.
        InstallSynchronizeHook([this](const std::function<void()> &call) {
            // A call from the main thread runs at once; queued, it would wait for a queue that
            // this same thread has to handle.
            if (std::this_thread::get_id() == m_mainThread) {
                call();
                return;
            }
            std::lock_guard lock(m_mutex);
            m_queue.push_back(call);
            m_changed.notify_all();
        });
    }
    ~QueuedMainThread() { InstallSynchronizeHook({}); }

    // Waits until a call is queued.
    void WaitForCall()
    {
        std::unique_lock lock(m_mutex);
        // The predicate covers a call queued before the wait began, as well as spurious wake-ups.
        m_changed.wait(lock, [this] { return !m_queue.empty(); });
    }

    // Runs the queued calls on this thread.
    void HandleCalls()
    {
        std::deque<std::function<void()>> calls;
        {
            std::lock_guard lock(m_mutex);
            // Swapping the queue out lets the calls run without the mutex, so a call may queue
            // another one; that one stays for the next HandleCalls.
            calls.swap(m_queue);
        }
        for (const std::function<void()> &call : calls)
            call();
    }

private:
    const std::thread::id m_mainThread = std::this_thread::get_id();
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_queue;
};

} // namespace

TEST(ThreadHooks, ACallRunsOnTheMainThreadWhileItsCallerWaits)
{
    QueuedMainThread main;
    SynchronizeGate gate;
    std::thread::id ranOn;
    // The async policy forces a second thread; a deferred call would run inside get() on the
    // test's own thread.
    auto caller = std::async(std::launch::async, [&] {
        return gate.Synchronize([&] { ranOn = std::this_thread::get_id(); });
    });
    main.WaitForCall();
    main.HandleCalls();
    EXPECT_TRUE(caller.get());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(ThreadHooks, WhatTheCallThrowsOnTheMainThreadReachesItsCaller)
{
    QueuedMainThread main;
    auto caller = std::async(std::launch::async, [] {
        SynchronizeWithMainThread([] { throw Exception("listener failed"); });
    });
    main.WaitForCall();
    main.HandleCalls();
    try {
        caller.get();
        FAIL() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "listener failed");
    }
}

TEST(ThreadHooks, AReleasedCallNeverRunsAndItsCallerGoesOn)
{
    QueuedMainThread main;
    SynchronizeGate gate;
    bool ran = false;
    auto caller = std::async(std::launch::async, [&] { return gate.Synchronize([&] { ran = true; }); });
    main.WaitForCall();
    gate.Release();
    // The caller returns before the queue is handled, so Release alone must have ended its wait.
    EXPECT_FALSE(caller.get());
    // Its queued work arrives later and does nothing.
    main.HandleCalls();
    EXPECT_FALSE(ran);
    // Later calls are dropped without being queued.
    EXPECT_FALSE(gate.Synchronize([&] { ran = true; }));
    EXPECT_FALSE(ran);
}

TEST(ThreadHooks, ACallRunningWhenReleasedFinishesButItsCallerNoLongerWaits)
{
    QueuedMainThread main;
    SynchronizeGate gate;
    bool finished = false;
    // Declared apart from its assignment because the queued call reads it; that call runs in
    // HandleCalls, after the assignment is complete.
    std::future<bool> caller;
    caller = std::async(std::launch::async, [&] {
        return gate.Synchronize([&] {
            // The owner goes from inside the call; its caller is free at once.
            gate.Release();
            EXPECT_FALSE(caller.get());
            finished = true;
        });
    });
    main.WaitForCall();
    main.HandleCalls();
    EXPECT_TRUE(finished);
}

TEST(ThreadHooks, WithoutAHookCallsRunDirectlyEvenWhenReleased)
{
    SynchronizeGate gate;
    gate.Release();
    std::thread::id ranOn;
    std::thread caller([&] { EXPECT_TRUE(gate.Synchronize([&] { ranOn = std::this_thread::get_id(); })); });
    // The id has to be read before join, since a joined thread object no longer has one.
    const std::thread::id callerId = caller.get_id();
    caller.join();
    EXPECT_EQ(ranOn, callerId);
}
