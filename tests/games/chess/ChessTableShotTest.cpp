// The two chess tables drawn headless with their own art: Cờ tướng in mid-game with the
// hints of a picked piece, Cờ úp after a reveal and a capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "games/chess/SuggestSprite.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/ScreenShot.h"
#include "tests/games/chess/ChessTableTesting.h"

using namespace chess_table;

namespace {

template <class Table>
class ChessShot : public TableFixture<Table> {
protected:
    // The art under assets/, not the solid stand-ins other tests of this run may have added.
    void addPictures() override
    {
        auto& store = platform::TextureStore::instance();
        for (const char* side : {"dark_", "light_"})
            for (const char* kind : {"general", "advisor", "elephant", "chariot", "cannon", "horse", "solider"})
                store.remove(std::string(side) + kind + ".png");
        for (const char* name : {"co/piece_up.png", "banco.jpg", "suggest.png", "suggest_eat.png", "movie_select.png"})
            store.remove(name);
    }

    void SetUp() override
    {
        platform::RenderServices::install();
        renderer = platform::TreeRenderer::offscreen(*this->host.host().view());
        ASSERT_TRUE(renderer);
        this->host.host().setRenderer(renderer);
        dir = platform::testing::shotFolder("chess");
        TableFixture<Table>::SetUp();
    }

    void TearDown() override
    {
        TableFixture<Table>::TearDown();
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

}  // namespace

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
