/*
 * Checks the chat toast, which shows a message in a stretched bubble or, for an emoticon name with
 * its files present, a looping skeleton. The fixture places each toast on a sheet that becomes its
 * owner, and the tests then move time forward to watch it pop in, tell its listener and leave by
 * itself after about three seconds. Because a toast removes itself, a pointer from show() holds
 * good only until then, and later checks ask the sheet instead.
 */
#include "ui/ChatToast.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/media/SkeletonAnimation.h"
#include "platform/media/SkeletonPlayer.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/TestHost.h"
#include "platform/view/NineSlice.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextWidget.h"

using namespace platform;

namespace {

// Records how often it was told and whether the toast still had a parent at that moment, which
// fixes the order of telling and leaving.
struct Removals : ToastDelegate {
    ChatToast* toast = nullptr;
    int calls = 0;
    bool stillAttached = false;
    void onRemoveToast() override
    {
        ++calls;
        // A test that only counts calls can leave toast null; the flag then stays false.
        stillAttached = toast && toast->getParent() != nullptr;
    }
};

class ChatToastTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet = Sheet::create();
        test.runScreen(sheet);
    }
    // The player is a shared instance that outlives each test, so it is emptied here to keep one
    // test's skeletons out of the next.
    void TearDown() override { SkeletonPlayer::instance().clear(); }

    // Hands the toast over to the sheet and returns a borrowed pointer. The release() must come
    // after addChild(), otherwise the only reference would be dropped before the sheet had one.
    // Tag 55 lets a test look for the toast once the pointer may be stale.
    ChatToast* show(const std::string& message, int side, ToastDelegate* listener = nullptr)
    {
        auto* toast = new ChatToast(message, side, listener);
        toast->setPosition(300, 300);
        sheet->addChild(toast, 5, 55);
        toast->release();
        return toast;
    }
    // Gives null when the toast shows a skeleton, so a non-null result also says that the message
    // is drawn as text.
    NineSlice* bubble(ChatToast* t) const { return dynamic_cast<NineSlice*>(t->getBubble()); }
    // Finds the label among the toast's direct children. Null is a valid answer: an emoticon has
    // no label.
    TextWidget* text(ChatToast* t) const
    {
        for (ViewElement* child : t->getChildren())
            if (auto* w = dynamic_cast<TextWidget*>(child))
                return w;
        return nullptr;
    }

    platform::testing::TestHost test;
    Sheet* sheet = nullptr;
};

}  // namespace

// Needs no screen, hence no fixture. The rows probe the edges: the lowest and highest index, the
// first one past the end, a missing digit, a space on either side and other letter case, with -1
// for every miss.
TEST(ChatToastNames, OnlyAByteExactNameIsAnEmoticon)
{
    const struct {
        const char* text;
        int index;
    } cases[] = {{"emo_0", 0}, {"emo_3", 3}, {"emo_7", 7}, {"emo_3 ", -1}, {" emo_3", -1},
                 {"EMO_3", -1}, {"emo_8", -1}, {"emo_", -1}, {"", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChatToast::getEmotion(c.text), c.index);
    }
}

TEST_F(ChatToastTest, BubbleSizeAndSideAnchors)
{
    // Side 1 grows to the right from the toast's position, side 3 to the left, and sides 0 and 2
    // spread evenly. The text sits in the middle of the bubble, so its x is plus half, minus half
    // or zero times the width.
    const struct {
        int side;
        Point2 anchor;
        float textX;   // relative to the bubble's position, in units of the bubble's width
    } cases[] = {{1, {0, 0.5f}, 0.5f}, {3, {1, 0.5f}, -0.5f}, {0, {0.5f, 0.5f}, 0}, {2, {0.5f, 0.5f}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        ChatToast* toast = show("Nhanh lên!", c.side);
        NineSlice* b = bubble(toast);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getAnchorPoint(), c.anchor);
        EXPECT_EQ(b->getImageName(), "TALA_Resource/toast.png");
        EXPECT_EQ(b->getOpacity(), 200);
        EXPECT_EQ(b->getCapInsets(), Rect2(10, 10, 44, 44));
        const Extent2 t = text(toast)->getContentSize();
        // The width is the text plus 40. A text 100 wide gives a bubble of 140, and on side 3 the
        // text then stands at x -70.
        EXPECT_EQ(b->getPreferredSize(), Extent2(t.width + 40, 60)) << "one line keeps the height of 60";
        EXPECT_FLOAT_EQ(text(toast)->getPosition().x, c.textX * b->getPreferredSize().width);
        sheet->removeAllChildren();
    }
    // With no text the padding alone remains, so even an empty message gets a bubble of 40 by 60.
    EXPECT_EQ(bubble(show("", 1))->getPreferredSize(), Extent2(40, 60));
}

TEST_F(ChatToastTest, AHostileMessageBuildsABoundedBubble)
{
    // Text wraps at 0.4 of a screen 960 wide, so lines reach 384 at most and the bubble 424.
    const float wrap = 960 * 0.4f;
    for (const std::string& message : {std::string(5000, 'x'), std::string(2500, 'a') + std::string(2500, ' '),
                                       [] { std::string s; while (s.size() < 5000) s += "Tưởng chú thế nào "; return s; }()}) {
        SCOPED_TRACE(message.substr(0, 20));
        ChatToast* toast = show(message, 0);
        TextWidget* t = text(toast);
        EXPECT_LE(t->getLayout().lines().size(), ChatToast::kMaxLines);
        EXPECT_LE(t->getContentSize().width, wrap);
        const Extent2 size = bubble(toast)->getPreferredSize();
        EXPECT_LE(size.width, wrap + 40);
        // The height follows the text only when it passes the minimum: a text 30 high stays at 60,
        // one 100 high gives 120.
        EXPECT_EQ(size.height, std::max(60.0f, t->getContentSize().height + 20));
        sheet->removeAllChildren();
    }
    ChatToast* cut = show(std::string(5000, 'x'), 0);
    const std::string& shown = text(cut)->getString();
    // Text cut at the line limit must end in dots, so the reader can see that something is
    // missing.
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
}

TEST_F(ChatToastTest, PopsInThenTellsTheListenerOnceBeforeLeaving)
{
    Removals removals;
    ChatToast* toast = show("chào", 1, &removals);
    // Set after show(), as the pointer does not exist before. The listener is not called until the
    // toast leaves, so this is early enough.
    removals.toast = toast;
    EXPECT_FLOAT_EQ(toast->getScale(), 0.4f);
    test.advance(0.25);
    EXPECT_FLOAT_EQ(toast->getScale(), 1.0f);
    // 2.95 seconds in total, just short of the end; the next step reaches 3.05. The two checks
    // hold the toast's life between those times.
    test.advance(2.7);
    EXPECT_EQ(removals.calls, 0);
    EXPECT_NE(sheet->getChildByTag(55), nullptr);
    test.advance(0.1);
    EXPECT_EQ(removals.calls, 1);
    EXPECT_TRUE(removals.stillAttached) << "told before it leaves its parent";
    EXPECT_EQ(sheet->getChildByTag(55), nullptr);
    // Runs well past the end to show that no second call follows.
    test.advance(5);
    EXPECT_EQ(removals.calls, 1);

    show("không ai nghe", 3);  // without a listener it just goes
    test.advance(3.1);
    EXPECT_EQ(sheet->getChildrenCount(), 0u);
}

// The sheet drops the toast after one second. The five seconds that follow pass the moment when it
// would have left by itself, and a timer that survived the removal would show up as a call.
TEST_F(ChatToastTest, RemovedEarlyTellsNobody)
{
    Removals removals;
    show("chào", 1, &removals);
    test.advance(1);
    sheet->removeAllChildren();
    test.advance(5);
    EXPECT_EQ(removals.calls, 0);
}

// The name is a valid emoticon, but its files are absent. The toast then falls back to an ordinary
// bubble and leaves after the same time as one.
TEST_F(ChatToastTest, EmoticonWithoutItsSkeletonShowsTheNameAsText)
{
    ChatToast* toast = show("emo_3", 1);
    EXPECT_FALSE(toast->isEmoticon());
    ASSERT_NE(bubble(toast), nullptr);
    EXPECT_EQ(text(toast)->getString(), "emo_3");
    EXPECT_EQ(test.findByType<SkeletonAnimation>(), nullptr);
    test.advance(3.1);
    EXPECT_EQ(sheet->getChildrenCount(), 0u);
}

TEST_F(ChatToastTest, EmoticonWithItsSkeletonPlaysItLooping)
{
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("orvanta-emo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "emoticon");
    // Each stream is a temporary that closes at the end of its statement, so both files are on
    // disk before the toast looks for them.
    std::ofstream(root / "emoticon" / "emo_5.json") << "{}";
    std::ofstream(root / "emoticon" / "emo_5.atlas") << "";
    // Must come before show(), which builds the toast and with it decides between skeleton and
    // text.
    TextureStore::instance().setAssetRoot(root.string());
    ChatToast* toast = show("emo_5", 0);
    EXPECT_TRUE(toast->isEmoticon());
    auto* skeleton = dynamic_cast<SkeletonAnimation*>(toast->getBubble());
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->currentAnimation(0), "emo_5");
    EXPECT_TRUE(skeleton->isLooping(0));
    EXPECT_FLOAT_EQ(skeleton->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(skeleton->getMix("emo_5", "emo_5"), 1.0f);
    EXPECT_EQ(text(toast), nullptr);
    std::filesystem::remove_all(root);
}
