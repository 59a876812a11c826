/*
 * Checks the fixed tables of ChessConst: piece types, board order, start cells and picture names.
 * Most cases list ids with expected results and include ids that belong to no piece, since lookups
 * have to answer for those as well.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/Singleton.h"
#include "games/chess/ChessConst.h"

TEST(ChessConst, TypeIdOfEveryIdAndOfStrangers)
{
    // getTypeId answers 700 for whatever it has no entry for, unknown ids and both generals
    // included. It therefore disagrees with rounding down to the hundred, which gives 100 for 141;
    // code that needs to recognise a general cannot rely on this type.
    const struct { int32_t id; int32_t type; } cases[] = {
        {231, 200}, {232, 200}, {251, 200}, {252, 200},
        {321, 300}, {322, 300}, {361, 300}, {362, 300},
        {401, 400}, {402, 400}, {481, 400}, {482, 400},
        {511, 500}, {512, 500}, {571, 500}, {572, 500},
        {611, 600}, {612, 600}, {671, 600}, {672, 600},
        {701, 700}, {782, 700},
        {141, 700}, {142, 700},  // the generals have no entry of their own
        {0, 700}, {-1, 700}, {403, 700}, {999, 700},
    };
    const ChessConst* chess = Singleton<ChessConst>::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(chess->getTypeId(c.id), c.type);
    }
}

TEST(ChessConst, BoardOrderIsDarkThenLightOneHigher)
{
    const auto& ids = ChessConst::boardOrder();
    const int32_t dark[] = {141, 231, 251, 321, 361, 401, 481, 511, 571, 611, 671, 701, 721, 741, 761, 781};
    // A piece and its light counterpart are 16 slots and one id apart: 401 is in slot 5 and 402 in
    // slot 21. Other code reads the colour from the slot or from the parity of the id, so both
    // patterns must hold.
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(ids[i], dark[i]);
        EXPECT_EQ(ids[i + 16], dark[i] + 1);
    }
    EXPECT_TRUE(ChessConst::isKnownId(572));
    EXPECT_FALSE(ChessConst::isKnownId(573));
    EXPECT_FALSE(ChessConst::isKnownId(0));
    EXPECT_FALSE(ChessConst::isKnownId(791));
}

TEST(ChessConst, StartCellsFillBothCampsOnce)
{
    // The second argument of startCell moves just the outermost soldiers one row forward: 701 and
    // 781 from row 6 to 5, 702 and 782 from row 3 to 4. The others listed start on the same cell
    // either way.
    const struct { int32_t id; Location normal; Location vip; } cases[] = {
        {141, {4, 9}, {4, 9}}, {142, {4, 0}, {4, 0}},
        {231, {3, 9}, {3, 9}}, {252, {5, 0}, {5, 0}},
        {361, {6, 9}, {6, 9}}, {322, {2, 0}, {2, 0}},
        {481, {8, 9}, {8, 9}}, {402, {0, 0}, {0, 0}},
        {511, {1, 7}, {1, 7}}, {572, {7, 2}, {7, 2}},
        {671, {7, 9}, {7, 9}}, {612, {1, 0}, {1, 0}},
        {701, {0, 6}, {0, 5}}, {781, {8, 6}, {8, 5}}, {741, {4, 6}, {4, 6}},
        {702, {0, 3}, {0, 4}}, {782, {8, 3}, {8, 4}}, {722, {2, 3}, {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(ChessConst::startCell(c.id, false).equals(&c.normal));
        EXPECT_TRUE(ChessConst::startCell(c.id, true).equals(&c.vip));
    }
    // Uses the advanced layout, where the camps come closest, with soldiers on rows 4 and 5. The
    // set rejects a repeated cell, so two pieces sharing a start would fail here.
    std::set<std::pair<int, int>> cells;
    for (int32_t id : ChessConst::boardOrder()) {
        const Location at = ChessConst::startCell(id, true);
        EXPECT_TRUE(cells.emplace(at.x, at.y).second) << id;
        EXPECT_EQ(ChessConst::isLightId(id), at.y <= 4) << id;
    }
}

TEST(ChessConst, PictureNames)
{
    // Within a pair the odd id gives the dark picture and the even one the light. Ids just outside
    // the table, and a negated valid one, must give an empty name rather than a neighbour's
    // picture.
    const struct { int32_t id; const char* picture; } cases[] = {
        {141, "dark_general.png"}, {142, "light_general.png"}, {251, "dark_advisor.png"},
        {322, "light_elephant.png"}, {401, "dark_chariot.png"}, {572, "light_cannon.png"},
        {671, "dark_horse.png"}, {782, "light_solider.png"},
        {0, ""}, {143, ""}, {791, ""}, {-141, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ChessConst::pictureOf(c.id), c.picture);
    }
}
