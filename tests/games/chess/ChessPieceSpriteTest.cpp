/*
 * Checks the pictures of the chess scene: how piece sprites and move hints are made, and how a
 * board places, swaps and drops the sprites of its pieces. TestHost supplies the screen, and the
 * images put in TextureStore decide which names have a picture. The board tests work in one order:
 * add the pictures, set up the position, lay out the cells, then add sprites to a table view. They
 * then inspect the children of that view or the sprite that a piece holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "games/chess/ChessBoardModel.h"
#include "games/chess/ChessConst.h"
#include "games/chess/SpritePiece.h"
#include "games/chess/SuggestSprite.h"
#include "platform/base/DebugLog.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/TestHost.h"
#include "tests/games/chess/ChessSceneTesting.h"

using namespace chess_scene;
using platform::testing::TestHost;

TEST(SpritePiece, IsNoneUnlessAnImageHasTheName)
{
    TestHost host{{960, 640}, TestHost::Images::Any};
    // A folder that doesn't exist keeps the app's own pictures out, so dark_horse.png, added next,
    // is the one name here with a real image.
    platform::TextureStore::instance().setAssetRoot(std::string(ORVANTA_SOURCE_DIR) + "/no-such-assets");
    addImage("dark_horse.png", 40, 44);
    // The store now knows this name, but only as a placeholder. create() has to tell that from an
    // image and return null, so a check that the name is known would not do.
    platform::TextureStore::instance().get("light_horse.png");  // asked for once already: a placeholder exists
    const struct {
        const char* file;
        bool made;
    } cases[] = {
        {"dark_horse.png", true},
        {"light_horse.png", false},
        {"no_such_piece.png", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SpritePiece* sprite = SpritePiece::create(c.file, 7);
        ASSERT_EQ(sprite != nullptr, c.made);
        if (!sprite)
            continue;
        EXPECT_EQ(sprite->getIndex(), 7);
        EXPECT_EQ(sprite->getImageName(), c.file);
        EXPECT_FALSE(sprite->getTexture()->isPlaceholder());
        EXPECT_EQ(sprite->getContentSize().width, 40.0f);
        EXPECT_EQ(sprite->getContentSize().height, 44.0f);
    }
}

// Unlike a piece sprite, a hint is made even without an image, and its placeholder needs a width
// above zero to be touchable. The cell given to create() can be changed later through the setters.
TEST(SuggestSprite, KeepsItsCellAndStandsInWithAPlaceholder)
{
    TestHost host{{960, 640}, TestHost::Images::Any};
    platform::TextureStore::instance().setAssetRoot(std::string(ORVANTA_SOURCE_DIR) + "/no-such-assets");
    SuggestSprite* hint = SuggestSprite::create("suggest_eat.png", 3, 8);
    ASSERT_NE(hint, nullptr) << "a hint is never none: the player must be able to touch it";
    EXPECT_TRUE(hint->getTexture()->isPlaceholder());
    EXPECT_GT(hint->getContentSize().width, 0.0f);
    EXPECT_EQ(hint->getX(), 3);
    EXPECT_EQ(hint->getY(), 8);
    hint->setX(0);
    hint->setY(9);
    EXPECT_EQ(hint->getX(), 0);
    EXPECT_EQ(hint->getY(), 9);
}

// --- the board's pictures

template <class Board>
class PieceSprites : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = platform::ViewElement::create();
        host.runScreen(table);
    }

    // The order matters: pictures have to be in the store before addPieceSprite() asks for them,
    // and layOut() has to run before sprites are placed by the display points. Names in missing
    // get no picture, while the position is set up in full.
    void setUpWithSprites(const std::vector<std::string>& missing = {})
    {
        if (!missing.empty())  // the app's own pictures must not stand in for the missing ones
            platform::TextureStore::instance().setAssetRoot(std::string(ORVANTA_SOURCE_DIR) + "/no-such-assets");
        addPiecePictures(missing);
        board->initPositionBoard(0);
        layOut(*board);
        for (int s = 0; s < Board::kPieces; ++s) {
            auto* piece = board->pieceAtSlot(s);
            board->addPieceSprite(piece, ChessConst::pictureOf(piece->id), table, 50.0f);
        }
    }

    TestHost host;
    platform::ViewElement* table = nullptr;
    std::unique_ptr<Board> board = std::make_unique<Board>();
};

using Boards = ::testing::Types<CoTuongBoardModel, CoUpBoardModel>;
TYPED_TEST_SUITE(PieceSprites, Boards);

// Sprites stand on whole coordinates: a display point with x = 10.7 would put its sprite at 10.
// The scale is the cell size over the picture width, 50 / 40 = 1.25.
TYPED_TEST(PieceSprites, EachPieceStandsOnItsCellWithItsSlotAsIndex)
{
    this->setUpWithSprites();
    const auto sprites = childrenOfType<SpritePiece>(this->table);
    ASSERT_EQ(sprites.size(), 32u);
    for (int s = 0; s < TypeParam::kPieces; ++s) {
        SCOPED_TRACE(s);
        auto* piece = this->board->pieceAtSlot(s);
        ASSERT_NE(piece->sprite.get(), nullptr);
        EXPECT_EQ(piece->sprite->getIndex(), s);
        EXPECT_EQ(piece->sprite->getParent(), this->table);
        EXPECT_EQ(piece->sprite->getZOrder(), 1);
        EXPECT_EQ(piece->sprite->getPosition().x, std::trunc(piece->display->x));
        EXPECT_EQ(piece->sprite->getPosition().y, std::trunc(piece->display->y));
        EXPECT_FLOAT_EQ(piece->sprite->getScale(), 50.0f / 40.0f);
    }
}

// The light horses 612 and 672 share one picture, so a single missing name costs two sprites and
// leaves 32 - 2 = 30.
TYPED_TEST(PieceSprites, AMissingPictureLeavesThatPieceOffTheScreenAndTheRestInPlace)
{
    // Capture has to start before the setup, because the missing name is logged while the sprites
    // are being added.
    platform::LogCapture log;
    this->setUpWithSprites({"light_horse.png"});
    EXPECT_EQ(childrenOfType<SpritePiece>(this->table).size(), 30u);
    for (int32_t id : {612, 672}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(this->board->getPieceById(id)->sprite.get(), nullptr);
        EXPECT_TRUE(log.contains("light_horse.png"));
    }
    EXPECT_NE(this->board->getPieceById(611)->sprite.get(), nullptr);
    // The rules go on without the picture.
    EXPECT_FALSE(this->board->getAvailableMove(this->board->getPieceById(612)).empty());
}

// A captured piece gets its sprite at kSpriteParking and not on a cell. Adding a sprite to the
// same piece again must take the first one off the table at once: no frame runs before the
// children are compared.
TYPED_TEST(PieceSprites, ACapturedPieceWaitsOffTheBoardAndANewSpriteReplacesTheOld)
{
    addPiecePictures();
    this->board->initPositionBoard(0);
    layOut(*this->board);
    auto* horse = this->board->getPieceById(612);
    horse->eaten = true;
    SpritePiece* first = this->board->addPieceSprite(horse, "light_horse.png", this->table, 50.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition().x, TypeParam::kSpriteParking.x);
    EXPECT_EQ(first->getPosition().y, TypeParam::kSpriteParking.y);
    SpritePiece* second = this->board->addPieceSprite(horse, "light_horse.png", this->table, 50.0f);
    EXPECT_EQ(childrenOfType<SpritePiece>(this->table), std::vector<SpritePiece*>{second});
    EXPECT_EQ(this->board->addPieceSprite(nullptr, "light_horse.png", this->table, 50.0f), nullptr);
    EXPECT_EQ(this->board->addPieceSprite(horse, "light_horse.png", nullptr, 50.0f), nullptr);
}

// Each way starts from a full table of 32 sprites, so an empty table afterwards shows that this
// way alone removed them.
TYPED_TEST(PieceSprites, TheBoardTakesItsSpritesAlongWhenItIsSetUpAgainOrCleared)
{
    for (const char* how : {"set up again", "snapshot", "cleared"}) {
        SCOPED_TRACE(how);
        this->setUpWithSprites();
        ASSERT_EQ(childrenOfType<SpritePiece>(this->table).size(), 32u);
        if (std::string(how) == "set up again")
            this->board->initPositionBoard(0);
        else if (std::string(how) == "snapshot")
            this->board->beginSnapshot(0);
        else
            this->board->clear();
        this->host.frame();
        EXPECT_TRUE(childrenOfType<SpritePiece>(this->table).empty()) << "a second game would stack its pieces";
    }
}

TEST(CoUpPieceSprites, ARevealShowsTheRealPieceAndItsTakeBackTurnsItDownAgain)
{
    TestHost host;
    addPiecePictures();
    auto* table = platform::ViewElement::create();
    host.runScreen(table);
    auto board = std::make_unique<CoUpBoardModel>();
    board->initPositionBoard(0);
    layOut(*board);
    auto* piece = board->getPieceById(401);  // face down on (0, 9): moves as a chariot
    ASSERT_NE(board->addPieceSprite(piece, "co/piece_up.png", table, 50.0f), nullptr);

    // The last argument is the id revealed by the move: 401 travels as a chariot to (0, 8) and
    // then shows the picture of 611. takeBack() covers it again and returns it to (0, 9), so the
    // next move can start from the same place.
    ASSERT_TRUE(board->movePiece(piece, 0, 8, 611));
    EXPECT_EQ(piece->sprite->getImageName(), "dark_horse.png");
    ASSERT_TRUE(board->takeBack());
    EXPECT_EQ(piece->sprite->getImageName(), "co/piece_up.png");

    ASSERT_TRUE(board->movePiece(piece, 0, 8));  // no reveal: the picture stays down both ways
    EXPECT_EQ(piece->sprite->getImageName(), "co/piece_up.png");
    ASSERT_TRUE(board->takeBack());
    EXPECT_EQ(piece->sprite->getImageName(), "co/piece_up.png");

    auto* general = board->getPieceById(142);  // face up from the start: nothing to swap
    board->addPieceSprite(general, "light_general.png", table, 50.0f);
    // Called directly with a different id, to show that a face-up piece keeps its picture.
    board->swapPiece(general, 612);
    EXPECT_EQ(general->sprite->getImageName(), "light_general.png");
}
