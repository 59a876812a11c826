/*
 * Checks a card node by itself, without a table: which picture an id gives, which touches hit the
 * card once it is scaled and turned, and what a clone takes over. Each test sets up a TestHost
 * before it creates a card. Only the touch test runs a screen, since it maps points to the world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "games/tala/TALA_Card.h"
#include "platform/input/Touch.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Sheet.h"

namespace {

platform::Touch touchAt(platform::Point2 p)
{
    platform::Touch t;
    t.location = p;
    return t;
}

}  // namespace

TEST(TALA_Card, PicturesByIdAndFaceDownForTheRest)
{
    platform::testing::TestHost host;
    // Ids outside -1 to 51 fall back to -1 and the back picture. The faces fit id / 4 for the rank
    // and id % 4 for the suit letter: 36 gives 9 and 0, the tenth rank and B.
    const struct {
        int id;
        int storedId;
        const char* picture;
    } cases[] = {
        {-1, -1, "poker_52.png"}, {0, 0, "Card/AB.png"}, {51, 51, "Card/KC.png"}, {36, 36, "Card/10B.png"},
        {52, -1, "poker_52.png"}, {-2, -1, "poker_52.png"}, {1000, -1, "poker_52.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TALA_Card* card = TALA_Card::create(c.id);
        EXPECT_EQ(card->id, c.storedId);
        EXPECT_EQ(card->getImageName(), c.picture);
        EXPECT_EQ(card->state, kCardStateNormal);
        EXPECT_FALSE(card->selectable);
        EXPECT_EQ(card->home, platform::Point2{});
    }
}

TEST(TALA_Card, TouchesNearTheCornersOfAScaledAndRotatedCard)
{
    platform::testing::TestHost host;
    platform::Sheet* sheet = platform::Sheet::create();
    TALA_Card* card = TALA_Card::create(5);
    const platform::Extent2 image = card->getImageSize();
    ASSERT_GT(image.width, 0);
    card->setPosition(300, 200);
    card->setScale(0.8f, 1.3f);
    card->setRotation(30);
    sheet->addChild(card);
    host.runScreen(sheet);

    // The corner (w/2, h/2) of the centred rect, just inside and just outside, mapped to the world.
    for (const float k : {0.98f, 1.02f}) {
        SCOPED_TRACE(k);
        // Local points start at the image's corner, not its centre: k = 0.98 gives 0.99 of the
        // width, inside, and k = 1.02 gives 1.01, outside.
        const platform::Point2 local{image.width * (0.5f + 0.5f * k), image.height * (0.5f + 0.5f * k)};
        const platform::Point2 world = card->convertToWorldSpace(local);
        EXPECT_EQ(card->containsTouchLocation(touchAt(world)), k < 1.0f);
    }
    const platform::Rect2 rect = card->getRect();
    EXPECT_FLOAT_EQ(rect.origin.x, -image.width / 2);
    EXPECT_FLOAT_EQ(rect.origin.y, -image.height / 2);
    EXPECT_FLOAT_EQ(rect.size.width, image.width);
}

TEST(TALA_Card, CloneKeepsThePictureAndPlaceButNotTheTablesMarks)
{
    platform::testing::TestHost host;
    TALA_Card* card = TALA_Card::create(17);
    card->setPosition(40, 50);
    card->setAnchorPoint({0.2f, 0.7f});
    card->selectable = true;
    card->savedZOrder = 9;
    card->home = {1, 2};
    TALA_Card* copy = card->clone();
    EXPECT_NE(copy, card);
    EXPECT_EQ(copy->getTexture(), card->getTexture());
    EXPECT_EQ(copy->id, 17);
    EXPECT_EQ(copy->state, kCardStateNormal);
    EXPECT_EQ(copy->getPosition(), (platform::Point2{40, 50}));
    EXPECT_EQ(copy->getAnchorPoint(), (platform::Point2{0.2f, 0.7f}));
    // The marks set above differ from the values expected here, so a clone that copied every field
    // would fail.
    EXPECT_FALSE(copy->selectable);
    EXPECT_EQ(copy->savedZOrder, 0);
    EXPECT_EQ(copy->home, platform::Point2{});
}
