/*
 * Checks the card sprite: the picture it loads, its move between normal and raised, its handling
 * of taps and what a clone carries over. The fixture collects the cards posted under one notice,
 * so a test can see what a tap told the table. Movement is driven through setState directly, while
 * the tap test runs a sheet with a second widget under the card to show whether a touch got past
 * it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/binh/BINH_Card.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"

namespace {

class BINH_CardSpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A posted object of another type would be stored as null by the cast, so comparing an
        // entry with the card also checks what kind of object was posted.
        platform::NoticeBoard::instance().addObserver(this, "select BINH_Card", [this](platform::CountedObject* o) {
            selected.push_back(dynamic_cast<BINH_Card*>(o));
        });
    }
    platform::testing::TestHost host{{960, 640}, platform::testing::TestHost::Images::Any};
    std::vector<BINH_Card*> selected;
};

}  // namespace

TEST_F(BINH_CardSpriteTest, PicturesBySizeAndId)
{
    const struct {
        int id;
        int size;
        const char* picture;
    } cases[] = {
        {0, BINH_Card::SIZE_MEDIUM, "Card/2B.png"},   {1, BINH_Card::SIZE_MEDIUM, "Card/2T.png"},
        {36, BINH_Card::SIZE_MEDIUM, "Card/JB.png"},  {51, BINH_Card::SIZE_MEDIUM, "Card/AC.png"},
        {34, BINH_Card::SIZE_MEDIUM, "Card/10R.png"}, {47, BINH_Card::SIZE_SMALL, "Card/sKC.png"},
        {51, BINH_Card::SIZE_SMALL, "Card/sAC.png"},  {-1, BINH_Card::SIZE_MEDIUM, "poker_52.png"},
        {-1, BINH_Card::SIZE_SMALL, "small_poker_52.png"}, {52, BINH_Card::SIZE_MEDIUM, "poker_52.png"},
        {1000, BINH_Card::SIZE_SMALL, "small_poker_52.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        BINH_Card* card = BINH_Card::create(c.id);
        card->setCardSize(c.size);
        EXPECT_EQ(card->getImageName(), c.picture);
        // The id is kept as given even when it names no card: 1000 shows the face-down picture but
        // stays 1000.
        EXPECT_EQ(card->id, c.id);
        EXPECT_EQ(card->state, BINH_Card::CARD_STATE_NORMAL);
    }
}

TEST_F(BINH_CardSpriteTest, TheSameSizeReloadsNothingAndAnUnknownSizeOnlyStoresTheId)
{
    BINH_Card* card = BINH_Card::create(5);
    // The marker stands in for the loaded picture, so a reload shows up as a changed image name. A
    // new card is already medium, which makes the next call no change at all.
    card->setTexture(platform::TextureStore::instance().get("marker.png"));
    card->setCardSize(BINH_Card::SIZE_MEDIUM);
    EXPECT_EQ(card->getImageName(), "marker.png");
    card->setCardSize(7);
    // With size 7 in force the new id finds no picture to load, so the marker survives while the
    // id still becomes 9.
    card->setId(9);
    EXPECT_EQ(card->id, 9);
    EXPECT_EQ(card->getImageName(), "marker.png");
}

TEST_F(BINH_CardSpriteTest, RaiseAndLowerAroundTheHome)
{
    const struct {
        const char* why;
        platform::Point2 home;
        platform::Point2 start;
        platform::Point2 raised;
        platform::Point2 lowered;
    } cases[] = {
        {"a home", {100, 50}, {10, 10}, {100, 70}, {100, 50}},
        {"no home rises from where it stands and stays", {0, 0}, {30, 40}, {30, 60}, {30, 60}},
        {"a home at x = 0 counts as none", {0, 50}, {30, 40}, {30, 60}, {30, 60}},
        {"a fraction above 0 rounds up to a home", {0.2f, 0.5f}, {30, 40}, {0.2f, 20.5f}, {0.2f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        BINH_Card* card = BINH_Card::create(3);
        card->home = c.home;
        card->setPosition(c.start);
        // Raising adds 20 to y, counted from the home if there is one: home (100, 50) gives (100,
        // 70) although the card stood at (10, 10).
        card->setState(BINH_Card::CARD_STATE_RAISED);
        EXPECT_EQ(card->getPosition(), c.raised);
        card->setState(BINH_Card::CARD_STATE_NORMAL);
        EXPECT_EQ(card->getPosition(), c.lowered);
    }
}

TEST_F(BINH_CardSpriteTest, ATapRaisesAndTellsTheTableATapAgainLowers)
{
    platform::Sheet* sheet = platform::Sheet::create();
    int belowTaps = 0;
    platform::PushButton* below = platform::PushButton::create("below.png");
    below->setPosition(400, 300);
    // The scale makes the button reach under the card and beyond its edge. Otherwise a count of 0
    // would not prove that the card swallowed the tap.
    below->setScale(10);
    below->setTouchCallback([&](platform::Widget*, platform::TouchPhase phase) {
        belowTaps += phase == platform::TouchPhase::Ended;
    });
    sheet->addChild(below, 0);
    BINH_Card* card = BINH_Card::create(12);
    card->home = {400, 300};
    card->setPosition(400, 300);
    sheet->addChild(card, 1);
    host.runScreen(sheet);

    host.tapAt({402, 303});
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], card);
    EXPECT_EQ(card->state, BINH_Card::CARD_STATE_RAISED);
    EXPECT_EQ(card->getPosition(), (platform::Point2{400, 320}));
    // The offset is taken from where the card stood when touched: 402 - 400 and 303 - 300.
    // Measured after the raise, y would give -17.
    EXPECT_EQ(card->touchOffsetX, 2);
    EXPECT_EQ(card->touchOffsetY, 3);
    EXPECT_EQ(belowTaps, 0) << "the card swallows the touch it takes";

    host.tapAt({400, 320});
    EXPECT_EQ(card->state, BINH_Card::CARD_STATE_NORMAL);
    EXPECT_EQ(selected.size(), 1u) << "lowering posts nothing";

    const platform::Extent2 size = card->getImageSize();
    host.tapAt({400 + size.width, 300});  // beside the card
    EXPECT_EQ(belowTaps, 1);
    EXPECT_EQ(card->state, BINH_Card::CARD_STATE_NORMAL);
}

TEST_F(BINH_CardSpriteTest, CloneKeepsPictureStateIdPlaceAndAnchor)
{
    BINH_Card* card = BINH_Card::create(44);
    card->setCardSize(BINH_Card::SIZE_SMALL);
    card->setPosition(5, 6);
    card->setAnchorPoint({0.1f, 0.9f});
    // Raised before cloning, so the copy must take the lifted position as it is; lifting it again
    // would put it 20 too high.
    card->setState(BINH_Card::CARD_STATE_RAISED);
    BINH_Card* copy = card->clone();
    EXPECT_EQ(copy->getTexture(), card->getTexture());
    EXPECT_EQ(copy->state, BINH_Card::CARD_STATE_RAISED);
    EXPECT_EQ(copy->id, 44);
    EXPECT_EQ(copy->getPosition(), card->getPosition());
    EXPECT_EQ(copy->getAnchorPoint(), card->getAnchorPoint());
}
