/*
 * Plays touches against an AlertPopup on a test host and follows each box from opening to the
 * frame that frees it. A recording delegate shows which callback the OK button reached and with
 * what data, while a Tracked object sets a flag on destruction and so tells how long the box holds
 * its reference. A tap runs the handler at once, but the box goes only when test.frame() has run,
 * so the checks on closing and freeing come after a frame. Reading a box is allowed up to that
 * frame and not beyond it.
 */
#include "ui/AlertPopup.h"

#include <sstream>

#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/ImageWidget.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "tests/ui/PopupFixture.h"

using namespace platform;
using uitest::PopupTest;
using uitest::Tracked;

namespace {

// Each callback adds a word of its own, so comparing the whole vector catches a wrong callback, a
// missing one and a repeated one in a single check.
struct RecordingDelegate : AlertDelegate {
    std::vector<std::string> calls;
    // Written only by the two callbacks that receive data. It is a bare pointer that holds no
    // reference, so compare it and do not read through it once the box is gone.
    CountedObject* lastData = nullptr;
    void onInviteConfirm(CountedObject* data) override { calls.push_back("invite"); lastData = data; }
    void onLoginErrorConfirm() override { calls.push_back("loginError"); }
    void onJoinRoomErrorConfirm() override { calls.push_back("joinRoomError"); }
    void onCheckReconnectConfirm(CountedObject* data) override { calls.push_back("reconnect"); lastData = data; }
    void onBackConfirm() override { calls.push_back("back"); }
    void onSignUpConfirm() override { calls.push_back("signUp"); }
    void onDisconnectConfirm() override { calls.push_back("disconnect"); }
    void onUpdateConfirm() override { calls.push_back("update"); }
    void onCheckNetworkConfirm() override { calls.push_back("checkNetwork"); }
    void onQuestNewPlayerConfirm() override { calls.push_back("questNewPlayer"); }
};

class AlertPopupTest : public PopupTest {};

}  // namespace

// One row per kind. In the table kinds up to 9 have a close button and kinds from 10 up have none,
// kind 16 is the single one that stays open after OK, and the values -1 and 18 close without
// calling anything.
TEST_F(AlertPopupTest, KindDecidesCloseButtonOperationAndWhetherOkCloses)
{
    const struct {
        int kind;
        bool closeButton;
        const char* call;   // "" for none
        bool withData;
        bool closes;
    } cases[] = {
        {-1, true, "", false, true},          {0, true, "", false, true},
        {1, true, "invite", true, true},      {2, true, "back", false, true},
        {3, true, "reconnect", true, true},   {4, true, "questNewPlayer", false, true},
        {5, true, "", false, true},           {9, true, "", false, true},
        {10, false, "", false, true},         {11, false, "loginError", false, true},
        {12, false, "joinRoomError", false, true}, {13, false, "", false, true},
        {14, false, "signUp", false, true},   {15, false, "disconnect", false, true},
        {16, false, "update", false, false},  {17, false, "checkNetwork", false, true},
        {18, false, "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new listener and flag for each row, so a call or a freed object from one kind cannot
        // count for the next.
        RecordingDelegate listener;
        bool freed = false;
        // Starts with one reference, held by the test. The box must take its own before the
        // release() below, or the object would die there.
        auto* data = new Tracked(&freed);
        auto* box = open(new AlertPopup("Bàn đã đầy", c.kind, &listener, data));
        data->release();  // the box's reference is the only one left
        EXPECT_EQ(box->getCloseButton() != nullptr, c.closeButton);
        // The index counts from zero, so 1 asks for a second button; null means that OK is the
        // only one.
        EXPECT_EQ(test.findByType<PushButton>(1) != nullptr, c.closeButton) << "OK, and the close button when shown";
        ASSERT_TRUE(test.tap(box->getOkButton()));
        // Tests the first character: the empty string of a row without a callback starts with the
        // terminator and takes the else branch.
        if (*c.call) {
            ASSERT_EQ(listener.calls, std::vector<std::string>{c.call});
            // The data pointer is checked before the frame runs. For kinds such as 2, whose
            // callback takes no argument, lastData must still be null.
            EXPECT_EQ(listener.lastData, c.withData ? data : nullptr);
        } else {
            EXPECT_TRUE(listener.calls.empty());
        }
        test.frame();
        EXPECT_EQ(popupShown(), !c.closes);
        EXPECT_EQ(freed, c.closes) << "the box keeps its data exactly as long as it lives";
        // Only kind 16 gets here. For the other kinds the box has been freed by the frame above,
        // so box may not be used outside this branch.
        if (!c.closes) {
            ASSERT_TRUE(test.tap(box->getOkButton()));
            EXPECT_EQ(listener.calls.size(), 2u) << "kind 16 calls again on every press";
            sheet->removeAllChildren();  // a host clearing its sheet: the exit hook gives up its reference
            test.frame();
            EXPECT_TRUE(freed);
        }
    }
}

// Kinds 1 and 12 would call the listener and kind 0 would not; all three must close with a null
// listener. Kind 16 stays open here too, so that rule does not depend on anyone listening.
TEST_F(AlertPopupTest, WithoutListenerOkClosesExceptTheNewVersionBox)
{
    for (int kind : {0, 1, 12, 16}) {
        SCOPED_TRACE(kind);
        auto* box = open(new AlertPopup("x", kind, nullptr, nullptr));
        ASSERT_TRUE(test.tap(box->getOkButton()));
        test.frame();
        EXPECT_EQ(popupShown(), kind == 16);
        // Kind 16 still has its box on the sheet at this point, and it has to go before the next
        // round opens another.
        sheet->removeAllChildren();
        test.frame();
    }
}

// Uses kind 2 because it has both a close button and a callback for OK. An empty call list
// therefore shows that the close button takes a different path, not that the kind has nothing to
// call.
TEST_F(AlertPopupTest, CloseButtonClosesWithoutTellingTheListener)
{
    RecordingDelegate listener;
    auto* box = open(new AlertPopup("Thoát bàn?", 2, &listener, nullptr));
    ASSERT_TRUE(test.tap(box->getCloseButton()));
    test.frame();
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(listener.calls.empty());
}

// Three gestures that must do nothing: a cancelled press on OK, a press on OK dragged away, and a
// press on the close button dragged away. One check at the end covers them all, since any of them
// acting would leave a call or close the box.
TEST_F(AlertPopupTest, OnlyATouchThatEndsOnAButtonActs)
{
    RecordingDelegate listener;
    auto* box = open(new AlertPopup("Thoát bàn?", 2, &listener, nullptr));
    const Point2 ok = box->getOkButton()->getWorldCenter();
    const Point2 close = box->getCloseButton()->getWorldCenter();
    test.press(ok);
    test.cancel(ok);
    test.press(ok);
    // Keeps x and changes only y, so the finger leaves the button vertically before it lifts.
    test.move({ok.x, 5});
    test.release({ok.x, 5});
    test.press(close);
    test.move({5, 5});
    test.release({5, 5});
    test.frame();
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(popupShown());
}

TEST_F(AlertPopupTest, OverlayIsBuiltOnceCoversTheWindowAndSwallowsTouches)
{
    int belowTaps = 0;
    PushButton* below = PushButton::create("button_done.png");
    below->setPosition(40, 40);
    // The comparison adds 1 for an Ended phase and 0 for the others, so one full tap counts once.
    below->setTouchCallback([&](Widget*, TouchPhase phase) { belowTaps += phase == TouchPhase::Ended; });
    sheet->addChild(below, 0);

    auto* box = open(new AlertPopup("Mất kết nối"));
    // The box has already been opened by open(). A second call must find the overlay in place,
    // which the count of one ImageWidget checks.
    box->onOpen();
    EXPECT_EQ(test.findAllOfType<ImageWidget>().size(), 1u);
    ImageWidget* overlay = box->getOverlay();
    const Extent2 window = ScreenHost::instance().getWindowSize();
    EXPECT_EQ(overlay->getImageName(), "theblack_overlay.jpg");
    EXPECT_EQ(overlay->getOpacity(), 100);
    // Scale and position follow the window, not a fixed size: a height of 640 gives a vertical
    // scale of 160 and a centre at y 320.
    EXPECT_FLOAT_EQ(overlay->getScaleX(), window.width * 0.25f);
    EXPECT_FLOAT_EQ(overlay->getScaleY(), window.height * 0.25f);
    EXPECT_EQ(overlay->getPosition(), Point2(window.width / 2, window.height / 2));

    // Aims at the button under the popup. The counter staying at 0 is the proof that the touch
    // stopped above it.
    test.tap(below);
    EXPECT_EQ(belowTaps, 0);
}

TEST_F(AlertPopupTest, ContentPopsInToFullSizeAndOpacity)
{
    auto* box = open(new AlertPopup("x"));
    EXPECT_FLOAT_EQ(box->getContent()->getScale(), 0.2f);
    // 51 is 0.2 of 255, so opacity starts at the same fraction as the scale.
    EXPECT_EQ(box->getContent()->getOpacity(), 51);
    test.advance(0.1);
    EXPECT_LT(box->getContent()->getScale(), 1.0f);
    // Brings the total to 0.35 seconds. Together with the check at 0.1 this pins the end of the
    // animation between those two times, so a longer duration needs a new value here.
    test.advance(0.25);
    EXPECT_FLOAT_EQ(box->getContent()->getScale(), 1.0f);
    EXPECT_EQ(box->getContent()->getOpacity(), 255);
}

TEST_F(AlertPopupTest, LongMessageWrapsAtSpacesInsideTheBackground)
{
    std::string message;
    for (int i = 0; i < 40; ++i)
        message += "Phòng chơi ";
    auto* box = open(new AlertPopup(message));
    TextLabel* text = box->getTextLabel();
    // Guards the loop below: with a single line, the checks on where lines break would say little.
    EXPECT_GT(text->getLineCount(), 1u);
    for (const auto& line : text->getLayout().lines()) {
        EXPECT_LE(line.width, text->getDimensions().width);
        // Splits every laid-out line at white space again. A break inside a word would leave a
        // piece such as "Phò", which equals neither of the two words.
        std::istringstream words(line.text);
        for (std::string w; words >> w;)
            EXPECT_TRUE(w == "Phòng" || w == "chơi") << "a word was split: " << line.text;
    }
}

TEST_F(AlertPopupTest, FreedAtTheEndOfTheFrameNotInsideItsHandler)
{
    bool freed = false;
    struct ClosingListener : AlertDelegate {
        bool* freed;
        // Starts as true so that a callback that never runs fails the check too, not only one that
        // runs after the data was freed.
        bool freedDuringCall = true;
        void onBackConfirm() override { freedDuringCall = *freed; }
    } listener;
    listener.freed = &freed;
    auto* data = new Tracked(&freed);
    auto* box = open(new AlertPopup("Thoát?", 2, &listener, data));
    // From here on the flag follows the life of the box, which holds the last reference.
    data->release();
    ASSERT_TRUE(test.tap(box->getOkButton()));
    EXPECT_FALSE(listener.freedDuringCall);
    EXPECT_FALSE(freed) << "closed, but alive until the frame ends";
    EXPECT_EQ(box->getData(), data) << "the handler may still read the box";
    test.frame();
    EXPECT_TRUE(freed);
}

TEST_F(AlertPopupTest, HandlerThatTearsTheScreenDownLeaksAndDoubleFreesNothing)
{
    struct SwitchingListener : AlertDelegate {
        platform::testing::TestHost* test;
        // Replaces the running screen from inside the OK handler, so the box is taken off its
        // sheet while its own touch code is still on the call stack.
        void onJoinRoomErrorConfirm() override { test->runScreen(Sheet::create()); }
    } listener;
    listener.test = &test;
    test.tap(open(new AlertPopup("warm-up", 12, nullptr, nullptr))->getOkButton());  // the store keeps its textures
    test.frame();
    // Taken after the warm-up, since cached textures count as live objects and would otherwise
    // look like a leak of the second box.
    const int64_t before = CountedObject::liveObjects();
    auto* box = open(new AlertPopup("Phòng không tồn tại", 12, &listener, nullptr));
    ASSERT_TRUE(test.tap(box->getOkButton()));
    test.frame();
    // The handler has replaced the fixture's screen, so neither sheet nor box may be used after
    // this frame.
    EXPECT_LE(CountedObject::liveObjects(), before) << "the old screen, its sheet and the box are gone; a new screen and sheet came";
}
