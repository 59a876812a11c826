/*
 * Pins down how a card id becomes a picture and how a touch is matched to a card. Ids run from 0
 * to 51 as (rank - 1) * 4 + suit, with the suits in the order B, T, R, C, and other ids end up
 * face down. The last two tests cover the geometry: a rectangle centred on the anchor point, and
 * the hit test that uses the same rectangle. The functions are static, so the tests need no scene.
 */
#include "games/tala/TALA_CardFace.h"

#include <climits>
#include <set>
#include <string>

#include <gtest/gtest.h>

using platform::Extent2;
using platform::Point2;

TEST(TALA_CardFace, PictureOfEachIdComesFromTheNameTable)
{
    // For example 45 is 11 * 4 + 1, the twelfth rank and the second suit, so QT.
    const struct { int id; const char* file; } cases[] = {
        {0, "Card/AB.png"},  {3, "Card/AC.png"},   {4, "Card/2B.png"},
        {36, "Card/10B.png"}, {39, "Card/10C.png"}, {40, "Card/JB.png"},
        {45, "Card/QT.png"}, {50, "Card/KR.png"},  {51, "Card/KC.png"},
        {-1, "poker_52.png"},  // face down: no folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(TALA_CardFace::pictureFile(c.id), c.file);
    }
}

TEST(TALA_CardFace, IdsFromOutsideTheTableShowFaceDown)
{
    // Covers both neighbours of the valid range and the limits of 16-bit and 32-bit integers; none
    // of them may be used as an index into the name table.
    for (const int id : {52, 53, -2, 32767, -32768, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(TALA_CardFace::pictureFile(id), "poker_52.png");
        EXPECT_EQ(TALA_CardFace::faceName(id), "");
        EXPECT_EQ(TALA_CardFace::normalize(id), TALA_CardFace::kFaceDown);
        EXPECT_FALSE(TALA_CardFace::isShowable(id));
    }
    // The face-down id -1 counts as showable and is kept as it is, unlike the stray ids above,
    // although it has no face name.
    for (const int id : {-1, 0, 51}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(TALA_CardFace::normalize(id), id);
        EXPECT_TRUE(TALA_CardFace::isShowable(id));
    }
}

TEST(TALA_CardFace, EveryIdRoundTripsThroughRankAndSuit)
{
    // Indexed by rank - 1, because ranks start at 1: id 39 has rank 10 and suit 3, giving
    // "10C.png".
    const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const char suits[] = {'B', 'T', 'R', 'C'};
    std::set<std::string> names;
    for (int id = 0; id < TALA_CardFace::kCardCount; ++id) {
        SCOPED_TRACE(id);
        const int rank = TALA_CardFace::rankOf(id);
        const int suit = TALA_CardFace::suitOf(id);
        ASSERT_GE(rank, 1);
        ASSERT_LE(rank, 13);
        ASSERT_GE(suit, 0);
        ASSERT_LE(suit, 3);
        EXPECT_EQ(TALA_CardFace::idOf(rank, suit), id);
        EXPECT_EQ(TALA_CardFace::faceName(id), std::string(ranks[rank - 1]) + suits[suit] + ".png");
        names.insert(TALA_CardFace::faceName(id));
    }
    // Fewer than 52 entries would mean that two ids share a picture.
    EXPECT_EQ(names.size(), 52u);
    EXPECT_EQ(TALA_CardFace::rankOf(3), 1);    // the four aces first
    EXPECT_EQ(TALA_CardFace::rankOf(48), 13);  // the kings last
}

TEST(TALA_CardFace, RectIsCentredOnTheAnchor)
{
    const auto r = TALA_CardFace::cardRect(Extent2(80, 110));
    EXPECT_EQ(r, platform::Rect2(-40, -55, 80, 110));
}

TEST(TALA_CardFace, TouchTestRunsFromTheAnchorPoint)
{
    const Extent2 size(80, 110);
    // Local points count from the picture's bottom-left corner. With anchor 0.5 the rectangle is
    // centred at (40, 55) and spans the whole picture; with anchor 0 it spans -40 to 40 by -55 to
    // 55, so (60, 100) misses.
    const struct { const char* why; Point2 anchor; Point2 local; bool hit; } cases[] = {
        {"centre", {0.5f, 0.5f}, {40, 55}, true},
        {"just inside bottom-left", {0.5f, 0.5f}, {0.5f, 0.5f}, true},
        {"just inside top-right", {0.5f, 0.5f}, {79.5f, 109.5f}, true},
        {"just left of the card", {0.5f, 0.5f}, {-0.5f, 55}, false},
        {"just above the card", {0.5f, 0.5f}, {40, 110.5f}, false},
        // The rect follows the anchor, not the picture: with anchor (0, 0) it
        // is centred on the bottom-left corner.
        {"anchor 0: below-left of the corner", {0, 0}, {-39, -54}, true},
        {"anchor 0: top-right of the picture", {0, 0}, {60, 100}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TALA_CardFace::containsLocal(c.local, c.anchor, size), c.hit);
    }
}
