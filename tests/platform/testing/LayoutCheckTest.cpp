/*
 * Builds small screens and compares the kinds of layout fault reported for them with the kinds
 * expected. The table pairs faults with near misses, such as an opaque and a see-through panel
 * over the same text, so that both missed faults and false alarms fail. Each case gets a fresh
 * host and registers plain images of known size before its elements are built, because positions
 * and sizes decide the outcome. A second test covers a pane that clips its children.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/host/Screen.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/RepeatMotion.h"
#include "platform/motion/RotateMotion.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/TestHost.h"
#include "platform/view/ColorSheet.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextLabel.h"

using namespace platform;
using platform::testing::LayoutCheck;
using platform::testing::TestHost;

namespace {

// Makes an image of one even grey and one alpha, so a case can choose whether it hides what lies
// beneath.
DecodedImage solid(int w, int h, uint8_t alpha)
{
    DecodedImage image;
    image.width = w;
    image.height = h;
    // The width is widened first so that the whole product is computed as size_t. All four
    // channels get 200, then the loop overwrites each fourth byte, starting at index 3, with the
    // alpha.
    image.rgba.assign(static_cast<size_t>(w) * h * 4, 200);
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = alpha;
    return image;
}

// Anchoring at the corner makes x and y the edges of the text, so a case's coordinates can be
// compared directly. A higher z is drawn later, on top.
TextLabel* label(Sheet* sheet, const std::string& text, float x, float y, int z = 0)
{
    TextLabel* l = TextLabel::create(text, "", 20);
    l->setAnchorPoint({0, 0});
    l->setPosition(x, y);
    sheet->addChild(l, z);
    return l;
}

// Returns the picture so that a case can start a motion on it.
Picture* picture(ViewElement* parent, const std::string& image, float x, float y, int z = 0)
{
    Picture* p = Picture::create(image);
    p->setAnchorPoint({0, 0});
    p->setPosition(x, y);
    parent->addChild(p, z);
    return p;
}

// Keeps just the kind of each finding, in the order reported. The running motions are passed along
// because they matter: a card on its way to a place is excused for being half off the screen,
// while one that spins for ever is not.
std::vector<std::string> kinds(TestHost& host)
{
    std::vector<std::string> out;
    for (const auto& f : LayoutCheck::check(host.screen(), {0, 0, 960, 640}, &host.host().motions()))
        out.push_back(f.kind);
    return out;
}

}  // namespace

// Each case builds a small screen; the check names what a player would see as broken, and nothing else.
TEST(LayoutCheck, FindsWhatAPlayerSeesAsBrokenAndNothingElse)
{
    using Kinds = std::vector<std::string>;
    const struct {
        const char* why;
        std::function<void(Sheet*)> build;
        Kinds found;
    } cases[] = {
        {"two texts apart", [](Sheet* s) { label(s, "Bỏ lượt", 100, 100); label(s, "Đánh bài", 100, 200); }, {}},
        {"two texts over each other", [](Sheet* s) { label(s, "Bỏ lượt", 100, 100); label(s, "Đánh bài", 120, 104); },
         {"overlap"}},
        {"a text and its shadow", [](Sheet* s) { label(s, "Bàn 1", 100, 100); label(s, "Bàn 1", 101, 99); }, {}},
        {"a text hidden by an opaque panel drawn over it",
         [](Sheet* s) {
             // The panel covers x 50 to 450 and y 50 to 250, so the text at 100, 100 lies fully
             // under it. With z 0, 1 and 2 the second text is drawn above both and is the one that
             // shows.
             label(s, "Bỏ lượt", 100, 100);
             picture(s, "panel.png", 50, 50, 1);
             label(s, "Đánh bài", 120, 104, 2);
         },
         {}},
        {"a see-through panel hides nothing",
         [](Sheet* s) {
             // Same places and order as the case before, but the panel's alpha is 40, so both
             // texts show and collide.
             label(s, "Bỏ lượt", 100, 100);
             picture(s, "glass.png", 50, 50, 1);
             label(s, "Đánh bài", 120, 104, 2);
         },
         {"overlap"}},
        {"a title that fits its button",
         [](Sheet* s) {
             PushButton* b = PushButton::create("button.png");
             b->setPosition(300, 300);
             b->setTitleText("Xong");
             s->addChild(b);
         },
         {}},
        {"a title wider than its button",
         [](Sheet* s) {
             // The button image is 120 wide, too narrow for this title.
             PushButton* b = PushButton::create("button.png");
             b->setPosition(300, 300);
             b->setTitleText("Một dòng chữ quá dài cho cái nút này");
             s->addChild(b);
         },
         {"outside its button"}},
        {"a text wider than the frame it is written on",
         [](Sheet* s) {
             // The panel spans x 300 to 700 and the text starts at 280, so it sticks out by 20 on
             // the left.
             picture(s, "panel.png", 300, 300);
             label(s, "Một dòng chữ quá dài cho khung", 280, 310, 1);
         },
         {"outside its frame"}},
        {"an icon cut by the right edge", [](Sheet* s) { picture(s, "button.png", 900, 300); }, {"off the screen"}},
        {"an icon wholly off the screen, waiting", [](Sheet* s) { picture(s, "button.png", 1200, 300); }, {}},
        {"a background larger than the screen", [](Sheet* s) { picture(s, "bg.png", -50, -50); }, {}},
        {"a dimmer over the screen",
         [](Sheet* s) {
             // From -100, a size of 1200 by 800 reaches 1100 and 700, past all four edges of the
             // 960 by 640 screen. Covering the screen is not the same as being cut by it.
             ColorSheet* dim = ColorSheet::create({0, 0, 0, 128}, 1200, 800);
             dim->setPosition(-100, -100);
             s->addChild(dim);
         },
         {}},
        {"a missing image", [](Sheet* s) { picture(s, "no-such-image.png", 300, 300); }, {"placeholder"}},
        {"a card still flying in from off the screen",
         [](Sheet* s) { picture(s, "button.png", 930, 300)->runMotion(MoveMotion::to(0.5, {400, 300})); }, {}},
        {"a marker spinning for ever is checked",
         [](Sheet* s) { picture(s, "button.png", 930, 300)->runMotion(RepeatMotion::forever(RotateMotion::by(0.1, 72.0f))); },
         {"off the screen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestHost host{{960, 640}, TestHost::Images::Any};
        // The images must be registered before the build step, or the pictures would get
        // placeholders and report those instead.
        TextureStore::instance().addImage("panel.png", solid(400, 200, 255));
        TextureStore::instance().addImage("glass.png", solid(400, 200, 40));
        // At x 900 this image ends at 1020, 60 past the right edge; at 1200 it lies wholly
        // outside.
        TextureStore::instance().addImage("button.png", solid(120, 40, 255));
        // Placed at -50, -50 it reaches 1050 and 710, so it covers the screen on all sides.
        TextureStore::instance().addImage("bg.png", solid(1100, 760, 255));
        Sheet* sheet = Sheet::create();
        host.runScreen(sheet);
        c.build(sheet);
        EXPECT_EQ(kinds(host), c.found);
    }
}

// A pane that clips its children shows only what lies inside it: text scrolled out of it is not on
// the screen, and what the pane cuts at its edge is no fault.
TEST(LayoutCheck, WhatAClippingPaneCutsAwayIsNotThere)
{
    TestHost host{{960, 640}, TestHost::Images::Any};
    TextureStore::instance().addImage("button.png", solid(120, 40, 255));
    Sheet* sheet = Sheet::create();
    host.runScreen(sheet);
    ViewElement* pane = ViewElement::create();
    // The pane is as wide as the screen but 300 high, so children above that height are cut away.
    pane->setContentSize({960, 300});
    pane->setClipsChildren(true);
    sheet->addChild(pane);
    label(static_cast<Sheet*>(sheet), "Bàn 1", 100, 400);               // outside the pane, drawn: a text of its own
    TextLabel* hidden = TextLabel::create("Bàn 2", "", 20);
    hidden->setPosition(110, 404);                                      // under "Bàn 1", but cut away by the pane
    pane->addChild(hidden);
    // It runs from 900 to 1020, as in the table case that reports a picture off the screen; here
    // the clipping makes it acceptable.
    picture(pane, "button.png", 900, 100);                              // cut at the pane's edge, the screen's too
    picture(pane, "button.png", -60, 200);                              // a plate scrolled half out, its text with it
    TextLabel* onPlate = TextLabel::create("Bàn 3", "", 20);
    onPlate->setAnchorPoint({0, 0});
    // The plate spans x -60 to 60 and y 200 to 240, so the text starts on it, and z 1 draws it on
    // top.
    onPlate->setPosition(-50, 210);
    pane->addChild(onPlate, 1);
    EXPECT_TRUE(kinds(host).empty());
}
