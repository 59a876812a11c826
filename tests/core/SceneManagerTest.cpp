/*
 * Follows the scene manager as it replaces one screen by another, and the app delegate as it
 * launches the first one. Tests swap in small screens through overrideFactory and record what
 * happens in g_events, which makes the order of leaving, building and handling visible. Scene id,
 * factories and events are static, so the fixture clears the events and the id before each test
 * and removes the overrides after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "platform/base/DebugLog.h"
#include "platform/host/Screen.h"
#include "platform/host/ScreenHost.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Sheet.h"

using namespace platform;

namespace {

std::vector<std::string> g_events;

SceneManager& manager() { return *Singleton<SceneManager>::getInstance(); }

// A screen's sheet that says when it leaves and what id it saw when built.
class Tracing : public Sheet {
public:
    // Records the current id at build time, which shows whether switchScene stored the new id
    // before it called the factory.
    explicit Tracing(std::string name) : m_name(std::move(name))
    {
        g_events.push_back("build " + m_name + " sees " + std::to_string(manager().m_iCurrentScene));
    }
    void onExit() override
    {
        g_events.push_back("exit " + m_name);
        Sheet::onExit();
    }
    static Screen* screen(const std::string& name)
    {
        Screen* s = Screen::create();
        auto* sheet = new Tracing(name);
        s->addChild(sheet);
        // Gives up the reference that came with new, leaving the sheet to the screen that holds it
        // as a child.
        sheet->release();
        return s;
    }

private:
    std::string m_name;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_events.clear();
        manager().m_iCurrentScene = 0;
    }
    void TearDown() override
    {
        // These are the ids overridden in this file. A test that overrides another one must add it
        // here, or its factory stays in place for later tests.
        for (int id : {1, 3, 6, 12})
            SceneManager::overrideFactory(id, nullptr);
    }
    platform::testing::TestHost test;
};

}  // namespace

TEST_F(SceneManagerTest, SwitchEmptiesTheOldScreenBeforeTheNewOneIsBuilt)
{
    SceneManager::overrideFactory(12, [] { return Tracing::screen("table"); });
    SceneManager::overrideFactory(6, [] { return Tracing::screen("lobby"); });
    manager().switchScene(12);
    test.frame();
    // Discards the events of building the table, so that only the second switch is compared.
    g_events.clear();

    LogCapture log;
    manager().switchScene(6);
    // The order matters: the old sheet leaves first, and the new one already sees id 6 while it is
    // being built.
    EXPECT_EQ(g_events, (std::vector<std::string>{"exit table", "build lobby sees 6"}));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"SceneManager::switchScene from 12", "SceneManager::switchScene to 6"}));
    EXPECT_EQ(manager().m_iCurrentScene, 6);
}

TEST_F(SceneManagerTest, EveryKnownIdBuildsAScreenAndOthersNone)
{
    // The range runs past both ends and through the gaps, so the ids between the known groups,
    // such as 7 to 10 and 16 to 20, are checked as well.
    for (int id = -1; id <= 25; ++id) {
        SCOPED_TRACE(id);
        const bool known = (id >= 1 && id <= 6) || (id >= 11 && id <= 15) || id == 21 || id == 22;
        // Builds the screen without showing it, so the running screen plays no part in this test.
        Screen* screen = SceneManager::createScreen(id);
        EXPECT_EQ(screen != nullptr, known);
        if (screen) {
            EXPECT_EQ(screen->getChildrenCount(), 1u) << "a screen holds one sheet";
        }
    }
}

TEST_F(SceneManagerTest, UnknownIdIsStoredAndLeavesAnEmptyScreen)
{
    manager().run(1);
    Screen* running = test.host().getRunningScreen();
    ASSERT_NE(running, nullptr);
    for (int id : {0, 7, 16, 99}) {
        SCOPED_TRACE(id);
        // Shows a real screen first in each round; without it the empty screen could simply be
        // left over from the round before.
        manager().switchScene(3);
        manager().switchScene(id);
        EXPECT_EQ(manager().m_iCurrentScene, id);
        ASSERT_NE(test.host().getRunningScreen(), nullptr);
        EXPECT_EQ(test.host().getRunningScreen()->getChildrenCount(), 0u) << "nothing new is shown";
        test.frame();
    }
}

TEST_F(SceneManagerTest, RunShowsOnlyTheHallScreens)
{
    {
        LogCapture log;
        manager().run(11);
        // An id that run() does not show is still logged and stored; only the screen is missing.
        EXPECT_EQ(manager().m_iCurrentScene, 11);
        EXPECT_EQ(test.host().getRunningScreen(), nullptr);
        EXPECT_TRUE(log.hasLine("Run 11"));
    }
    // A second capture, opened after the first has gone out of scope, so "Run 11" is not among its
    // lines.
    LogCapture log;
    manager().run(1);
    ASSERT_GE(log.lines().size(), 2u);  // the sign-in screen's own lines follow
    EXPECT_EQ(std::vector<std::string>(log.lines().begin(), log.lines().begin() + 2),
              (std::vector<std::string>{"Run 1", "Run LOGIN"}));
    ASSERT_NE(test.host().getRunningScreen(), nullptr);
}

// A sheet whose own handler switches the scene and then goes on using itself.
class Switcher : public Sheet {
public:
    Switcher()
    {
        NoticeBoard::instance().addObserver(this, "GO", [this](CountedObject*) { onGo(); });
        // If this second registration replaced the first, onGo() would not run and "handler
        // returned" would be missing from the events.
        NoticeBoard::instance().addObserver(this, "GO", [](CountedObject*) {});  // duplicate, ignored
    }
    void onExit() override
    {
        // The observer lambda holds a plain this pointer, so it must be gone before the sheet is
        // destroyed.
        NoticeBoard::instance().removeAllObservers(this);
        Sheet::onExit();
    }
    void onGo()
    {
        // The switch takes this sheet off its screen while its own handler is still running. The
        // lines after it use members, which works only if the sheet is kept alive until the
        // handler has returned.
        manager().switchScene(3);
        m_handled = true;             // this sheet must still be alive here
        m_seenChildren = getChildrenCount();
        g_events.push_back("handler returned");
    }
    bool m_handled = false;
    size_t m_seenChildren = 0;
};

TEST_F(SceneManagerTest, HandlerThatSwitchesFromInsideTheOldScreenReturnsSafely)
{
    // Taken before a screen exists, as the baseline for the count at the end.
    const int64_t before = CountedObject::liveObjects();
    SceneManager::overrideFactory(1, [] {
        Screen* s = Screen::create();
        auto* sheet = new Switcher();
        s->addChild(sheet);
        sheet->release();
        return s;
    });
    // The chooser keeps textures and downloads of its own past its screen: count only the switch.
    SceneManager::overrideFactory(3, [] {
        Screen* s = Screen::create();
        s->addChild(Sheet::create());
        return s;
    });
    int laterObserverRuns = 0;
    int other = 0;
    manager().run(1);
    // Registered after the sheet, whose constructor ran inside run(1), so this observer is still
    // waiting for its turn when the switch happens.
    NoticeBoard::instance().addObserver(&other, "GO", [&](CountedObject*) { ++laterObserverRuns; });
    test.frame();

    NoticeBoard::instance().post("GO");
    EXPECT_EQ(g_events, std::vector<std::string>{"handler returned"});
    EXPECT_EQ(laterObserverRuns, 1) << "other observers of the post still run";
    EXPECT_EQ(manager().m_iCurrentScene, 3);
    test.frame();  // the old screen and its sheet go with this frame
    // Sent after the old sheet has left: a second "handler returned" would mean that it was still
    // listening.
    NoticeBoard::instance().post("GO");
    EXPECT_EQ(g_events.size(), 1u) << "the old sheet observes nothing any more";
    // Ends the last screen and runs a frame to release what is pending; any object still counted
    // after that was leaked by the switch.
    test.host().end();
    test.frame();
    EXPECT_EQ(CountedObject::liveObjects(), before);
}

TEST_F(SceneManagerTest, LaunchFixesTheDesignSizeAndRunsTheSignInScreen)
{
    // The design height is fixed at 640 and the width follows the display. For 2340 x 1080 the
    // scale is 1080 / 640 = 1.6875 and the visible width is 2340 / 1.6875 = 1386.7.
    const struct {
        float w, h;
        float scale;
        float visibleWidth;
    } cases[] = {
        {1280, 720, 1.125f, 1137.8f},
        {960, 640, 1.0f, 960.0f},
        {2340, 1080, 1.6875f, 1386.7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        platform::testing::TestHost sized;
        // The view is set before the launch, so the delegate works with this size and does not
        // make a view of its own.
        sized.host().setView(DisplayView::create("Orvanta", {c.w, c.h}, true));
        AppDelegate app;
        LogCapture log;
        EXPECT_TRUE(app.applicationDidFinishLaunching());
        const DisplayView* view = sized.host().view();
        EXPECT_FLOAT_EQ(view->contentScaleFactor(), c.scale);
        EXPECT_NEAR(sized.host().getVisibleSize().width, c.visibleWidth, 0.05f);
        EXPECT_FLOAT_EQ(sized.host().getVisibleSize().height, 640.0f);
        EXPECT_DOUBLE_EQ(sized.host().frameInterval(), 1.0 / 60.0);
        EXPECT_EQ(manager().m_iCurrentScene, 1);
        EXPECT_TRUE(log.hasLine("Run LOGIN"));
        ASSERT_NE(sized.host().getRunningScreen(), nullptr);

        // Entering the background stops the animation and coming back starts it again, both on the
        // host used for the launch.
        app.applicationDidEnterBackground();
        EXPECT_FALSE(sized.host().isAnimating());
        app.applicationWillEnterForeground();
        EXPECT_TRUE(sized.host().isAnimating());
    }
}

TEST_F(SceneManagerTest, LaunchWithoutAViewMakesOneTitledOrvanta)
{
    // Removes the view so that the launch has to make one.
    test.host().setView(nullptr);
    AppDelegate app;
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(test.host().hasView());
    EXPECT_EQ(test.host().view()->title(), "Orvanta");
    const ContextAttributes attrs = app.contextAttributes();
    // Eight bits for each colour channel and for alpha, 24 for depth and 8 for stencil, compared
    // as one list so that a failure prints all six.
    EXPECT_EQ((std::vector<int>{attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth, attrs.stencil}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
}
