/*
 * Pins down how the clock turns tick(dt) into call-backs for intervals, one-shots and per-frame
 * updates. An entry is found by its owner's address and, except for updates, a key; scheduling the
 * same pair again renews the entry instead of adding one. The tests feed time by hand, so no real
 * time passes and the counts are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/FrameClock.h"

using platform::FrameClock;

namespace {
// Only the addresses matter, as owner keys; the values are not read.
int ownerA = 0, ownerB = 0;
}

TEST(FrameClock, IntervalRunsOnceForEachWholeIntervalInOrder)
{
    FrameClock clock;
    std::vector<float> dts;
    clock.schedule(&ownerA, "tick", [&](float dt) { dts.push_back(dt); }, 1.0f);
    clock.tick(0.5f);
    EXPECT_TRUE(dts.empty());
    clock.tick(3.0f);  // 3.5 s in all: three whole seconds
    // Each run is handed the interval and not the 3.0 s of the tick, so a late frame is caught up
    // in equal steps.
    EXPECT_EQ(dts, (std::vector<float>{1.0f, 1.0f, 1.0f}));
    clock.tick(0.5f);  // the half second left over completes the fourth
    EXPECT_EQ(dts.size(), 4u);
}

TEST(FrameClock, RenewingAScheduleOnlyChangesItsInterval)
{
    FrameClock clock;
    int first = 0, second = 0;
    clock.schedule(&ownerA, "watch", [&](float) { ++first; }, 1.0f);
    clock.tick(0.75f);
    clock.schedule(&ownerA, "watch", [&](float) { ++second; }, 0.5f);
    EXPECT_FLOAT_EQ(clock.interval(&ownerA, "watch"), 0.5f);
    clock.tick(0.0f);  // 0.75 s already counted, the new interval is passed
    EXPECT_EQ(first, 1) << "the first call-back stays, its count is kept";
    EXPECT_EQ(second, 0);
    EXPECT_EQ(clock.size(), 1u);
}

TEST(FrameClock, OneShotRunsOnceAfterItsDelay)
{
    FrameClock clock;
    int runs = 0;
    clock.scheduleOnce(&ownerA, "toast", [&](float) { ++runs; }, 3.0f);
    clock.tick(2.9f);
    EXPECT_EQ(runs, 0);
    clock.tick(0.2f);
    clock.tick(10.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(clock.isScheduled(&ownerA, "toast"));
}

TEST(FrameClock, CleanupOfAnOwnerStopsEverythingItHas)
{
    FrameClock clock;
    int a = 0, b = 0;
    clock.scheduleUpdate(&ownerA, [&](float) { ++a; });
    clock.schedule(&ownerA, "x", [&](float) { ++a; }, 0.1f);
    clock.scheduleOnce(&ownerA, "y", [&](float) { ++a; }, 0.1f);
    clock.scheduleUpdate(&ownerB, [&](float) { ++b; });
    clock.unscheduleAll(&ownerA);
    // An update runs once for each tick whatever its length, so ownerB's count is 1.
    clock.tick(1.0f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(FrameClock, ChangesMadeWhileTheClockRuns)
{
    FrameClock clock;
    std::vector<std::string> calls;
    clock.scheduleUpdate(&ownerA, [&](float) {
        calls.push_back("a");
        clock.unscheduleUpdate(&ownerB);  // removed: must not run later in this frame
        // Added during a tick, it waits for the next one even with interval 0. The second tick
        // schedules the same key again, which only renews it, so "added" is heard once there.
        clock.schedule(&ownerA, "added", [&](float) { calls.push_back("added"); }, 0.0f);
    });
    clock.scheduleUpdate(&ownerB, [&](float) { calls.push_back("b"); });
    clock.tick(1.0f / 60);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    clock.tick(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "added"}));
}

TEST(FrameClock, CallbackThatUnschedulesItselfAndSchedulesAnew)
{
    FrameClock clock;
    int runs = 0;
    // Captures itself by reference to pass itself on, so the variable must outlive the ticks
    // below.
    std::function<void(float)> again = [&](float) {
        ++runs;
        if (runs < 3)
            clock.scheduleOnce(&ownerA, "again", again, 1.0f);  // a one-shot that re-arms itself
    };
    clock.scheduleOnce(&ownerA, "again", again, 1.0f);
    for (int i = 0; i < 10; ++i)
        clock.tick(1.0f);
    // The first three ticks each run it once; the third does not re-arm, so the other seven find
    // nothing.
    EXPECT_EQ(runs, 3);
}

TEST(FrameClock, PausedOwnerKeepsItsTimeUntilResumed)
{
    FrameClock clock;
    int runs = 0;
    clock.schedule(&ownerA, "x", [&](float) { ++runs; }, 1.0f);
    clock.pause(&ownerA);
    clock.tick(5.0f);
    EXPECT_EQ(runs, 0);
    clock.resume(&ownerA);
    // The 5 s spent paused are not made up for: one second gives one run, not six.
    clock.tick(1.0f);
    EXPECT_EQ(runs, 1);
}
