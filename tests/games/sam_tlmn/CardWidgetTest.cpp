/*
 * Puts single cards on a sheet and checks what they show, how they scale and how they react to
 * touch, for both twins alike. A touch goes from the test host to the card's invisible button, and
 * from there to the listener with the card's id. The listener's return value then decides whether
 * the card raises or lowers itself. Without a listener the touch passes through to whatever lies
 * beneath.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/motion/TintMotion.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "tests/games/sam_tlmn/ShedWidgets.h"

using namespace shedtest;
using platform::testing::TestHost;

namespace {

template <class Twin>
struct Listener : Twin::Card::Delegate {
    // Returned from each tap. True tells the card that the listener has dealt with the choice, so
    // the card leaves its own state alone.
    bool handled = false;
    std::vector<int> heard;
    std::function<void(int)> during;  // what the seat does inside the tap
    bool onChooseCard_(int id) override
    {
        // Noted before the callback runs, so the tap is on record even when the callback takes the
        // card off the table.
        heard.push_back(id);
        // Calling an empty std::function throws, and most tests set no callback.
        if (during)
            during(id);
        return handled;
    }
};

template <class Twin>
struct CardWidget : ::testing::Test {
    using Card = typename Twin::Card;
    TestHost host{{960, 640}, TestHost::Images::Any};  // 960 x 640: a chosen card stands 640 * 0.5 / 20 = 16 higher
    platform::Sheet* table = nullptr;
    void SetUp() override
    {
        table = platform::Sheet::create();
        host.runScreen(table);
    }
    // The table holds the card from here on. The returned pointer is only for looking, and must
    // not be used once the card has been removed and a frame has passed.
    Card* placed(int id, float x = 300, float y = 200)
    {
        Card* card = Twin::CardManager::getCard(id);
        card->setPosition(x, y);
        table->addChild(card);
        return card;
    }
};

using Twins = ::testing::Types<SamTwin, TlmnTwin>;
TYPED_TEST_SUITE(CardWidget, Twins, TwinNames);

}  // namespace

TYPED_TEST(CardWidget, ShowsTheFileOfItsIdUnderAnInvisibleButtonOfTheSameImage)
{
    const struct { int id; const char* file; } cases[] = {
        {1, "Card/3B.png"}, {48, "Card/AC.png"}, {49, "Card/2B.png"}, {52, "Card/2C.png"},
        {-1, "Card/0.png"}, {53, "Card/0.png"}, {0, "Card/0.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto* card = this->placed(c.id);
        EXPECT_EQ(card->getId(), c.id);
        // Fatal on failure, because the next line indexes the children.
        ASSERT_EQ(card->getChildrenCount(), 2u);
        EXPECT_EQ(card->getChildren()[0], card->getPicture());  // the button lies over the picture
        EXPECT_EQ(card->getPicture()->getImageName(), c.file);
        EXPECT_EQ(card->getButton()->getNormalTexture()->getName(), c.file);
        EXPECT_EQ(card->getButton()->getOpacity(), 0);
        EXPECT_FALSE(card->isChoosed());
    }
}

TYPED_TEST(CardWidget, SizingFixesTheWidthAloneWithOneScale)
{
    // At 90 x 120, a width of 60 means a scale of 2/3 and a height of 80. Both requested heights,
    // 1000 and 90, must be ignored.
    addImage("Card/3B.png", 90, 120);
    auto* card = this->placed(1);
    const platform::Extent2 before = card->getContentSize();
    for (const platform::Extent2 size : {platform::Extent2{60, 1000}, platform::Extent2{60, 90}}) {
        SCOPED_TRACE(size.height);
        card->setContentSize(size);
        EXPECT_FLOAT_EQ(card->getScaleX(), 60.0f / 90.0f);
        EXPECT_FLOAT_EQ(card->getScaleY(), 60.0f / 90.0f);
        // The request ends up in the scale; the card's own content size stays as it was.
        EXPECT_EQ(card->getContentSize(), before);
        EXPECT_NEAR(card->getPicture()->getWorldBoundingBox().size.width, 60.0f, 1e-3);
        EXPECT_NEAR(card->getPicture()->getWorldBoundingBox().size.height, 80.0f, 1e-3);
    }

    card->setAnchorP({0, 0});  // both children, so the touch area stays over what is seen
    EXPECT_EQ(card->getPicture()->getAnchorPoint(), (platform::Point2{0, 0}));
    EXPECT_EQ(card->getButton()->getAnchorPoint(), (platform::Point2{0, 0}));
}

TYPED_TEST(CardWidget, TapAsksTheListenerAndTogglesOnlyWhenItDeclines)
{
    const struct {
        const char* why;
        bool handled;
        bool cancel;           // the touch leaves through a cancel
        int reports;           // to the listener, after two touches
        bool chosenAfterOne;
        bool chosenAfterTwo;
    } cases[] = {
        {"declined: the card raises, then lowers", false, false, 2, true, false},
        {"handled: the listener chose the cards itself", true, false, 2, false, false},
        {"cancelled: nothing", false, true, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Listener<TypeParam> seat;
        seat.handled = c.handled;
        auto* card = this->placed(17);
        card->setEventCard(&seat);
        // Taken once, while the card is down. The second touch lands on the same point, so a card
        // raised by 16 must still be hit there.
        const platform::Point2 at = card->getButton()->getWorldCenter();
        for (int touch = 0; touch < 2; ++touch) {
            if (c.cancel) {
                this->host.press(at);
                this->host.cancel(at);
            } else {
                this->host.tapAt(at);
            }
            const bool expected = touch == 0 ? c.chosenAfterOne : c.chosenAfterTwo;
            EXPECT_EQ(card->isChoosed(), expected);
            EXPECT_FLOAT_EQ(card->getPicture()->getPosition().y, expected ? 16.0f : 0.0f);
            // The button has to rise with the picture, or the touch area would stay behind.
            EXPECT_FLOAT_EQ(card->getButton()->getPosition().y, expected ? 16.0f : 0.0f);
        }
        EXPECT_EQ(seat.heard, std::vector<int>(c.reports, 17));
        // The listener ends with this pass of the loop, so its card must leave the table first.
        // That also clears the spot for the next card.
        card->removeFromParent();
    }
}

TYPED_TEST(CardWidget, CardWithoutListenerTakesNoTouch)
{
    // A board card over a button must not swallow its taps.
    int under = 0;
    auto* button = platform::PushButton::create("under.png");
    button->setPosition(300, 200);
    button->setTouchCallback([&](platform::Widget*, platform::TouchPhase phase) {
        // Adds one when a press ends on the button, and nothing for its other phases.
        under += phase == platform::TouchPhase::Ended;
    });
    // Added before the card, so the card lies on top of it.
    this->table->addChild(button);
    auto* card = this->placed(5, 300, 200);
    this->host.tapAt({300, 200});
    EXPECT_EQ(under, 1);
    EXPECT_FALSE(card->isChoosed());

    Listener<TypeParam> seat;
    card->setEventCard(&seat);
    // With a listener the card keeps the tap for itself, so the button's count stays at 1.
    this->host.tapAt({300, 200});
    EXPECT_EQ(under, 1);
    EXPECT_EQ(seat.heard, std::vector<int>{5});

    card->setEventCard(nullptr);  // given back: the listener is never called again
    this->host.tapAt({300, 200});
    EXPECT_EQ(under, 2);
    EXPECT_EQ(seat.heard, std::vector<int>{5});
}

TYPED_TEST(CardWidget, ListenerMayLayTheHandOutAgainInsideTheTap)
{
    Listener<TypeParam> seat;
    auto* card = this->placed(9);
    card->setEventCard(&seat);
    // The listener returns false, so the card goes on to toggle itself after it has left the
    // table. It has to outlive its own tap.
    seat.during = [&](int) { this->table->removeAllChildren(); };  // the cards go, new ones come
    this->host.tapAt(card->getButton()->getWorldCenter());
    this->host.frame();  // the pool lets the old card go; nothing may touch it afterwards
    EXPECT_EQ(seat.heard, std::vector<int>{9});
    EXPECT_EQ(this->table->getChildrenCount(), 0u);
}

TYPED_TEST(CardWidget, BlackDarkensThePictureOverATenthOfASecond)
{
    auto* card = this->placed(30);
    card->setBlack();
    this->host.advance(0.05);
    // Halfway through, the picture must still be lighter than the final 150, which rules out a
    // sudden jump.
    EXPECT_GT(card->getPicture()->getColor().r, 150);
    this->host.advance(0.05);
    EXPECT_EQ(card->getPicture()->getColor(), (platform::Rgb3{150, 150, 150}));
}
