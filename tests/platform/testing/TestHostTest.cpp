/*
 * Tests the harness that other tests rely on: its clock, its ways to find and operate elements,
 * its text dump, and its rule on missing images. Frames advance a virtual clock, while waiting for
 * another thread pumps the main queue and leaves that clock still. The missing-image rule reaches
 * the shared texture store through a hook tied to a host, so the last test opens and closes hosts
 * in separate blocks.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/base/ReleasePool.h"
#include "platform/host/Screen.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"

using namespace platform;
using platform::testing::TestHost;

TEST(TestHost, AdvanceRunsWholeFramesAndPumpUntilLeavesVirtualTimeAlone)
{
    TestHost host;
    host.runScreen();
    // One virtual second makes 60 frames. The time is compared with a tolerance because it is a
    // floating-point value.
    host.advance(1.0);
    EXPECT_EQ(host.host().frameCount(), 60u);
    EXPECT_NEAR(host.host().elapsedTime(), 1.0, 1e-9);

    std::atomic<bool> replied{false};
    // The worker only posts; the task runs when the main queue is pumped, so without pumpUntil()
    // the flag would stay false.
    std::thread worker([&] { host.host().mainQueue().post([&] { replied = true; }); });
    EXPECT_TRUE(host.pumpUntil([&] { return replied.load(); }, 5.0));
    // Joined before the scope ends, since the thread works on locals by reference.
    worker.join();
    EXPECT_NEAR(host.host().elapsedTime(), 1.0, 1e-9);

    EXPECT_FALSE(host.pumpUntil([] { return false; }, 0.05));  // a failure, not a hang
}

TEST(TestHost, FindsTapsTypesAndDumps)
{
    TestHost host{{960, 640}, TestHost::Images::Any};
    Sheet* sheet = Sheet::create();
    host.runScreen(sheet);
    PushButton* ok = PushButton::create("ok.png");
    ok->setPosition(100, 100);
    ok->setTitleText("OK");
    int taps = 0;
    // The comparison adds 1 for the Ended phase and 0 for others, so one full tap counts once.
    ok->setTouchCallback([&](Widget*, TouchPhase p) { taps += p == TouchPhase::Ended; });
    sheet->addChild(ok, 1, 42);
    TextLabel* title = TextLabel::create("Cài đặt", "", 24);
    title->setName("title");
    sheet->addChild(title);
    TextInput* field = TextInput::create("Mật khẩu");
    field->setContentSize({200, 40});
    field->setPosition(400, 400);
    sheet->addChild(field);
    TextLabel* hidden = TextLabel::create("secret row", "", 20);
    hidden->setVisible(false);
    sheet->addChild(hidden);

    EXPECT_EQ(host.findByTag(42), ok);
    EXPECT_EQ(host.findByName("title"), title);
    // The button itself is returned, not the label inside it that draws the title.
    EXPECT_EQ(host.findByText("OK"), ok);
    EXPECT_EQ(host.findByType<TextInput>(), field);
    // The three are the title, the button's own label and the invisible one: a search by type does
    // not skip hidden elements.
    EXPECT_EQ(host.findAllOfType<TextLabel>().size(), 3u);  // the button's title too

    EXPECT_TRUE(host.tap(ok));
    EXPECT_EQ(taps, 1);
    // An invisible element can be found but not tapped.
    EXPECT_FALSE(host.tap(hidden));

    // Typing and erasing go to the attached field, so this must come first; "abc" less one
    // character leaves "ab".
    ASSERT_TRUE(host.attach(field));
    host.type("abc");
    host.erase();
    host.detach();
    EXPECT_EQ(field->getString(), "ab");

    const std::string dump = host.dumpTree();
    EXPECT_NE(dump.find("PushButton tag 42 ok.png \"OK\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("TextLabel name \"title\" \"Cài đặt\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("TextInput \"ab\""), std::string::npos) << dump;
    // The dump leaves out invisible elements, so it shows what is on the screen.
    EXPECT_EQ(dump.find("secret row"), std::string::npos) << dump;
}

// An image the art set lacks fails the test that asks for it, unless the host allows any.
TEST(TestHost, AnImageTheArtSetLacksFailsTheTest)
{
    {
        TestHost host;
        EXPECT_FALSE(TextureStore::instance().get("back.png")->isPlaceholder()) << "the art set's own image";
        // The macro passes when its statement causes one non-fatal failure whose message contains
        // the name.
        EXPECT_NONFATAL_FAILURE(TextureStore::instance().get("no-such-art.png"), "no-such-art.png");
    }
    {
        TestHost host{{960, 640}, TestHost::Images::Any};
        EXPECT_TRUE(TextureStore::instance().get("no-such-art.png")->isPlaceholder());
    }
    {
        TestHost host;
        // Lifts the rule on a host that already exists, with the same effect as asking for it at
        // construction.
        host.allowMissingImages();
        EXPECT_TRUE(TextureStore::instance().get("no-such-art.png")->isPlaceholder());
    }
    EXPECT_TRUE(TextureStore::instance().get("no-such-art.png")->isPlaceholder()) << "no host, no hook";
    // The store is shared by the whole process, so the placeholder must not stay for later tests.
    TextureStore::instance().clear();
    ReleasePool::instance().drain();  // no host frame drops the placeholder made outside it
}
