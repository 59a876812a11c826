/*
 * Checks when screens enter, leave and are freed, how the visible size follows the frame, and when
 * queued tasks run. The lifecycle tests put a counting sheet into each screen and compare the
 * counts before and after a frame, because a screen leaves at once but its memory goes only when
 * the frame ends. The queue tests use that same frame as the one point where posted work runs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/base/ReleasePool.h"
#include "platform/host/Screen.h"
#include "platform/host/ScreenHost.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Sheet.h"

using namespace platform;

namespace {

// Counts its live instances and its lifecycle calls.
class Watched : public Sheet {
public:
    static inline int alive = 0;
    static inline int enters = 0;
    static inline int exits = 0;
    Watched() { ++alive; }
    ~Watched() override { --alive; }
    // The base call comes first on the way in and last on the way out, so the base class's own
    // work encloses the counting.
    void onEnter() override { Sheet::onEnter(); ++enters; }
    void onExit() override { ++exits; Sheet::onExit(); }

    static Screen* screen()
    {
        Screen* s = Screen::create();
        auto* w = new Watched();
        s->addChild(w);
        // Drops the reference that new gave. The screen's child list then holds the only one, so
        // alive falls when the screen lets its children go.
        w->release();
        return s;
    }
};

class ScreenHostTest : public ::testing::Test {
protected:
    // The counters are static and outlive each fixture, so what one test leaves would leak into
    // the next.
    void SetUp() override { Watched::alive = Watched::enters = Watched::exits = 0; }
    platform::testing::TestHost test;
};

}  // namespace

TEST_F(ScreenHostTest, ReplacedScreenLivesUntilTheEndOfTheFrame)
{
    ScreenHost& host = test.host();
    host.runWithScreen(Watched::screen());
    test.frame();
    EXPECT_EQ(Watched::alive, 1);
    EXPECT_EQ(Watched::enters, 1);

    host.replaceScreen(Watched::screen());
    EXPECT_EQ(Watched::exits, 1) << "the old screen has left at once";
    EXPECT_EQ(Watched::enters, 2);
    EXPECT_EQ(Watched::alive, 2) << "but it is freed only with the frame";
    test.frame();
    EXPECT_EQ(Watched::alive, 1);
}

// A game-server event runs inside a release scope of its own; a screen it replaces
// still has its update on the stack, so the scope's end must not free it.
TEST_F(ScreenHostTest, AScreenReplacedInsideAReleaseScopeLivesUntilTheEndOfTheFrame)
{
    ScreenHost& host = test.host();
    host.runWithScreen(Watched::screen());
    test.frame();
    {
        // Whatever is autoreleased inside is let go at the closing brace. The replaced screen
        // therefore needs a hold that belongs to the frame and not to this scope.
        ReleasePool::Scope event;
        host.replaceScreen(Watched::screen());
    }
    EXPECT_EQ(Watched::alive, 2) << "the old screen outlives the scope";
    test.frame();
    EXPECT_EQ(Watched::alive, 1);

    // The way the scene manager switches: the old sheet leaves its screen first.
    {
        ReleasePool::Scope event;
        // The sheet no longer hangs on the old screen, so keeping that screen alive would not keep
        // the sheet; a removed child needs the same hold until the frame ends.
        host.getRunningScreen()->removeAllChildren(true);
        host.replaceScreen(Watched::screen());
    }
    EXPECT_EQ(Watched::alive, 2) << "the removed sheet outlives the scope";
    test.frame();
    EXPECT_EQ(Watched::alive, 1);
}

TEST_F(ScreenHostTest, PushPopAndEnd)
{
    ScreenHost& host = test.host();
    host.runWithScreen(Watched::screen());
    // Stays valid as a plain pointer while covered, because the host keeps a pushed-over screen on
    // its stack: stopped, but not freed.
    Screen* first = host.getRunningScreen();
    host.pushScreen(Watched::screen());
    EXPECT_NE(host.getRunningScreen(), first);
    EXPECT_FALSE(first->isRunning());
    host.popScreen();
    EXPECT_EQ(host.getRunningScreen(), first);
    EXPECT_TRUE(first->isRunning());
    host.end();
    EXPECT_TRUE(host.isEnded());
    // Ending clears the running screen at once, while the sheets are freed by the frame that
    // follows.
    EXPECT_EQ(host.getRunningScreen(), nullptr);
    test.frame();
    EXPECT_EQ(Watched::alive, 0);
}

TEST_F(ScreenHostTest, FixedHeightDesignSizeFollowsTheFrame)
{
    // The design height is fixed at 640, so the scale is frame height / 640 and the visible width
    // is frame width / scale. For 1280 x 720: 720 / 640 = 1.125 and 1280 / 1.125 = 1137.78. The
    // window width is that value rounded up to a whole number, 1138.
    const struct {
        float w, h;
        float scale;
        float visibleWidth;
        float windowWidth;
    } cases[] = {
        {960, 640, 1.0f, 960.0f, 960.0f},
        {1280, 720, 1.125f, 1137.78f, 1138.0f},
        {1920, 1080, 1.6875f, 1137.78f, 1138.0f},
        {800, 600, 0.9375f, 853.33f, 854.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        platform::testing::TestHost sized({c.w, c.h});
        DisplayView* view = sized.host().view();
        EXPECT_FLOAT_EQ(view->contentScaleFactor(), c.scale);
        EXPECT_NEAR(sized.host().getVisibleSize().width, c.visibleWidth, 0.01f);
        EXPECT_FLOAT_EQ(sized.host().getVisibleSize().height, 640.0f);
        EXPECT_FLOAT_EQ(sized.host().getWindowSize().width, c.windowWidth);
    }
}

TEST_F(ScreenHostTest, MainThreadQueueRunsOtherThreadsWorkOnlyInsideTick)
{
    ScreenHost& host = test.host();
    std::atomic<int> posted{0};
    std::vector<int> ran;  // touched by the main thread only
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            // The index is captured by value since the loop variable changes before the task runs;
            // the vector is captured by reference but touched only when the main thread runs the
            // frame.
            host.mainQueue().post([&ran, i] { ran.push_back(i); });
            ++posted;
        }
    });
    worker.join();
    EXPECT_EQ(posted.load(), 100);
    EXPECT_TRUE(ran.empty()) << "nothing runs outside a frame";
    test.frame();
    // One frame empties the whole queue, in the order of posting.
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(ran[static_cast<size_t>(i)], i);
}

TEST_F(ScreenHostTest, TaskPostedByATaskWaitsForTheNextFrame)
{
    ScreenHost& host = test.host();
    int second = 0;
    // A frame runs only the tasks that were waiting when it began to drain the queue, so a task
    // that keeps posting itself cannot hold up the frame.
    host.mainQueue().post([&] { host.mainQueue().post([&] { ++second; }); });
    test.frame();
    EXPECT_EQ(second, 0);
    test.frame();
    EXPECT_EQ(second, 1);
}
