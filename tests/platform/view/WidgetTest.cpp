/*
 * Drives the stock widgets through simulated touches and checks what they report and how they lay
 * themselves out. Each test adds its widget to a running sheet, taps or drags in screen
 * coordinates, then reads callbacks, texture names, sizes and positions. Two rules recur: the tick
 * box and the slider report changes made by touch but not those made by their setters, and the
 * scrolling panes keep an inner container at least as large as their view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TestHost.h"
#include "platform/view/ListPane.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/Sheet.h"
#include "platform/view/SliderBar.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextMenu.h"
#include "platform/view/TickBox.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

struct WidgetFixture : ::testing::Test {
    // With Images::Any a widget can name an image that does not exist: the name is kept and a
    // placeholder size stands in, so textures can be checked by name.
    TestHost host{{960, 640}, TestHost::Images::Any};
    Sheet* sheet = nullptr;
    void SetUp() override
    {
        // Made afresh for each test and put on screen before any widget is added, so a widget
        // joins a running tree at once.
        sheet = Sheet::create();
        host.runScreen(sheet);
    }
};

using Widgets = WidgetFixture;

}  // namespace

TEST_F(Widgets, TickBoxReportsTheTouchBeforeItToggles)
{
    TickBox* box = TickBox::create("box.png", "box_on.png", "tick.png", "box_off.png", "tick_off.png");
    box->setPosition(100, 100);
    sheet->addChild(box);
    std::vector<std::string> heard;
    // isSelected is read inside the touch callback, so the text records the state before the
    // toggle; the selection callback then records the state after it.
    box->setTouchCallback([&](Widget* w, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            heard.push_back(static_cast<TickBox*>(w)->isSelected() ? "ended while ticked" : "ended while unticked");
    });
    box->setSelectionCallback([&](TickBox*, bool selected) { heard.push_back(selected ? "ticked" : "unticked"); });
    host.tap(box);
    host.tap(box);
    EXPECT_EQ(heard, (std::vector<std::string>{"ended while unticked", "ticked", "ended while ticked", "unticked"}));

    heard.clear();
    box->setSelected(true);  // programmatic: no report
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(box->getCrossTexture()->getName(), "tick.png");
    box->setEnabled(false);
    EXPECT_EQ(box->getBackgroundTexture()->getName(), "box_off.png");
    EXPECT_EQ(box->getCrossTexture()->getName(), "tick_off.png");
    // The box is ticked but disabled, so a tap that got through would untick it.
    host.tap(box);
    EXPECT_TRUE(box->isSelected());
}

TEST_F(Widgets, SliderBarGoesInWholePercentFromZeroToHundred)
{
    SliderBar* slider = SliderBar::create("bar.png", "ball.png");
    slider->setContentSize({200, 20});
    // Anchored at its left edge, the 200-wide bar covers x 100 to 300, so two units of travel make
    // one percent: 150 gives 25.
    slider->setAnchorPoint({0, 0.5f});
    slider->setPosition(100, 300);
    sheet->addChild(slider);
    std::vector<int> reported;
    slider->setPercentCallback([&](SliderBar*, int p) { reported.push_back(p); });
    host.drag({150, 300}, {201, 300}, 1);   // 25 then 50.5 -> 51 (rounded)
    // The press already clamps to 100, and the moves beyond it give the same value again. Only a
    // changed percent is reported, hence one entry for the whole drag; the next drag does the same
    // at 0.
    host.drag({301, 300}, {900, 300}, 2);   // past the end: 100 once
    host.drag({100, 300}, {-300, 300}, 1);  // past the start: 0
    EXPECT_EQ(reported, (std::vector<int>{25, 51, 100, 0}));
    const struct { int set, got; } cases[] = {{-5, 0}, {37, 37}, {140, 100}};
    for (const auto& c : cases) {
        slider->setPercent(c.set);
        EXPECT_EQ(slider->getPercent(), c.got);
    }
    // The loop ended on 140, clamped to 100, so the ball sits at the right end of the bar, in the
    // bar's own coordinates and at half its height.
    EXPECT_EQ(slider->getBallPosition(), (Point2{200, 10}));
    EXPECT_EQ(reported.size(), 4u);  // setPercent reports nothing
}

TEST_F(Widgets, ScrollPaneStacksFromTheTopAndItsInnerSizeNeverShrinksBelowThePane)
{
    ScrollPane* pane = ScrollPane::create({300, 200});
    pane->setLayoutType(ScrollPane::Layout::Vertical);
    sheet->addChild(pane);
    EXPECT_EQ(pane->getInnerContainerSize(), (Extent2{300, 200}));
    // Smaller than the pane in both directions, so both are raised back to the pane's size.
    pane->setInnerContainerSize({100, 50});
    EXPECT_EQ(pane->getInnerContainerSize(), (Extent2{300, 200}));

    std::vector<ViewElement*> rows;
    for (int i = 0; i < 3; ++i) {
        auto* row = TextLabel::create("row " + std::to_string(i), "", 20);  // anchor (0.5, 0.5), 50 x 24
        pane->addChild(row, 0, i);
        rows.push_back(row);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->getParent(), pane->getInnerContainer());
        // The box is placed, not the anchor: a centred anchor still gives x 0, and the tops go
        // down from 200, so the rows start at y 176, 152 and 128.
        EXPECT_EQ(rows[i]->getBoundingBox(), (Rect2{0, 200.0f - 24.0f * (i + 1), 50, 24}));
    }
    // Children added to the pane really live in its inner container, yet lookup by tag on the pane
    // still finds them.
    EXPECT_EQ(pane->getChildByTag(1), rows[1]);

    pane->setInnerContainerSize({300, 500});  // rows follow the top edge
    EXPECT_EQ(rows[0]->getBoundingBox().maxY(), 500.0f);
    // The offset is that of the inner container's bottom edge: 200 - 500 = -300 lines up the tops,
    // and 0 lines up the bottoms.
    EXPECT_EQ(pane->getScrollOffset().y, -300.0f);  // the top in view
    host.drag({150, 100}, {150, 400}, 3);           // drag up: scroll towards the bottom, stop at the edge
    EXPECT_EQ(pane->getScrollOffset().y, 0.0f);

    pane->removeAllChildren();
    EXPECT_EQ(pane->getInnerContainer()->getChildrenCount(), 0u);
    // The pane's own count covers the inner container itself, which removeAllChildren must spare
    // because later children go into it.
    EXPECT_EQ(pane->getChildrenCount(), 1u);  // the inner container stays
}

TEST_F(Widgets, ListPaneFitsItsInnerSizeToItsItems)
{
    ListPane* list = ListPane::create({200, 100});
    list->setItemsMargin(10);
    sheet->addChild(list);
    for (int i = 0; i < 4; ++i) {
        auto* item = TextLabel::create("item", "", 20, {200, 30});
        item->setAnchorPoint({0, 0});
        list->pushBackItem(item);
    }
    // The margin goes between items, not around them: four items have three gaps, 150 in all, and
    // the last item rests at y 0.
    EXPECT_EQ(list->getInnerContainerSize().height, 4 * 30 + 3 * 10.0f);
    EXPECT_EQ(list->getItem(3)->getPosition().y, 0.0f);
    list->removeItem(0);
    // Three items and two gaps: 90 + 20.
    EXPECT_EQ(list->getInnerContainerSize().height, 110.0f);
    list->removeItem(0);
    EXPECT_EQ(list->getInnerContainerSize().height, 100.0f);  // 70 is less than the view: grown to it
    EXPECT_EQ(list->getItemCount(), 2u);
    // Items hang from the top even when they do not fill the view: 100 - 30 = 70, leaving the
    // space below the last one.
    EXPECT_EQ(list->getItem(0)->getPosition().y, 70.0f);
}

TEST_F(Widgets, PushButtonShowsItsStateAndZoomsWhilePressed)
{
    PushButton* b = PushButton::create("btn.png", "btn_down.png");
    b->setPosition(200, 200);
    b->setPressedActionEnabled(true);
    b->setTitleText("Đăng nhập");
    b->setTitleFontName("UTM American Sans");
    b->setTitleFontSize(26);
    sheet->addChild(b);
    EXPECT_EQ(b->getNormalTextureSize(), (Extent2{64, 64}));  // a missing image: the placeholder size
    // The title is centred in the button, half of 64 on each axis.
    EXPECT_EQ(b->getTitleLabel()->getPosition(), (Point2{32, 32}));
    host.press({200, 200});
    EXPECT_EQ(b->getCurrentTexture()->getName(), "btn_down.png");
    EXPECT_FLOAT_EQ(b->getPressZoom(), 1.1f);
    // The finger is still down but off the button, so the normal image returns before the release.
    host.move({400, 400});
    EXPECT_EQ(b->getCurrentTexture()->getName(), "btn.png");
    host.release({400, 400});
    EXPECT_EQ(host.findByText("Đăng nhập"), b);  // the button, by its title
    EXPECT_EQ(b->getPressZoom(), 1.0f);

    // An enlarged touch area: twice as wide about the centre.
    b->setTouchAreaScale(2.0f, 1.0f);
    // The button is 64 wide and centred at 200. Doubling its half-width of 32 makes the area reach
    // 64 to each side, so 60 hits and 70 misses.
    EXPECT_TRUE(b->hitTest({200 + 60, 200}));
    EXPECT_FALSE(b->hitTest({200 + 70, 200}));
}

TEST_F(Widgets, TextMenuFiresOncePerTapOnTheSameItem)
{
    TextMenu* menu = TextMenu::create();
    int taps = 0;
    TextLabel* item = menu->addItem("Quên mật khẩu", "Arial Rounded MT Bold", 28, [&] { ++taps; });
    item->setAnchorPoint({0, 0.5f});
    item->setPosition(100, 100);
    sheet->addChild(menu);
    host.tap(item);
    EXPECT_EQ(taps, 1);
    // The press starts on the item but ends elsewhere, which must not count; nor may the tap after
    // it, which misses the item altogether.
    host.drag(item->getWorldCenter(), {900, 600}, 2);
    host.tapAt({900, 600});
    EXPECT_EQ(taps, 1);
}
