// Synthetic SDL events through a real (dummy-driver) window into the router.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "platform/input/TouchListener.h"
#include "platform/render/SdlCanvas.h"
#include "platform/render/TreeRenderer.h"
#include "platform/render/WindowInput.h"
#include "platform/render/WindowTarget.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextInput.h"

using namespace platform;

namespace {

// The type decides which member of the SDL_Event union is filled: motion for a move, button for a
// press or release. Unset fields count as zero here, so `which` does not name SDL's touch mouse
// and the event reads as a real one. The held-button mask of a move stays zero too, so a drag can
// only be known from the press handled before it.
SDL_Event mouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y running down, so
// unlike mouse() no pixel size enters here.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

// The event holds its text in a fixed array. SDL_strlcpy cuts what does not fit and still
// terminates it, so longer text has to be spread over several events.
SDL_Event text(const char* utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

// A copy of what one touch callback received, so a test can check the whole sequence after the
// events have been handled.
struct Seen {
    TouchPhase phase;
    int id;
    Point2 at;
};

// A 480 x 320 frame (half a pixel per design unit) in a window of the same size.
class WindowFixture : public ::testing::Test {
protected:
    // The renderer comes first because the window that WindowInput maps through belongs to its
    // canvas. The listener is in place before the first frame, so `seen` starts empty and its
    // indexes follow the order of the callbacks.
    void SetUp() override
    {
        renderer = TreeRenderer::window(*host.host().view());
        ASSERT_TRUE(renderer) << SDL_GetError();
        // Both casts are unchecked: they hold only while TreeRenderer::window() builds an
        // SdlCanvas over a WindowTarget. The pointer is borrowed and lasts no longer than the
        // renderer.
        window = &static_cast<WindowTarget&>(static_cast<SdlCanvas&>(renderer->canvas()).target());
        host.host().setRenderer(renderer);
        input = std::make_unique<WindowInput>(host.input(), *host.host().view(), *window);
        root = Sheet::create();
        host.runScreen(root);
        TouchListener* listener = TouchListener::create(false);
        listener->setOnBegan([this](const Touch& t) { seen.push_back({TouchPhase::Began, t.id, t.location}); return true; });
        listener->setOnMoved([this](const Touch& t) { seen.push_back({TouchPhase::Moved, t.id, t.location}); });
        listener->setOnEnded([this](const Touch& t) { seen.push_back({TouchPhase::Ended, t.id, t.location}); });
        host.input().addFixedListener(listener, 1);
        host.frame();
    }
    void TearDown() override
    {
        // WindowInput was built on *window, so it goes before the renderer can. The host then
        // drops its share, and the fixture's own pointer, declared after `host`, is released
        // before the host is destroyed.
        input.reset();
        host.host().setRenderer(nullptr);
    }

    platform::testing::TestHost host{{480, 320}};
    std::shared_ptr<TreeRenderer> renderer;
    WindowTarget* window = nullptr;
    std::unique_ptr<WindowInput> input;
    Sheet* root = nullptr;
    std::vector<Seen> seen;
};

void expectNear(Point2 a, Point2 b)
{
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}

}  // namespace

TEST_F(WindowFixture, MouseBecomesOneTouchInDesignCoordinatesYUp)
{
    EXPECT_TRUE(input->handle(mouse(SDL_MOUSEMOTION, 5, 5))) << "a move with no button is no touch";
    // Pixels count down from the top and design units up from the bottom. With 480 x 320 pixels
    // for 960 x 640 units, a pixel is two units: x = 2 * px and y = 2 * (320 - py). The release at
    // (480, 0) therefore lands on (960, 640), the top right corner.
    input->handle(mouse(SDL_MOUSEBUTTONDOWN, 0, 320));
    input->handle(mouse(SDL_MOUSEMOTION, 240, 160));
    // A right press in the middle of a left drag must neither start a second touch nor end the
    // first, which is why three records are expected and not four.
    SDL_Event right = mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    right.button.button = SDL_BUTTON_RIGHT;
    input->handle(right);
    input->handle(mouse(SDL_MOUSEBUTTONUP, 480, 0));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    expectNear(seen[0].at, {0, 0});            // the window's bottom-left is the design origin
    EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
    expectNear(seen[1].at, {480, 320});        // the middle, at half a pixel per unit
    EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
    expectNear(seen[2].at, {960, 640});
    EXPECT_EQ(host.input().activeTouchCount(), 0u);

    SDL_Event fromTouch = mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    input->handle(fromTouch);
    EXPECT_EQ(seen.size(), 3u) << "the mouse SDL makes from a finger is not a second touch";
}

TEST_F(WindowFixture, AResizedWindowMapsThroughItsLetterbox)
{
    SDL_SetWindowSize(window->window(), 960, 400);   // pillarboxed: the frame shows 600 x 400 at x 180
    SDL_PumpEvents();
    host.frame();                                     // shown once at the new size
    // The frame is scaled by 400 / 320 = 1.25, so a window pixel is 1.6 units once the bar is
    // taken off: (480 - 180) * 1.6 = 480 across and (400 - 200) * 1.6 = 320 up.
    input->handle(mouse(SDL_MOUSEBUTTONDOWN, 180, 400));
    input->handle(mouse(SDL_MOUSEBUTTONUP, 480, 200));
    ASSERT_EQ(seen.size(), 2u);
    expectNear(seen[0].at, {0, 0});
    expectNear(seen[1].at, {480, 320});
}

TEST_F(WindowFixture, FingersAreTouchesOfTheirOwn)
{
    input->handle(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    input->handle(finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f));
    // The end carries the place of the lift, not of the press: 0.75 down the window is a quarter
    // of the way up, 160 of 640 units.
    input->handle(finger(SDL_FINGERUP, 77, 0.25f, 0.75f));
    input->handle(finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f));   // never went down here
    input->handle(finger(SDL_FINGERUP, 78, 0.75f, 0.5f));
    // Two begins and two ends. The motion of finger 99 adds nothing, since a finger without a
    // press has no touch to move.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NE(seen[0].id, seen[1].id);
    EXPECT_NE(seen[0].id, 0) << "the mouse keeps id 0";
    expectNear(seen[0].at, {240, 320});
    expectNear(seen[1].at, {720, 320});
    EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[2].id, seen[0].id);
    expectNear(seen[2].at, {240, 160});
}

TEST_F(WindowFixture, EscapeAndTheDeviceBackKeyAreTheBackKey)
{
    std::vector<int> keys;
    host.input().addKeyListener(root, [&](int code) { keys.push_back(code); });
    input->handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(keys.empty()) << "the back key counts when let go";
    input->handle(key(SDL_KEYUP, SDLK_ESCAPE));
    input->handle(key(SDL_KEYUP, SDLK_AC_BACK));
    input->handle(key(SDL_KEYUP, SDLK_a));
    EXPECT_EQ(keys, (std::vector<int>{kKeyBack, kKeyBack}));
}

TEST_F(WindowFixture, TypingReachesTheAttachedFieldAndTextInputFollowsTheKeyboard)
{
    TextInput* field = TextInput::create("Mật khẩu", "", 20);
    field->setContentSize({300, 40});
    field->setAnchorPoint({0, 0});
    field->setPosition(100, 100);
    root->addChild(field);
    input->poll();
    // SDL2 may switch text input on by itself when video starts on a desktop, so this state has to
    // be brought about and cannot be taken as the default.
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no field, no text input";

    input->handle(text("lost"));
    EXPECT_EQ(field->getString(), "") << "nothing is attached";
    // A click on the field: window (100, 280) .. is design (200, 80)..; the field spans 100..400 x 100..140.
    input->handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 260));
    input->handle(mouse(SDL_MOUSEBUTTONUP, 100, 260));
    ASSERT_TRUE(field->isAttached());
    EXPECT_TRUE(SDL_IsTextInputActive());

    // These two go through SDL's queue instead of handle(). A single poll() must drain both, in
    // order, for the field to read as one word.
    SDL_Event typed = text("Xin chà");
    ASSERT_EQ(SDL_PushEvent(&typed), 1);
    SDL_Event more = text("o");
    ASSERT_EQ(SDL_PushEvent(&more), 1);
    EXPECT_TRUE(input->poll());
    EXPECT_EQ(field->getString(), "Xin chào");
    input->handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    EXPECT_EQ(field->getString(), "Xin chà") << "one letter, not one byte";
    // Return acts on the press, while the back key acts on the release, so each is sent with the
    // event type that counts for it.
    input->handle(key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_FALSE(field->isAttached()) << "Return closes the keyboard";
    EXPECT_FALSE(SDL_IsTextInputActive());

    // Return has just detached the field, so it is attached again, this time through the host
    // without a click.
    ASSERT_TRUE(host.attach(field));
    input->handle(key(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_FALSE(field->isAttached()) << "back closes the keyboard first";
}

TEST_F(WindowFixture, AQuitOrAClosedWindowEndsThePolling)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A false result means stop, and it belongs to the call that met the event. It is not
    // remembered: the last poll() below returns true again, so a caller must act on the first
    // false.
    EXPECT_FALSE(input->handle(quit));
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    EXPECT_FALSE(input->poll());
    EXPECT_TRUE(input->poll()) << "nothing more waiting";
}
