// A desktop's ways in the platform layer: the drag that starts on a button in a scroll
// pane, the mouse wheel, a press let go off its button, Tab and Shift+Tab between fields.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/InputRouter.h"
#include "platform/input/TouchListener.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextInput.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

struct DesktopFixture : ::testing::Test {
    TestHost host{{960, 640}, TestHost::Images::Any};  // the panes and buttons name images of their own
    Sheet* sheet = nullptr;
    ScrollPane* pane = nullptr;
    PushButton* inPane = nullptr;
    int clicks = 0;

    void SetUp() override
    {
        sheet = Sheet::create();
        host.runScreen(sheet);
        // A 300 x 200 pane at (100, 100) over a 300 x 800 list, a button at its top.
        pane = ScrollPane::create({300, 200});
        pane->setTouchEnabled(true);
        pane->setPosition({100, 100});
        pane->setInnerContainerSize({300, 800});
        pane->jumpToTop();
        sheet->addChild(pane, 1);
        inPane = PushButton::create("row.png");
        inPane->setPosition({150, 760});
        inPane->setTouchCallback([this](Widget*, TouchPhase phase) { clicks += phase == TouchPhase::Ended; });
        pane->addChild(inPane, 0);
    }
    float offsetY() const { return pane->getScrollOffset().y; }
};

TextInput* field(Sheet* parent, const std::string& name, Point2 at)
{
    TextInput* f = TextInput::create(name);
    f->setName(name);
    f->setContentSize({200, 40});
    f->setPosition(at);
    parent->addChild(f, 1);
    return f;
}

}  // namespace

TEST_F(DesktopFixture, ADragThatStartsOnAButtonInAPaneScrollsAndPressesNothing)
{
    // A small wobble stays a press.
    const Point2 onButton = inPane->getWorldCenter();
    host.drag(onButton, onButton + Point2{3, 3}, 2);
    EXPECT_EQ(clicks, 1);

    const float before = offsetY();
    host.drag(onButton, onButton + Point2{0, 60}, 6);
    EXPECT_EQ(clicks, 1) << "a press that became a drag";
    EXPECT_FLOAT_EQ(offsetY(), before + 60) << "the pane follows the whole drag, from where it began";
    EXPECT_FALSE(inPane->isHighlighted());
}

TEST_F(DesktopFixture, TheWheelScrollsThePaneUnderThePointer)
{
    const struct {
        const char* name;
        Point2 at;
        float steps;
        float moved;
    } cases[] = {
        {"towards the user over the button: what lies below", inPane->getWorldCenter(), -1.0f, InputRouter::kWheelStep},
        {"away over the pane's empty part: back up", pane->getWorldCenter(), 1.0f, -InputRouter::kWheelStep},
        {"outside the pane: nothing", {700, 500}, -1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float before = offsetY();
        host.input().scrollWheel(c.at, 0.0f, c.steps);
        EXPECT_FLOAT_EQ(offsetY(), before + c.moved);
    }
    EXPECT_EQ(clicks, 0);

    // A pane that only scrolls sideways takes the wheel as a move to the right.
    ScrollPane* row = ScrollPane::create({300, 100});
    row->setTouchEnabled(true);
    row->setDirection(ScrollPane::Direction::Horizontal);
    row->setPosition({500, 400});
    row->setInnerContainerSize({900, 100});
    sheet->addChild(row, 1);
    host.input().scrollWheel(row->getWorldCenter(), 0.0f, -1.0f);
    EXPECT_FLOAT_EQ(row->getScrollOffset().x, -InputRouter::kWheelStep);
}

TEST(DesktopHabits, APressLetGoOffItsButtonDoesNothing)
{
    TestHost host{{960, 640}, TestHost::Images::Any};  // the panes and buttons name images of their own
    Sheet* sheet = Sheet::create();
    host.runScreen(sheet);
    PushButton* b = PushButton::create("ok.png");
    b->setPosition({300, 300});
    int acted = 0;
    b->setTouchCallback([&](Widget*, TouchPhase phase) { acted += phase == TouchPhase::Ended; });
    sheet->addChild(b, 1);
    host.drag(b->getWorldCenter(), {700, 600}, 3);
    EXPECT_EQ(acted, 0) << "a touch that left the button";
    ASSERT_TRUE(host.tap(b));
    EXPECT_EQ(acted, 1) << "a touch that ends on it";
}

TEST(DesktopHabits, TabAndShiftTabMoveBetweenTheFieldsATapCouldReach)
{
    TestHost host{{960, 640}, TestHost::Images::Any};  // the panes and buttons name images of their own
    Sheet* sheet = Sheet::create();
    host.runScreen(sheet);
    TextInput* name = field(sheet, "name", {300, 400});
    TextInput* pass = field(sheet, "pass", {300, 340});
    TextInput* mail = field(sheet, "mail", {300, 280});
    InputRouter& input = host.input();

    const struct {
        int key;
        TextInput* lands;
    } steps[] = {{kKeyTab, name}, {kKeyTab, pass}, {kKeyTab, mail}, {kKeyTab, name},
                 {kKeyBackTab, mail}, {kKeyBackTab, pass}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.lands->getName());
        input.pressKey(s.key);
        EXPECT_EQ(input.getAttachedInput(), s.lands);
    }

    // A popup's cover leaves the screen's fields out: Tab stays inside the popup.
    Sheet* popup = Sheet::create();
    sheet->addChild(popup, 10);
    TouchListener* cover = TouchListener::create();
    cover->setSwallowTouches(true);
    cover->setOnBegan([](const Touch&) { return true; });
    input.addListener(cover, popup);
    TextInput* code = field(popup, "code", {600, 200});
    TextInput* again = field(popup, "again", {600, 140});
    for (TextInput* expected : {code, again, code}) {
        input.pressKey(kKeyTab);
        EXPECT_EQ(input.getAttachedInput(), expected);
    }
}

// With a physical keyboard a field tells its screen nothing of the keyboard coming and going:
// no lift, no button disabled meanwhile; the button's first tap acts and lets the field go.
TEST(DesktopHabits, WithAPhysicalKeyboardAFieldLiftsNothingAndDisablesNoButton)
{
    for (bool physical : {false, true}) {
        SCOPED_TRACE(physical ? "a desktop's keyboard" : "a phone's keyboard");
        TextInput::setPhysicalKeyboard(physical);
        TestHost host{{960, 640}, TestHost::Images::Any};  // the panes and buttons name images of their own
        Sheet* sheet = Sheet::create();
        host.runScreen(sheet);
        TextInput* chat = field(sheet, "chat", {300, 300});
        PushButton* close = PushButton::create("close.png");
        close->setPosition({600, 300});
        int closed = 0;
        close->setTouchCallback([&](Widget*, TouchPhase phase) { closed += phase == TouchPhase::Ended; });
        sheet->addChild(close, 1);
        // As the chat panel does: lifted and its close disabled while the keyboard is up.
        int lifts = 0;
        chat->setEventCallback([&](TextInput*, TextInput::Event e) {
            if (e == TextInput::Event::Attach) {
                ++lifts;
                close->setEnabled(false);
            } else if (e == TextInput::Event::Detach) {
                close->setEnabled(true);
            }
        });
        ASSERT_TRUE(host.attach(chat));
        host.type("xin chào");
        EXPECT_EQ(chat->getString(), "xin chào");
        EXPECT_EQ(lifts, physical ? 0 : 1);
        EXPECT_EQ(close->isEnabled(), physical) << "while the field has the keyboard";
        if (physical) {
            ASSERT_TRUE(host.tap(close));
            EXPECT_EQ(closed, 1) << "the first tap";
            EXPECT_EQ(host.input().getAttachedInput(), nullptr) << "and the field let go";
        }
    }
    TextInput::setPhysicalKeyboard(false);
}

namespace {

// A popup as the system's popups are: modal while open, closed by the back key.
class Modal : public Sheet {
public:
    static Modal* create()
    {
        auto* m = new Modal();
        m->autorelease();
        return m;
    }
    bool isModal() const override { return open; }
    void onBackKey() override
    {
        ++backs;
        open = false;
    }
    bool open = true;
    int backs = 0;
};

// A screen that hears the back key as the screens do.
class Keyed : public Sheet {
public:
    static Keyed* create()
    {
        auto* k = new Keyed();
        k->autorelease();
        k->setKeypadEnabled(true);
        return k;
    }
    void onKeyReleased(int key) override { backs += key == kKeyBack; }
    int backs = 0;
};

}  // namespace

// The back key goes to the topmost open popup alone; the screen hears it only with none open.
TEST(DesktopHabits, TheBackKeyClosesTheTopmostPopupAlone)
{
    TestHost host{{960, 640}, TestHost::Images::Any};  // the panes and buttons name images of their own
    Keyed* screen = Keyed::create();
    host.runScreen(screen);
    Modal* lower = Modal::create();
    Modal* upper = Modal::create();
    screen->addChild(lower, 10);
    screen->addChild(upper, 20);

    host.pressBack();
    EXPECT_EQ(upper->backs, 1);
    EXPECT_EQ(lower->backs, 0);
    EXPECT_EQ(screen->backs, 0) << "one key, one action";
    host.pressBack();
    EXPECT_EQ(lower->backs, 1) << "the next popup down";
    EXPECT_EQ(screen->backs, 0);
    host.pressBack();
    EXPECT_EQ(screen->backs, 1) << "no popup open: the screen";
    EXPECT_EQ(upper->backs + lower->backs, 2);
}

// Return in a field ends the editing and then does the screen's main action; the back key
// only ends the editing.
TEST(DesktopHabits, ReturnInAFieldDoesTheMainAction)
{
    TestHost host{{960, 640}, TestHost::Images::Any};  // the panes and buttons name images of their own
    Sheet* sheet = Sheet::create();
    host.runScreen(sheet);
    TextInput* pass = field(sheet, "pass", {300, 300});
    std::vector<bool> attachedWhenRun;
    pass->setReturnCallback([&] { attachedWhenRun.push_back(pass->isAttached()); });
    const struct {
        const char* name;
        std::function<void()> press;
        size_t runs;
    } cases[] = {
        {"the return key", [&] { host.pressReturn(); }, 1},
        {"a typed newline", [&] { host.type("\n"); }, 2},
        {"the back key", [&] { host.pressBack(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(host.attach(pass));
        c.press();
        EXPECT_EQ(host.input().getAttachedInput(), nullptr);
        EXPECT_EQ(attachedWhenRun.size(), c.runs);
    }
    EXPECT_EQ(attachedWhenRun, (std::vector<bool>{false, false})) << "the field let go first";
}
