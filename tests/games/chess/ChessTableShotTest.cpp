// The two chess tables drawn headless with their own art: Cờ tướng in mid-game with the
// hints of a picked piece, Cờ úp after a reveal and a capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "games/chess/ChessAvatar.h"
#include "games/chess/ChessBoardGrid.h"
#include "games/chess/PieceEatMap.h"
#include "games/chess/SuggestSprite.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/ScreenShot.h"
#include "platform/view/Picture.h"
#include "tests/games/chess/ChessTableTesting.h"

using namespace chess_table;

namespace {

// The table with the art under assets/, not the solid stand-ins other tests of this run add.
template <class Table>
class RealArt : public TableFixture<Table> {
protected:
    void addPictures() override
    {
        auto& store = platform::TextureStore::instance();
        for (const char* side : {"dark_", "light_"})
            for (const char* kind : {"general", "advisor", "elephant", "chariot", "cannon", "horse", "solider"})
                store.remove(std::string(side) + kind + ".png");
        for (const char* name : {"co/piece_up.png", "banco.jpg", "suggest.png", "suggest_eat.png", "movie_select.png"})
            store.remove(name);
    }
};

template <class Table>
class ChessShot : public RealArt<Table> {
protected:
    void SetUp() override
    {
        platform::RenderServices::install();
        renderer = platform::TreeRenderer::offscreen(*this->host.host().view());
        ASSERT_TRUE(renderer);
        this->host.host().setRenderer(renderer);
        dir = platform::testing::shotFolder("chess");
        RealArt<Table>::SetUp();
    }

    void TearDown() override
    {
        RealArt<Table>::TearDown();
        platform::ScreenCapture::instance().reset();
        this->host.host().setRenderer(nullptr);
        platform::RenderServices::uninstall();
        if (!platform::testing::keepShots())
            std::filesystem::remove_all(dir);
    }

    size_t shoot(const char* name) { return platform::testing::captureScreen(this->host, (dir / name).string()); }

    std::shared_ptr<platform::TreeRenderer> renderer;
    std::filesystem::path dir;
};

using CoTuongShot = ChessShot<CoTuongBoard>;
using CoUpShot = ChessShot<CoUpBoard>;
using Twins = ::testing::Types<CoTuongBoard, CoUpBoard>;
TYPED_TEST_SUITE(RealArt, Twins);

}  // namespace

// Without its picture the board is drawn plain, and the files are spaced as on the art the
// layout was made for, not by the placeholder's size: all nine fit on the drawn board.
TYPED_TEST(RealArt, AMissingBoardPictureIsDrawnPlainUnderTheCells)
{
    if (platform::TextureStore::instance().has("banco.jpg"))
        GTEST_SKIP() << "the board has its picture";
    auto* table = this->table;
    ASSERT_NE(table->boardGrid(), nullptr);
    EXPECT_FALSE(table->boardPicture()->isVisible()) << "no stretched placeholder";
    for (int32_t local : {kOwner, kOther}) {
        SCOPED_TRACE(local);
        this->startGame(local);
        const float step = 960.0f * 0.521484f * 59.3f / 536.0f;
        const float left = 960.0f * 3.25f / 20.0f;
        for (int x = 0; x < 9; ++x) {
            const Display* d = table->board().getDisplay(x, 0);
            ASSERT_NE(d, nullptr);
            EXPECT_NEAR(d->x, local == kOwner ? 184.8f + static_cast<float>(8 - x) * step
                                              : 628.8f - static_cast<float>(8 - x) * step, 0.01f);
            EXPECT_GT(d->x, left - 40.0f);
            EXPECT_LT(d->x, left + 960.0f * 0.521484f);
        }
        EXPECT_EQ(this->host.template findAllOfType<ChessBoardGrid>().size(), 1u) << "one grid, turned with the view";
        this->deliver("FINISH", finish<TypeParam>("Lan", 1, "Minh", -1));
        this->host.advance(TypeParam::kResultCountdownStart + 1.0);
    }
}

TEST_F(CoTuongShot, MidGameWithTheHintsOfAPickedCannon)
{
    startGame();
    const struct {
        int32_t id, x, y, capturedId;
    } moves[] = {
        {512, 4, 2, 0}, {671, 6, 7, 0}, {612, 2, 2, 0}, {781, 8, 5, 0},
        {482, 8, 1, 0}, {511, 1, 4, 0}, {512, 4, 6, 741}, {481, 8, 7, 0},
    };
    int32_t clock = 590;
    for (const auto& m : moves) {
        deliver("MOVE", moveEcho<CoTuongBoard>(m.id, m.x, m.y, clock--, m.capturedId));
        host.advance(0.3);
    }
    ASSERT_EQ(cellOf(512), (std::pair<int, int>{4, 6}));
    ASSERT_TRUE(piece(741)->eaten);
    ASSERT_TRUE(table->myTurn());
    // The cannon on (4, 6): free cells, and the soldier on (0, 6) to take over the one on (2, 6).
    ASSERT_TRUE(tapPiece(512));
    int plain = 0;
    for (int i = 0; table->hints().plainHint(i); ++i)
        plain += table->hints().plainHint(i)->isVisible() ? 1 : 0;
    EXPECT_EQ(plain, 6) << "two up the file, two down, one either way along the rank";
    ASSERT_NE(table->hints().captureHint(0), nullptr);
    EXPECT_TRUE(table->hints().captureHint(0)->isVisible());
    EXPECT_EQ(table->hints().captureHint(0)->getX(), 0);
    EXPECT_EQ(table->hints().captureHint(0)->getY(), 6);
    // The panels' side icons are drawn as wide as the art they were laid out for.
    for (auto* panel : {table->ownerPanel(), table->otherPanel()}) {
        const platform::Picture* icon = panel->getSideIcon();
        EXPECT_FLOAT_EQ(icon->getScale() * icon->getContentSize().width, 30.0f);
    }
    host.advance(0.25);
    EXPECT_GT(shoot("cotuong-mid-game-hints.png"), 8u) << "a real picture, not a blank frame";
}

TEST_F(CoUpShot, AfterARevealAndACapture)
{
    startGame();
    // The face-down piece on (1, 2) moves as a cannon onto the face-down one on (1, 9),
    // turning up a chariot; bob's face-down horse turns up an advisor.
    deliver("MOVE", moveEcho<CoUpBoard>(512, 1, 9, 598, 321, false, false, 402));
    host.advance(0.3);
    deliver("MOVE", moveEcho<CoUpBoard>(671, 6, 7, 595, 0, false, false, 231));
    host.advance(0.3);
    ASSERT_EQ(table->board().getPieceById(402, true)->sprite->getImageName(), "light_chariot.png");
    ASSERT_EQ(table->board().getPieceById(231, true)->sprite->getImageName(), "dark_advisor.png");
    ASSERT_TRUE(table->board().getPieceById(611)->eaten);
    EXPECT_GT(shoot("coup-reveal-capture.png"), 8u) << "a real picture, not a blank frame";
}

TEST_F(CoTuongShot, BackInARunningGameWithItsTalliesCountedAndNoMoveToTakeBack)
{
    // Light has taken a dark chariot, horse and soldier, dark a light horse; the owner comes back.
    const std::string board = snapshotText<CoTuongBoard>({{512, 4, 6}}, {401, 611, 741, 672});
    deliver("JOIN_ROOM", joinRoom({kLan, kMinh}, &board, kOther));
    host.frame();
    ASSERT_TRUE(table->bottomTally()->isVisible());
    ASSERT_TRUE(table->topTally()->isVisible());
    table->onSelectedItemLayerIdx(3);
    host.advance(0.25);
    ASSERT_TRUE(shows("Chưa có nước đi để xin đi lại."));
    EXPECT_GT(shoot("cotuong-rejoin-tallies.png"), 8u) << "a real picture, not a blank frame";
}
