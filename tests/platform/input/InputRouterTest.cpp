/*
 * Follows touches and keys from the test host through the router to listeners, widgets and text
 * fields. Handlers write what they hear into one journal, and a test compares that journal with
 * the exact sequence it expects, so an extra or missing event fails as surely as a wrong order.
 * The touch tests cover who gets a touch and which phases it hears, also when listeners, buttons
 * or the whole screen go away in the middle of one. The keyboard tests cover which field is
 * attached, what closes it and what it does with the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Screen.h"
#include "platform/input/InputRouter.h"
#include "platform/input/TouchListener.h"
#include "platform/testing/TestHost.h"
#include "platform/view/ImageWidget.h"
#include "platform/view/NativeEditBox.h"
#include "platform/view/NineSlice.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextInput.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

const char* phaseName(TouchPhase p)
{
    switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// A running sheet and a journal of what the touch reached.
struct InputFixture : ::testing::Test {
    TestHost host{{960, 640}, TestHost::Images::Any};
    Sheet* sheet = nullptr;
    // Shared by all helpers of the fixture; a test with several steps clears it before each one.
    std::vector<std::string> heard;

    void SetUp() override
    {
        sheet = Sheet::create();
        host.runScreen(sheet);
    }
    // A 64 x 64 button (the placeholder size) centred at p.
    PushButton* button(const std::string& id, Point2 p, ViewElement* parent = nullptr, int z = 0)
    {
        PushButton* b = PushButton::create(id + ".png");
        b->setPosition(p);
        // The id is captured by value, because the call-back runs long after the argument is gone.
        b->setTouchCallback([this, id](Widget*, TouchPhase phase) { heard.push_back(id + " " + phaseName(phase)); });
        (parent ? parent : sheet)->addChild(b, z);
        return b;
    }
    // A swallowing listener on an element covering the whole sheet.
    TouchListener* listener(const std::string& id, ViewElement* element, bool claim = true)
    {
        TouchListener* l = TouchListener::create();
        // The answer decides the rest of the touch: with true the listener owns it and hears its
        // end, with false the touch goes on to the next one and this listener hears no end.
        l->setOnBegan([this, id, claim](const Touch&) {
            heard.push_back(id);
            return claim;
        });
        l->setOnEnded([this, id](const Touch&) { heard.push_back(id + " ended"); });
        host.input().addListener(l, element);
        return l;
    }
    ViewElement* card(int z)
    {
        ViewElement* e = ViewElement::create();
        // As large as the sheet, so cards overlap everywhere and only their z order decides who is
        // asked first.
        e->setContentSize({960, 640});
        sheet->addChild(e, z);
        return e;
    }
};

using TouchOrder = InputFixture;
using TouchPhases = InputFixture;
using Keyboard = InputFixture;

}  // namespace

TEST_F(TouchOrder, SwallowingListenersFollowDrawingOrderAndItsChanges)
{
    ViewElement* low = card(1);
    ViewElement* high = card(2);
    listener("low", low);
    listener("high", high);
    // The higher card claims and swallows the touch, so the lower one hears nothing.
    host.tapAt({10, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"high", "high ended"}));

    heard.clear();
    low->setZOrder(40);  // the dragged card is now on top
    host.tapAt({10, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"low", "low ended"}));

    heard.clear();
    // A hidden element's listener is left out, so "high" is missing from the journal although its
    // z of 2 is above low's 0.
    high->setVisible(false);
    low->setZOrder(0);
    listener("declines", card(50), false);  // not claiming: the touch goes on
    host.tapAt({10, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"declines", "low", "low ended"}));
}

TEST_F(TouchOrder, FixedPriorityListenersComeAfterTheTreeAndNegativeOnesBefore)
{
    TouchListener* board = TouchListener::create();
    board->setOnBegan([this](const Touch&) { heard.push_back("board"); return true; });
    // Tied to the sheet but ordered by its number. A positive priority is asked after the drawn
    // elements, so the tap on the button never reaches it and the tap on the empty place does. It
    // has no handler for the end, hence a single entry.
    host.input().addFixedListener(board, 30, sheet);
    button("close", {100, 100});
    host.tapAt({100, 100});
    host.tapAt({500, 500});
    EXPECT_EQ(heard, (std::vector<std::string>{"close began", "close ended", "board"}));

    heard.clear();
    TouchListener* first = TouchListener::create();
    // Declines after noting the touch, so the button below still gets its full press.
    first->setOnBegan([this](const Touch&) { heard.push_back("first"); return false; });
    host.input().addFixedListener(first, -1);
    host.tapAt({100, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "close began", "close ended"}));
}

TEST_F(TouchOrder, AListenerMayRemoveListenersItselfIncludedMidDispatch)
{
    ViewElement* a = card(3);
    ViewElement* b = card(2);
    ViewElement* c = card(1);
    TouchListener* lb = listener("b", b);
    TouchListener* lc = listener("c", c);
    TouchListener* la = TouchListener::create(false);  // passes the touch on after it acted
    la->setOnBegan([&, la](const Touch&) {
        heard.push_back("a");
        host.input().removeListener(la);
        // The listener on b is next in line for the touch now being handed out. It must be skipped
        // although the round has already begun, while c further down still gets its turn.
        host.input().removeListener(lb);
        return true;
    });
    host.input().addListener(la, a);
    host.tapAt({10, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c", "c ended"}));

    heard.clear();
    lc->setOnEnded([&](const Touch&) {
        heard.push_back("c ended");
        // Removes the very listener whose handler is running, so the router has to keep it alive
        // until the handler returns. The new listener does not join the touch that is just ending;
        // it hears the second tap.
        host.input().removeListenersOf(c);  // a card re-registering its handler from inside it
        listener("c again", c);
    });
    host.tapAt({10, 10});
    host.tapAt({10, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"c", "c ended", "c again", "c again ended"}));
}

TEST_F(TouchOrder, HiddenAncestorsBlockAndOpacityZeroStillTakesTouches)
{
    ViewElement* menu = ViewElement::create();
    sheet->addChild(menu, 5);
    // Its menu lies at z 5 above the area at z 1, so the row would win the tap if its menu were
    // showing.
    button("row", {200, 200}, menu);
    PushButton* area = button("area", {200, 200}, sheet, 1);
    area->setOpacity(0);
    // Hiding the parent is enough: the row's own flag is still visible, yet it takes no touch. The
    // area below gets the tap in spite of its opacity of 0.
    menu->setVisible(false);  // the rows of a closed drop-down
    host.tapAt({200, 200});
    EXPECT_EQ(heard, (std::vector<std::string>{"area began", "area ended"}));

    heard.clear();
    menu->setVisible(true);
    // Opacity is not visibility: the fully transparent menu still lets its row take the tap ahead
    // of the area.
    menu->setOpacity(0);
    host.tapAt({200, 200});
    EXPECT_EQ(heard, (std::vector<std::string>{"row began", "row ended"}));
}

TEST_F(TouchOrder, TouchDisabledLetsThroughAndDisabledSwallowsSilently)
{
    PushButton* below = button("below", {300, 300}, sheet, 0);
    PushButton* above = button("above", {300, 300}, sheet, 1);
    // Turns the button into a hole for touches: the one drawn beneath it hears the tap.
    above->setTouchEnabled(false);
    host.tapAt({300, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"below began", "below ended"}));

    heard.clear();
    above->setTouchEnabled(true);
    above->loadTextureDisabled("above-off.png");
    // Differs from switching touch off: the button still swallows the touch, so neither its own
    // call-back nor the button beneath is called.
    above->setEnabled(false);
    host.press({300, 300});
    // Checked while the finger is down: a press on a disabled button must not swap in another
    // image.
    EXPECT_EQ(above->getCurrentTexture()->getName(), "above-off.png");
    host.release({300, 300});
    EXPECT_TRUE(heard.empty());

    // The dimming overlay of a popup takes every touch on it.
    above->setEnabled(true);
    ImageWidget* overlay = ImageWidget::create();
    overlay->setContentSize({960, 640});
    overlay->setAnchorPoint({0, 0});
    overlay->setTouchEnabled(true);
    // Has no call-back of its own; being touch-enabled and on top is enough to keep the tap from
    // the enabled button under it.
    sheet->addChild(overlay, 10);
    host.tapAt({300, 300});
    EXPECT_TRUE(heard.empty());
    (void)below;
}

TEST_F(TouchPhases, OnlyATouchEndingInsideGivesEnded)
{
    button("ok", {100, 100});
    // Leaving the button does not end the touch; the place of the release decides. The button is
    // 64 wide around 100, so it reaches from 68 to 132: a release at 110 is inside and gives
    // "ended", one at 300 gives "cancelled", and going out and coming back still gives "ended".
    const struct { const char* why; std::vector<Point2> moves; bool cancel; std::vector<std::string> heard; } cases[] = {
        {"tap", {}, false, {"ok began", "ok ended"}},
        {"moved within", {{110, 110}}, false, {"ok began", "ok moved", "ok ended"}},
        {"moved off", {{300, 300}}, false, {"ok began", "ok moved", "ok cancelled"}},
        {"moved off and back", {{300, 300}, {100, 100}}, false, {"ok began", "ok moved", "ok moved", "ok ended"}},
        {"cancelled", {}, true, {"ok began", "ok cancelled"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        heard.clear();
        host.press({100, 100});
        // Follows the moves so that the finger is lifted where it last was; a release at the start
        // would turn "moved off" into a tap.
        Point2 at{100, 100};
        for (Point2 p : c.moves) {
            host.move(p);
            at = p;
        }
        c.cancel ? host.cancel(at) : host.release(at);
        EXPECT_EQ(heard, c.heard);
    }
}

// A device that loses an end: the next began of that finger cancels the old touch where it was.
TEST_F(TouchPhases, ABeganWithoutAnEndCancelsTheOldTouchAtItsLastPlace)
{
    button("ok", {100, 100});
    button("other", {300, 300});
    host.press({100, 100});
    host.move({110, 110});
    // No release came before this press. The old touch is closed first, and as cancelled even
    // though its last place (110, 110) lies on the button, so a lost end never acts as a click.
    host.press({300, 300});
    host.release({300, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"ok began", "ok moved", "ok cancelled", "other began", "other ended"}));
}

TEST_F(TouchPhases, AScreenSwitchInTheMiddleOfATouch)
{
    PushButton* old = button("old", {100, 100});
    // Replaces the fixture's handler with one that removes its own button and switches the screen
    // while the router is still handing out the press.
    old->setTouchCallback([&](Widget*, TouchPhase phase) {
        heard.push_back(std::string("old ") + phaseName(phase));
        if (phase == TouchPhase::Began) {
            // The lobby switches scene from inside a handler.
            sheet->removeAllChildren(true);
            Sheet* next = Sheet::create();
            PushButton* fresh = PushButton::create("fresh.png");
            fresh->setPosition(100, 100);
            fresh->setTouchCallback([&](Widget*, TouchPhase p) { heard.push_back(std::string("fresh ") + phaseName(p)); });
            next->addChild(fresh);
            host.runScreen(next);
        }
    });
    host.press({100, 100});
    host.frame();  // the old screen and button are gone from the pool's view; the router still holds the button
    host.move({101, 101});
    host.release({101, 101});
    // The rest of the old touch reaches nobody: the removed button hears no end, and the fresh one
    // at the same place hears nothing of a touch that began before it existed.
    EXPECT_EQ(heard, (std::vector<std::string>{"old began"}));
    host.tapAt({100, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"old began", "fresh began", "fresh ended"}));
}

TEST_F(TouchPhases, RemovingEveryListenerLeavesTheNextScreensWidgetsWorking)
{
    listener("board", card(1));
    sheet->setKeypadEnabled(true);
    host.input().removeAllListeners();  // each screen's exit hook does this
    EXPECT_EQ(host.input().listenerCount(), 0u);
    button("next", {100, 100}, nullptr, 2);
    host.tapAt({100, 100});
    // Nothing lies here but the place the removed board listener covered, so any entry from this
    // tap would show that it survived.
    host.tapAt({500, 500});
    EXPECT_EQ(heard, (std::vector<std::string>{"next began", "next ended"}));
}

TEST_F(Keyboard, TapAttachesAndReturnBackOrATapElsewhereDetaches)
{
    TextInput* field = TextInput::create("Tên đăng nhập", "", 20);
    field->setContentSize({300, 40});
    field->setPosition(480, 320);
    field->setEventCallback([this](TextInput* f, TextInput::Event e) {
        // Indexed by the event's integer value, so the order must match the enumeration: attach,
        // detach, insert, delete.
        static const char* names[] = {"attach", "detach", "insert", "delete"};
        heard.push_back(std::string(names[static_cast<int>(e)]) + " " + f->getString());
    });
    sheet->addChild(field);
    const struct { const char* why; void (*close)(TestHost&); } cases[] = {
        {"return", [](TestHost& h) { h.pressReturn(); }},
        {"a newline typed", [](TestHost& h) { h.type("\n"); }},
        {"the back key", [](TestHost& h) { h.pressBack(); }},
        {"a tap elsewhere", [](TestHost& h) { h.tapAt({10, 10}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        heard.clear();
        // Runs after the journal is cleared and is yet not expected in it: setting the string from
        // code reports no event.
        field->setString("");
        ASSERT_TRUE(host.attach(field));
        host.tapAt(field->getWorldCenter());  // a tap on the open field keeps it open
        host.type("ab");
        host.erase();
        c.close(host);
        // Two characters typed in one go give one insert event, and the text is already changed
        // when it is reported. The tap on the open field adds nothing, and the typed newline
        // closes the field without entering its text.
        EXPECT_EQ(heard, (std::vector<std::string>{"attach ", "insert ab", "delete a", "detach a"}));
        EXPECT_EQ(host.input().getAttachedInput(), nullptr);
    }
}

TEST_F(Keyboard, TheBackKeyReachesTheSheetOnlyWithTheKeyboardClosed)
{
    struct BackSheet : Sheet {
        int backs = 0;
        void onKeyReleased(int key) override { backs += key == kKeyBack; }
    };
    auto* s = new BackSheet();
    s->autorelease();
    host.runScreen(s);
    s->setKeypadEnabled(true);
    TextInput* field = TextInput::create();
    field->setContentSize({100, 40});
    field->setPosition(100, 100);
    s->addChild(field);
    host.attach(field);
    // The first press is used up by closing the keyboard; only the second reaches the sheet.
    host.pressBack();
    EXPECT_EQ(s->backs, 0);
    host.pressBack();
    EXPECT_EQ(s->backs, 1);
    s->setKeypadEnabled(false);
    host.pressBack();
    EXPECT_EQ(s->backs, 1);
}

TEST_F(Keyboard, MaximumLengthCountsCharactersAndTheNumericBoxDropsNonDigits)
{
    TextInput* field = TextInput::create();
    field->setContentSize({200, 40});
    field->setPosition(480, 320);
    field->setMaxLength(5);
    sheet->addChild(field);
    host.attach(field);
    host.type("Tiế");
    // Three characters are already in, so two of these five fit: "n" and the space. In bytes the
    // limit would have been reached before, since "Tiế" alone takes five in UTF-8.
    host.type("n lên");
    EXPECT_EQ(field->getString(), "Tiến ");
    EXPECT_EQ(field->getCharacterCount(), 5u);
    host.erase(5);
    // The literal is split because b, c and d are hex digits and would be read as part of the \xFE
    // escape. With "a" and the two replaced bytes three places are taken, so "b" and "c" fit and
    // "d" is dropped.
    host.type("a\xFF\xFE" "bcd");  // two invalid bytes: two characters, stored as U+FFFD
    EXPECT_EQ(field->getString(), "a\xEF\xBF\xBD\xEF\xBF\xBD" "bc");
    field->setPasswordEnabled(true);
    // One star for each character and not for each byte: the text is five characters but nine
    // bytes long.
    EXPECT_EQ(field->getDisplayedText(), "*****");
    EXPECT_TRUE(field->wantsLift());
    host.detach();

    NativeEditBox* pin = NativeEditBox::create({160, 40}, "bg_edit.png");
    pin->setPosition(480, 100);
    pin->setMaxLength(4);
    pin->setInputMode(NativeEditBox::InputMode::Numeric);
    sheet->addChild(pin);
    ASSERT_TRUE(host.attach(pin));
    host.type("1a2-3 45");
    // Filtering comes before counting. The digits are 1, 2, 3, 4 and 5, of which four fit; if the
    // dropped characters used up the limit, only "12" would remain.
    EXPECT_EQ(pin->getText(), "1234");
    // The answer differs between the two kinds of field: a TextInput asks for the lift, this box
    // does not.
    EXPECT_FALSE(pin->wantsLift());
    EXPECT_EQ(pin->getBackground()->getContentSize(), (Extent2{160, 40}));
}
