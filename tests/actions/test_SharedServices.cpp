/*
 * These tests cover two helpers that actions share: handing a result to an action found by name,
 * and the locks that scripts use between runs. AssignResultTo searches the sender's script and
 * calls SetValue on the action it finds. ActionLocks is a single object for the whole process, so
 * each test gives back what it took; a name left held would make later tests fail.
 */
#include "ActionTestSupport.h"

#include "actions/ActionLocks.h"
#include "actions/AssignResultTo.h"
#include "actions/IValueAction.h"
#include "core/support/Exception.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A value action that keeps what it is handed.
class TTestHolder : public TRunTestLog, public IValueAction
{
public:
    using TRunTestLog::TRunTestLog;
    // Being an IValueAction is what lets AssignResultTo deliver here; an action without that
    // interface is refused.
    void SetValue(const Variant &Value) override { Held = Value; }
    Variant Held;
};

// Only the AssignResultTo test needs a script. The lock tests use plain TEST under another suite
// name.
class SharedServices : public ActionRunTest
{
};

} // namespace

TEST_F(SharedServices, AssignResultToKeepsOrHandsOverTheResult)
{
    auto *sender = Log(script, "Sender");
    auto *holder = AddAction<TTestHolder>(script, script, "Holder");
    auto *self = AddAction<TTestHolder>(script, script, "This");
    auto *group = Add<TRunTestGroup>(script, "G");
    // Deep sits inside a group, to show that the search also reaches nested actions.
    auto *deep = AddAction<TTestHolder>(script, *group, "Deep");
    Log(script, "Plain");

    // False means that nothing was handed over and the result stays with the sender. The action
    // named This must not have received it.
    EXPECT_FALSE(AssignResultTo(sender, "", Variant(1)));
    EXPECT_FALSE(AssignResultTo(sender, "this", Variant(1)));
    EXPECT_TRUE(self->Held.isEmpty());

    // Only exactly "this" means the sender; This names an action.
    EXPECT_TRUE(AssignResultTo(sender, "This", Variant(2)));
    EXPECT_EQ(self->Held, Variant(2));
    // Action names are found whatever their letter case, unlike the word "this".
    EXPECT_TRUE(AssignResultTo(sender, "hOLDER", Variant("x")));
    EXPECT_EQ(holder->Held, Variant("x"));
    EXPECT_TRUE(AssignResultTo(sender, "deep", Variant(3.5)));
    EXPECT_EQ(deep->Held, Variant(3.5));

    try {
        AssignResultTo(sender, "Nobody", Variant(1));
        ADD_FAILURE();
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Action Nobody not found");
    }
    try {
        // Plain exists but cannot take a value, which gives a different error from an unknown
        // name.
        AssignResultTo(sender, "Plain", Variant(1));
        ADD_FAILURE();
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Action Plain cannot hold result");
    }
}

TEST(ActionLocks, NumberedLocksAreOneToFiveAndReentrant)
{
    ActionLocks &locks = ActionLocks::instance();
    EXPECT_EQ(&locks, &ActionLocks::instance());
    for (int number = 1; number <= 5; ++number) {
        QRecursiveMutex &lock = locks.NumberedLock(number);
        lock.lock();
        // A second lock on the same thread succeeds only because the mutex is recursive. Each
        // successful lock needs its own unlock, hence the two below.
        EXPECT_TRUE(lock.tryLock());
        lock.unlock();
        lock.unlock();
    }
    EXPECT_NE(&locks.NumberedLock(1), &locks.NumberedLock(2));
    EXPECT_THROW(locks.NumberedLock(0), Exception);
    EXPECT_THROW(locks.NumberedLock(6), Exception);
}

TEST(ActionLocks, ANamedLockIsHeldOnceWithLetterCaseCounting)
{
    ActionLocks &locks = ActionLocks::instance();
    EXPECT_TRUE(locks.AcquireNamedLock("orders"));
    // A taken name is refused at once instead of waited for, even on the same thread. In this the
    // named locks differ from the numbered ones.
    EXPECT_FALSE(locks.AcquireNamedLock("orders"));
    EXPECT_TRUE(locks.AcquireNamedLock("Orders"));
    EXPECT_EQ(locks.NamedLocks(), (QStringList{"orders", "Orders"}));
    locks.ReleaseNamedLock("orders");
    // Releasing a name nobody holds has no effect and raises no error.
    locks.ReleaseNamedLock("never held");
    EXPECT_EQ(locks.NamedLocks(), QStringList{"Orders"});
    EXPECT_TRUE(locks.AcquireNamedLock("orders"));
    locks.ReleaseNamedLock("orders");
    locks.ReleaseNamedLock("Orders");
    EXPECT_TRUE(locks.NamedLocks().isEmpty());
}

TEST(ActionLocks, ANamedLockKnowsTheRunThatHoldsIt)
{
    ActionLocks &locks = ActionLocks::instance();
    // Both have the value 0 on purpose: the holder is told apart by its address, not by its
    // content.
    const int holder = 0;
    const int other = 0;
    ASSERT_TRUE(locks.AcquireNamedLock("held", &holder));
    EXPECT_TRUE(locks.HoldsNamedLock("held", &holder));
    EXPECT_FALSE(locks.HoldsNamedLock("held", &other));
    EXPECT_FALSE(locks.HoldsNamedLock("held", nullptr));
    EXPECT_FALSE(locks.HoldsNamedLock("Held", &holder));
    locks.ReleaseNamedLock("held");
    EXPECT_FALSE(locks.HoldsNamedLock("held", &holder));
}

TEST(ActionLocks, ConcurrentRunsGetANamedLockOneAtATime)
{
    ActionLocks &locks = ActionLocks::instance();
    std::atomic<int> holders{0};
    std::atomic<int> most{0};
    std::atomic<int> acquired{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // A refused attempt is skipped, not repeated, so the 8 threads usually acquire
                // fewer than 8 x 200 = 1600 times.
                if (!locks.AcquireNamedLock("shared"))
                    continue;
                const int now = ++holders;
                int seen = most.load();
                // Raises most to now unless it is already as high. A failed exchange loads the
                // current value into seen, so the loop ends once another thread has stored an
                // equal or larger number.
                while (now > seen && !most.compare_exchange_weak(seen, now)) {
                }
                // The count must drop before the release. The other way round, the next holder
                // could enter while this one is still counted, and most would reach 2 with a
                // working lock.
                --holders;
                ++acquired;
                locks.ReleaseNamedLock("shared");
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(most.load(), 1);
    // Without this check the test would also pass if no thread ever got the lock.
    EXPECT_GT(acquired.load(), 0);
    EXPECT_TRUE(locks.NamedLocks().isEmpty());
}
