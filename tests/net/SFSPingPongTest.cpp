/*
 * Checks the watchdog that counts silent seconds and posts EVENT_NETWORK_LAG when the server stays
 * quiet too long. The fixture gives the test host a running screen, and seconds() moves its clock,
 * so no real time is spent. The tick lives on the screen while the EVENT_PING_PONG observation
 * does not, and several tests rest on that difference.
 */
#include <gtest/gtest.h>

#include "core/SceneManager.h"
#include "net/SFSPingPong.h"
#include "platform/host/Screen.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/testing/TestHost.h"

using platform::NoticeBoard;

namespace {

class SFSPingPongTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The count is static and would otherwise carry over from an earlier test.
        SFSPingPong::m_iPingCount = 0;
        // The watchdog attaches itself to the running screen as a child, so one must exist before
        // it is added.
        test.host().runWithScreen(platform::Screen::create());
        NoticeBoard::instance().addObserver(this, "EVENT_NETWORK_LAG", [this](platform::CountedObject*) { ++lags; });
    }
    void TearDown() override { watchdog()->removePingPongListener(); }

    static SFSPingPong* watchdog() { return SFSPingPong::getInstance(); }
    void seconds(int n) { test.advance(n); }

    platform::testing::TestHost test;
    int lags = 0;
};

}  // namespace

TEST_F(SFSPingPongTest, LagComesOnTheTwentyFirstSilentTickAndOnlyOnce)
{
    watchdog()->addPingPongListener();
    seconds(20);
    EXPECT_EQ(lags, 0);
    // Twenty silent ticks are still allowed; the 21st posts the lag and detaches the watchdog,
    // which also zeroes the count.
    EXPECT_EQ(SFSPingPong::m_iPingCount, 20);
    seconds(1);
    EXPECT_EQ(lags, 1);
    EXPECT_EQ(SFSPingPong::m_iPingCount, 0) << "detached";
    seconds(60);
    EXPECT_EQ(lags, 1);
}

TEST_F(SFSPingPongTest, PingPongResetsTheCount)
{
    watchdog()->addPingPongListener();
    seconds(15);
    NoticeBoard::instance().post("EVENT_PING_PONG");
    EXPECT_EQ(SFSPingPong::m_iPingCount, 0);
    // 15 and 20 make 35 silent-looking seconds, but only those since the reset count, so the lag
    // again needs the 21st.
    seconds(20);
    EXPECT_EQ(lags, 0);
    seconds(1);
    EXPECT_EQ(lags, 1);
}

TEST_F(SFSPingPongTest, AttachingTwiceKeepsOneTickAndOneObservation)
{
    watchdog()->addPingPongListener();
    seconds(5);
    watchdog()->addPingPongListener();
    EXPECT_EQ(SFSPingPong::m_iPingCount, 5) << "attaching does not reset the count";
    seconds(3);
    // 5 + 3 = 8; a second tick running beside the first would give 11.
    EXPECT_EQ(SFSPingPong::m_iPingCount, 8) << "one tick a second, not two";
    EXPECT_EQ(test.host().getRunningScreen()->getChildrenCount(), 1u);
}

TEST_F(SFSPingPongTest, SurvivesScreenSwitchesAndTheNextScreenReattaches)
{
    watchdog()->addPingPongListener();
    seconds(10);
    test.host().getRunningScreen()->removeAllChildren(true);  // what a scene switch does
    test.host().replaceScreen(platform::Screen::create());
    seconds(30);
    EXPECT_EQ(lags, 0) << "the tick stopped with the old screen";
    // The count is frozen at 10, not cleared: losing the screen is not the same as detaching.
    EXPECT_EQ(SFSPingPong::m_iPingCount, 10);
    NoticeBoard::instance().post("EVENT_PING_PONG");  // the observation stayed
    EXPECT_EQ(SFSPingPong::m_iPingCount, 0);

    watchdog()->addPingPongListener();
    EXPECT_EQ(watchdog()->getParent(), test.host().getRunningScreen());
    seconds(21);
    EXPECT_EQ(lags, 1);
}

TEST_F(SFSPingPongTest, DetachBeforeALagClearsTheCount)
{
    watchdog()->addPingPongListener();
    seconds(12);
    watchdog()->removePingPongListener();  // the connection is lost
    EXPECT_EQ(SFSPingPong::m_iPingCount, 0);
    // 12 + 40 is well past 21, so a tick that was still running would have posted a lag.
    seconds(40);
    EXPECT_EQ(lags, 0);
}
