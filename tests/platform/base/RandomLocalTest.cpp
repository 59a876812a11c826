/*
 * Checks the random source against the C library's generator and for range and spread, then checks
 * that it and the local clock can be replaced. Replacements are process-wide, so each test that
 * installs one puts the default back with a null install.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/base/LocalClock.h"
#include "platform/base/RandomSource.h"

using namespace platform;

TEST(RandomSource, Draw48MatchesTheClassicGenerator)
{
    // srand48 uses only the low 32 bits of its seed, so -7, whose upper bits are all set after the
    // cast, shows that those bits are ignored here too.
    for (long seed : {0L, 1L, 12345L, -7L}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        RandomSource ours(static_cast<uint64_t>(seed));
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(ours.draw48(), lrand48());
    }
}

TEST(RandomSource, BelowStaysInRangeAndCoversIt)
{
    RandomSource r(42);
    // A limit of 0 has no valid result, yet the call must return 0 and not divide by it.
    EXPECT_EQ(r.below(0), 0u);
    EXPECT_EQ(r.below(1), 0u);
    std::vector<int> seen(23);
    // 23000 draws over 23 values average 1000 each; the fixed seed makes the counts the same on
    // every run.
    for (int i = 0; i < 23000; ++i) {
        const uint32_t v = r.below(23);
        ASSERT_LT(v, 23u);
        ++seen[v];
    }
    for (int count : seen)
        EXPECT_GT(count, 800);  // 1000 expected each
}

TEST(RandomSource, TestsInstallTheirOwn)
{
    struct Fixed : RandomSource {
        uint32_t below(uint32_t) override { return 2; }
        int32_t draw48() override { return 45; }
    };
    RandomSource::install(std::make_shared<Fixed>());
    EXPECT_EQ(RandomSource::instance().below(5), 2u);
    // 45 % 23 is 22, and 22 - 23 gives -1.
    EXPECT_EQ(RandomSource::instance().draw48() % 23 - 23, -1);
    RandomSource::install(nullptr);
    EXPECT_LT(RandomSource::instance().below(3), 3u);
}

TEST(LocalClock, ReportsBrokenDownTimeAndIsReplaceable)
{
    const LocalTime now = LocalClock::instance().now();
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    struct Fixed : LocalClock {
        // Seconds come first and the month fifth, counted from 1, so this month is January.
        LocalTime now() const override { return {5, 4, 3, 2, 1, 2024, 2}; }
    };
    LocalClock::install(std::make_shared<Fixed>());
    const LocalTime t = LocalClock::instance().now();
    EXPECT_EQ(t.second, 5);
    EXPECT_EQ(t.month, 1);
    LocalClock::install(nullptr);
}
