/*
 * Checks a small per-text memo by counting how often the compute function runs. Each Get receives
 * a fresh CountingUpper that points to the test's counter, so an unchanged count means that a kept
 * result was returned.
 */
#include "core/support/ThreadTextMemo.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

struct CountingUpper
{
    // A pointer, so that the temporaries passed to Get add to one shared count.
    int *calls;
    QString operator()(const QString &text) const
    {
        ++*calls;
        return text.toUpper();
    }
};

TEST(ThreadTextMemo, WorksOutEachTextOnceWhileItIsHeld)
{
    ThreadTextMemo<QString, 2> memo;
    int calls = 0;
    EXPECT_EQ(memo.Get("select a", CountingUpper{&calls}), "SELECT A");
    EXPECT_EQ(memo.Get("select a", CountingUpper{&calls}), "SELECT A");
    EXPECT_EQ(memo.Get("select b", CountingUpper{&calls}), "SELECT B");
    EXPECT_EQ(calls, 2);
    // A third text replaces the oldest: the first is worked out again.
    EXPECT_EQ(memo.Get("select c", CountingUpper{&calls}), "SELECT C");
    // The text ending in b is still held, so the count stays at 3; the one ending in a was
    // replaced and costs a fourth call.
    EXPECT_EQ(memo.Get("select b", CountingUpper{&calls}), "SELECT B");
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(memo.Get("select a", CountingUpper{&calls}), "SELECT A");
    EXPECT_EQ(calls, 4);
}

TEST(ThreadTextMemo, TellsTextsApartByEveryCharacter)
{
    ThreadTextMemo<QString> memo;
    int calls = 0;
    EXPECT_EQ(memo.Get("", CountingUpper{&calls}), "");
    EXPECT_EQ(memo.Get("a", CountingUpper{&calls}), "A");
    EXPECT_EQ(memo.Get("A", CountingUpper{&calls}), "A");
    EXPECT_EQ(memo.Get("a ", CountingUpper{&calls}), "A ");
    // Two different texts both give "A", so the results cannot tell a mix-up; the count of 4 can.
    EXPECT_EQ(calls, 4);
}

TEST(ThreadTextMemo, DoesNotHoldLargeTexts)
{
    ThreadTextMemo<QString> memo;
    int calls = 0;
    // One character above the limit, so both calls compute the result.
    const QString large(ThreadTextMemo<QString>::MaxTextSize + 1, u'x');
    EXPECT_EQ(memo.Get(large, CountingUpper{&calls}), large.toUpper());
    EXPECT_EQ(memo.Get(large, CountingUpper{&calls}), large.toUpper());
    EXPECT_EQ(calls, 2);
}

} // namespace
