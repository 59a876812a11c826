/*
 * Checks the display of captured pieces at three levels: a single picture with its count, a map of
 * six such items, and the counter that decides which map and item to change. Captures enter
 * through the counter, which picks the map by colour and passes on the id and the new count; the
 * map then picks the item by kind. A map has no items until it is laid out for a game, and laying
 * it out again discards the earlier ones. The last test feeds the counter ids that must change
 * nothing, starting with one decoded from a real payload.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "games/chess/CU_DataMove.h"
#include "games/chess/ChessCaptureTally.h"
#include "games/chess/ChessProtocol.h"
#include "games/chess/ItemPieceEat.h"
#include "games/chess/PieceEatMap.h"
#include "platform/room/PayloadBuffer.h"
#include "platform/testing/TestHost.h"
#include "tests/games/chess/ChessProtocolTesting.h"
#include "tests/games/chess/ChessSceneTesting.h"

using namespace chess_scene;
using platform::testing::TestHost;

namespace {

// The order is that of the map's item indexes, and the words are parts of picture file names.
// "solider" must keep this spelling, or the names built from it will not match.
const char* const kKindWords[] = {"chariot", "cannon", "horse", "advisor", "elephant", "solider"};

// What a map shows: each item's text and whether it is bright, in kind order.
struct Shown {
    std::vector<std::string> texts;
    std::vector<bool> bright;
    // The defaulted comparison lets a test compare a complete map in one step, so an unwanted
    // change in another item also fails.
    bool operator==(const Shown&) const = default;
};

// Besides collecting, this asserts that picture and text share one opacity, either full or dimmed.
// It reads each item without a null check, so the map must have been laid out first.
Shown shownBy(const PieceEatMap& map)
{
    Shown out;
    for (int k = 0; k < PieceEatMap::kKinds; ++k) {
        const ItemPieceEat* item = map.getItem(k);
        out.texts.push_back(item->getTxtItemPiece()->getString());
        const uint8_t picture = item->getItemPiece()->getOpacity();
        const uint8_t text = item->getTxtItemPiece()->getOpacity();
        EXPECT_EQ(picture, text) << k << ": the picture and its count fade together";
        EXPECT_TRUE(picture == 255 || picture == PieceEatMap::kDimmed) << k;
        out.bright.push_back(picture == 255);
    }
    return out;
}

const Shown kUntouched = {{"x0", "x0", "x0", "x0", "x0", "x0"}, {false, false, false, false, false, false}};

class Tally : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pictures are registered before any item is created, because an item takes its image
        // and drawn size from them.
        addPiecePictures();
        table = platform::ViewElement::create();
        host.runScreen(table);
        bottom = PieceEatMap::create();
        top = PieceEatMap::create();
        table->addChild(bottom);
        table->addChild(top);
    }

    TestHost host;  // 960 x 640 visible
    platform::ViewElement* table = nullptr;
    PieceEatMap* bottom = nullptr;
    PieceEatMap* top = nullptr;
};

}  // namespace

// The item lays itself out from its 65 by 20 box, and the expected positions repeat that
// arithmetic.
TEST_F(Tally, AnItemShowsItsKindsPictureAndACountBesideIt)
{
    const struct {
        int32_t id;
        const char* picture;
    } cases[] = {
        {231, "dark_advisor.png"},  {252, "light_advisor.png"}, {361, "dark_elephant.png"},
        {482, "light_chariot.png"}, {571, "dark_cannon.png"},   {672, "light_horse.png"},
        {701, "dark_solider.png"},  {702, "light_solider.png"},
        {721, "light_solider.png"},  // the item's own table knows only the first dark soldier
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The picture is chosen from the id alone; no map is involved yet.
        ItemPieceEat* item = ItemPieceEat::create(0, c.id);
        EXPECT_EQ(item->getItemPiece()->getImageName(), c.picture);
        EXPECT_EQ(item->getContentSize().width, 65.0f);
        EXPECT_EQ(item->getContentSize().height, 20.0f);
        EXPECT_EQ(item->getAnchorPoint().x, 0.0f);
        EXPECT_EQ(item->getAnchorPoint().y, 0.5f);
        const platform::Picture* picture = item->getItemPiece();
        // This gives 0.325, the middle of the picture and not its left edge.
        EXPECT_FLOAT_EQ(picture->getPosition().x, 65.0f * 0.1f / 20.0f);
        EXPECT_FLOAT_EQ(picture->getPosition().y, 5.0f);
        // At 0.8 the 40-pixel art is 32 wide and reaches 16 to either side of its middle. The
        // text, anchored at its left, therefore starts at 0.325 + 16 + 3 = 19.325.
        EXPECT_FLOAT_EQ(picture->getScale(), 0.8f);
        const platform::TextWidget* text = item->getTxtItemPiece();
        EXPECT_EQ(text->getString(), "x0");
        EXPECT_EQ(text->getFontName(), "Arial Rounded MT Bold");
        EXPECT_EQ(text->getFontSize(), 20.0f);
        EXPECT_EQ(text->getAnchorPoint().x, 0.0f);
        EXPECT_FLOAT_EQ(text->getPosition().x, 65.0f * 0.1f / 20.0f + 16.0f + 3.0f) << "3 past the drawn picture";
        EXPECT_EQ(text->getParent(), item);
    }
}

// Art of another size is drawn as wide as the 40-pixel art the item is laid out for, and
// the count keeps its place beside it: a larger picture would run under the next item.
TEST_F(Tally, LargerArtIsDrawnAsWideAndTheCountKeepsItsPlace)
{
    // One size is above and one below the 40-pixel art: 80 must be scaled by 0.4 and 20 by 1.6,
    // both giving a width of 32.
    for (int width : {80, 20}) {
        SCOPED_TRACE(width);
        addImage("dark_chariot.png", width, width);
        ItemPieceEat* item = ItemPieceEat::create(0, 401);
        EXPECT_FLOAT_EQ(item->getItemPiece()->getScale() * static_cast<float>(width), 32.0f);
        EXPECT_FLOAT_EQ(item->getTxtItemPiece()->getPosition().x, 65.0f * 0.1f / 20.0f + 16.0f + 3.0f);
        const platform::Rect2 icon = item->getItemPiece()->getWorldBoundingBox();
        // The overlap is measured again after the text changes, since a new string may change the
        // size of the text.
        for (const char* count : {"x0", "x5"}) {
            item->getTxtItemPiece()->setString(count);
            EXPECT_GE(item->getTxtItemPiece()->getWorldBoundingBox().minX(), icon.maxX()) << count << " over the piece";
        }
    }
    // The loop leaves the picture registered at 20 by 20, so it is registered again at 40 by 44.
    addImage("dark_chariot.png", 40, 44);
}

// Position 0 is the top, at three quarters of the 640 height, and 1 the bottom, at one quarter.
// Colour and position are independent, so the four combinations are tried.
TEST_F(Tally, EachSetOfPicturesAndItsPlacesAtTheTopOrTheBottom)
{
    const struct {
        int position;
        bool showDark;
        float y;
    } cases[] = {{0, false, 480.0f}, {1, true, 160.0f}, {0, true, 480.0f}, {1, false, 160.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << (c.showDark ? " dark" : " light"));
        top->create(c.position, c.showDark);
        EXPECT_EQ(top->isShowDark(), c.showDark);
        EXPECT_FLOAT_EQ(top->getPosition().x, 24.0f);
        EXPECT_FLOAT_EQ(top->getPosition().y, c.y);
        EXPECT_EQ(top->getContentSize().width, 140.0f);
        EXPECT_EQ(top->getContentSize().height, 150.0f);
        EXPECT_EQ(shownBy(*top), kUntouched);
        // Places are in twentieths of the 140 by 150 map, in two columns and three rows: 10.5
        // gives x 73.5 and 19 gives y 142.5. The fourth item, the advisor, sits at 13 for light
        // pieces and at 12 for dark ones.
        const float xs[] = {0.2f, 10.5f, 0.2f, 10.5f, 0.2f, 10.5f};
        const float ys[] = {19.0f, 19.0f, 12.0f, c.showDark ? 12.0f : 13.0f, 5.0f, 5.0f};
        for (int k = 0; k < PieceEatMap::kKinds; ++k) {
            SCOPED_TRACE(kKindWords[k]);
            const ItemPieceEat* item = top->getItem(k);
            EXPECT_EQ(item->getItemPiece()->getImageName(),
                      std::string(c.showDark ? "dark_" : "light_") + kKindWords[k] + ".png");
            EXPECT_FLOAT_EQ(item->getPosition().x, 140.0f * xs[k] / 20.0f);
            EXPECT_FLOAT_EQ(item->getPosition().y, 150.0f * ys[k] / 20.0f);
        }
        // Laid out again for every game: the earlier items go, the new ones start faded.
        top->updateData(401 + (c.showDark ? 0 : 1), 2);
        top->create(c.position, c.showDark);
        // A frame passes before the children are counted. Six items, not twelve, show that the
        // second layout replaced the first.
        host.frame();
        EXPECT_EQ(childrenOfType<ItemPieceEat>(top).size(), 6u);
        EXPECT_EQ(shownBy(*top), kUntouched);
    }
}

// The map finds the item from the kind in the id: 781 is a soldier, item 5, and 251 an advisor,
// item 3. It does not compare colours, so light 482 still changes the chariot of this dark map;
// choosing the right map is left to the counter.
TEST_F(Tally, UpdateShowsTheCountOfOneKindAtFullOpacity)
{
    const struct {
        const char* why;
        int32_t id;
        int count;
        int kind;  // −1: nothing changes
        const char* text;
    } cases[] = {
        {"a general is never taken", 141, 1, -1, ""},
        {"the last soldier", 781, 3, 5, "x3"},
        {"a count back at 0 stays bright", 482, 0, 0, "x0"},
        {"the second advisor", 251, 1, 3, "x1"},
        {"no id at all", 0, 1, -1, ""},
        {"not a piece", 999, 1, -1, ""},
        {"a negative id", -401, 1, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The map is laid out anew for each case, otherwise an item brightened by the previous one
        // would still be bright.
        bottom->create(1, true);
        bottom->updateData(c.id, c.count);
        Shown expected = kUntouched;
        if (c.kind >= 0) {
            expected.texts[static_cast<size_t>(c.kind)] = c.text;
            expected.bright[static_cast<size_t>(c.kind)] = true;
        }
        EXPECT_EQ(shownBy(*bottom), expected);
    }
    bottom->updateData(781, 3);
    EXPECT_NE(host.findByText("x3"), nullptr) << "on the running screen";

    // A map that was never laid out returns null for its items, and an update must pass over that
    // quietly.
    PieceEatMap* empty = PieceEatMap::create();
    empty->updateData(781, 3);  // before the first game: no items, nothing to show
    EXPECT_EQ(empty->getItem(5), nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

// The second argument is true for a take-back and the third is true for a light piece. The return
// value is the new count of that kind and colour.
TEST_F(Tally, CapturesCountPerColourOnTheMapOfThatColour)
{
    // The owner's arrangement: the bottom counts the dark pieces the owner took.
    bottom->create(1, true);
    top->create(0, false);
    ChessCaptureTally tally;
    EXPECT_EQ(tally.updatePieceMap(481, false, false, bottom, top), 1);
    // 481 and 401 are different chariots of one colour, so they share a counter and the second
    // makes it 2.
    EXPECT_EQ(tally.updatePieceMap(401, false, false, bottom, top), 2);
    EXPECT_EQ(tally.updatePieceMap(702, false, true, bottom, top), 1);
    EXPECT_EQ(tally.count(401, false), 2);
    EXPECT_EQ(tally.count(402, true), 0) << "each colour has its own counters";
    EXPECT_EQ(shownBy(*bottom).texts[0], "x2");
    EXPECT_EQ(shownBy(*top).texts[5], "x1");
    EXPECT_EQ(shownBy(*top).texts[0], "x0");

    // The maps may come in either order; each colour still finds its own.
    EXPECT_EQ(tally.updatePieceMap(762, false, true, top, bottom), 2);
    EXPECT_EQ(shownBy(*top).texts[5], "x2");
    EXPECT_EQ(shownBy(*bottom).texts[5], "x0");

    // Taking back one of the two dark chariots lowers the count from 2 to 1, and the map follows.
    EXPECT_EQ(tally.updatePieceMap(481, true, false, bottom, top), 1);
    EXPECT_EQ(shownBy(*bottom).texts[0], "x1");
    EXPECT_EQ(tally.updatePieceMap(611, true, false, bottom, top), 0) << "a take-back never goes below none";
    EXPECT_EQ(shownBy(*bottom).texts[2], "x0");

    // An onlooker's table may pass no maps at all.
    EXPECT_EQ(tally.updatePieceMap(611, false, false, nullptr, nullptr), 1);
    tally.reset();
    EXPECT_EQ(tally.count(401, false), 0);
    EXPECT_EQ(tally.count(702, true), 0);
}

TEST_F(Tally, AMoveThatNamesNoCapturedPieceCountsNothing)
{
    // Cờ úp's 24-byte "MOVE": the capture flag set, the id left out, read as 0.
    platform::PayloadBuffer buffer(chess_protocol::move<CoUpProtocol>(1, true));
    ASSERT_EQ(buffer.bytes().size(), 24u);
    // The move is decoded and not filled in by hand, so the 0 passed on below is what the decoder
    // really gives for the short payload.
    platform::Retained<CU_DataMove> move = CU_DataMove::decode(buffer);
    ASSERT_TRUE(move);
    ASSERT_TRUE(move->captured);
    ASSERT_EQ(move->capturedId, 0);

    bottom->create(1, true);
    top->create(0, false);
    ChessCaptureTally tally;
    // Besides the missing id, the list holds the two generals, a number that is no piece, a
    // negative id and both ends of the int range, where careless arithmetic on the id would
    // overflow.
    for (int32_t id : {move->capturedId, 141, 142, 999, -402, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(id);
        for (bool color : {false, true}) {
            // A refusal answers -1, which differs from the 0 returned when a take-back finds
            // nothing to lower.
            EXPECT_EQ(tally.updatePieceMap(id, false, color, bottom, top), -1);
            EXPECT_EQ(tally.updatePieceMap(id, true, color, bottom, top), -1);
            EXPECT_EQ(tally.count(id, color), 0);
        }
    }
    EXPECT_EQ(shownBy(*bottom), kUntouched);
    EXPECT_EQ(shownBy(*top), kUntouched);
    // These twelve ids cover the six kinds in both colours, so a refused id that had slipped into
    // another counter would show up.
    for (int32_t id : {401, 402, 511, 512, 611, 612, 231, 232, 321, 322, 701, 702})
        EXPECT_EQ(tally.count(id, ChessConst::isLightId(id)), 0) << id;
}
