/*
 * Checks that running jobs are counted, cancelled and waited for, and that a finished job gets no
 * cancel call. A test starts jobs that block on a condition variable, releases them through
 * CancelAll or Set, and then lets WaitAll see them end within 60 seconds.
 */
#include "core/script/SpawnedRunThreads.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

// A job that waits until it is cancelled or let go.
struct WaitingJob
{
    std::mutex mutex;
    std::condition_variable changed;
    bool cancelled = false;
    bool letGo = false;

    void Start()
    {
        // Both callbacks hold this, so the job object must outlive its thread; the tests call
        // WaitAll before it leaves scope.
        SpawnedRunThreads::Start(
            [this] {
                std::unique_lock lock(mutex);
                changed.wait(lock, [this] { return cancelled || letGo; });
            },
            [this] { Set(cancelled); });
    }
    void Set(bool &flag)
    {
        // The flag changes under the lock, so a job about to wait cannot miss the notification.
        std::lock_guard lock(mutex);
        flag = true;
        changed.notify_all();
    }
};

} // namespace

TEST(SpawnedRunThreads, CancelAllReachesTheRunningJobsAndWaitAllJoinsThem)
{
    WaitingJob first;
    WaitingJob second;
    first.Start();
    second.Start();
    EXPECT_EQ(SpawnedRunThreads::Count(), 2);
    SpawnedRunThreads::CancelAll();
    ASSERT_TRUE(SpawnedRunThreads::WaitAll(60000));
    EXPECT_TRUE(first.cancelled);
    EXPECT_TRUE(second.cancelled);
    EXPECT_EQ(SpawnedRunThreads::Count(), 0);
}

TEST(SpawnedRunThreads, AnEndedJobIsNeverCancelled)
{
    WaitingJob job;
    job.Start();
    job.Set(job.letGo);
    ASSERT_TRUE(SpawnedRunThreads::WaitAll(60000));
    SpawnedRunThreads::CancelAll();
    EXPECT_FALSE(job.cancelled);
    // A job started without a cancel is simply waited for.
    SpawnedRunThreads::Start([] {});
    SpawnedRunThreads::CancelAll();
    EXPECT_TRUE(SpawnedRunThreads::WaitAll(60000));
}
