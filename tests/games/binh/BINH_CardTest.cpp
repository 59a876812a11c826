/*
 * Pins the static rules that turn a card id and a size into a picture name, a rank and a suit,
 * without creating a sprite. Ids run from 0 to 51 in blocks of four per rank, and the remainder
 * within a block picks the letter and the suit. The tests cover sample cards, the uniqueness of
 * the names, and ids or sizes outside the tables.
 */
#include "games/binh/BINH_Card.h"

#include <climits>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(BINH_Card, PictureFilesFollowRankThenLetter)
{
    // Id 34 is 8 * 4 + 2: the ninth rank counting from 2, which is 10, and the third letter, R.
    // The small size puts an s before the name.
    const struct { int id; int size; const char* file; } cases[] = {
        {0, BINH_Card::SIZE_MEDIUM, "Card/2B.png"},
        {1, BINH_Card::SIZE_MEDIUM, "Card/2T.png"},
        {2, BINH_Card::SIZE_MEDIUM, "Card/2R.png"},
        {3, BINH_Card::SIZE_MEDIUM, "Card/2C.png"},
        {4, BINH_Card::SIZE_MEDIUM, "Card/3B.png"},
        {34, BINH_Card::SIZE_MEDIUM, "Card/10R.png"},
        {36, BINH_Card::SIZE_MEDIUM, "Card/JB.png"},
        {51, BINH_Card::SIZE_MEDIUM, "Card/AC.png"},
        {0, BINH_Card::SIZE_SMALL, "Card/s2B.png"},
        {47, BINH_Card::SIZE_SMALL, "Card/sKC.png"},
        {51, BINH_Card::SIZE_SMALL, "Card/sAC.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(BINH_Card::pictureFile(c.id, c.size), c.file);
    }
    EXPECT_EQ(BINH_Card::pictureName(34, BINH_Card::SIZE_MEDIUM), "10R.png");  // the table entry has no folder
    EXPECT_EQ(BINH_Card::pictureName(34, BINH_Card::SIZE_SMALL), "s10R.png");

    // The set drops duplicates, so two cards or sizes sharing a name would bring the count below
    // 52 * 2 = 104.
    std::set<std::string> files;
    for (int id = 0; id < BINH_Card::kCardCount; ++id)
        for (int size : {BINH_Card::SIZE_MEDIUM, BINH_Card::SIZE_SMALL})
            files.insert(BINH_Card::pictureFile(id, size));
    EXPECT_EQ(files.size(), 104u);  // every card and size its own picture
}

TEST(BINH_Card, UnknownIdsShowTheFaceDownPicture)
{
    // -1 and 52 sit just outside the valid range, and the two extremes catch arithmetic done on an
    // id before its range is checked.
    for (int id : {-1, 52, -2, 1000, 53, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(BINH_Card::isKnownId(id));
        EXPECT_EQ(BINH_Card::pictureFile(id, BINH_Card::SIZE_MEDIUM), "poker_52.png");
        EXPECT_EQ(BINH_Card::pictureFile(id, BINH_Card::SIZE_SMALL), "small_poker_52.png");
        EXPECT_EQ(BINH_Card::pictureName(id, BINH_Card::SIZE_MEDIUM), "");
        EXPECT_EQ(BINH_Card::rankOf(id), BINH_Card::RANK_NONE);
        EXPECT_EQ(BINH_Card::suitOf(id), BINH_Card::SUIT_NONE);
    }
    // A size without pictures names no file, so the sprite keeps what it shows.
    for (int size : {0, 3, -1}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(BINH_Card::pictureFile(5, size), "");
        // The size is decided before the id: without a known size even the face-down picture is
        // not named.
        EXPECT_EQ(BINH_Card::pictureFile(-1, size), "");
    }
    EXPECT_STREQ(BINH_Card::rankText(13), "");
    EXPECT_STREQ(BINH_Card::rankText(-1), "");
    EXPECT_STREQ(BINH_Card::pictureLetter(4), "");
}

TEST(BINH_Card, RankAndSuitOfAnId)
{
    // Id 45 is 11 * 4 + 1, so its rank is 2 + 11 = 13, the king, and remainder 1 makes it a spade.
    const struct { int id; int rank; int suit; } cases[] = {
        {0, BINH_Card::RANK_2, BINH_Card::SUIT_CLUB},  // the letters run club, spade, heart, diamond
        {1, BINH_Card::RANK_2, BINH_Card::SUIT_SPADE},
        {2, BINH_Card::RANK_2, BINH_Card::SUIT_HEART},
        {3, BINH_Card::RANK_2, BINH_Card::SUIT_DIAMOND},
        {34, BINH_Card::RANK_10, BINH_Card::SUIT_HEART},
        {39, BINH_Card::RANK_JACK, BINH_Card::SUIT_DIAMOND},
        {40, BINH_Card::RANK_QUEEN, BINH_Card::SUIT_CLUB},
        {45, BINH_Card::RANK_KING, BINH_Card::SUIT_SPADE},
        {48, BINH_Card::RANK_ACE, BINH_Card::SUIT_CLUB},
        {49, BINH_Card::RANK_ACE, BINH_Card::SUIT_SPADE},
        {50, BINH_Card::RANK_ACE, BINH_Card::SUIT_HEART},
        {51, BINH_Card::RANK_ACE, BINH_Card::SUIT_DIAMOND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(BINH_Card::rankOf(c.id), c.rank);
        EXPECT_EQ(BINH_Card::suitOf(c.id), c.suit);
    }
    EXPECT_EQ(BINH_Card::RANK_ACE, 14);
    // The suit numbers do not rise with the remainder, so code must look them up here and not
    // compute them from the id.
    EXPECT_EQ(BINH_Card::SUITS[0], 3);
    EXPECT_EQ(BINH_Card::SUITS[1], 1);
    EXPECT_EQ(BINH_Card::SUITS[2], 2);
    EXPECT_EQ(BINH_Card::SUITS[3], 4);
}

}  // namespace
