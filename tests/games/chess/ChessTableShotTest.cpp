// The two chess tables drawn headless with their own art: Cờ tướng in mid-game with the
// hints of a picked piece, Cờ úp after a reveal and a capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "games/chess/CT_BasePopup.h"
#include "games/chess/ChessAvatar.h"
#include "games/chess/ChessControlLayer.h"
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
    using TableFixture<Table>::TableFixture;

    void addPictures() override
    {
        auto& store = platform::TextureStore::instance();
        for (const char* side : {"dark_", "light_"})
            for (const char* kind : {"general", "advisor", "elephant", "chariot", "cannon", "horse", "solider"})
                store.remove(std::string(side) + kind + ".png");
        for (const char* name : {"co/piece_up.png", "banco.jpg", "suggest.png", "suggest_eat.png", "movie_select.png"})
            store.remove(name);
    }

    // The nine files and ten rows, in both views, lie on the drawn board picture with equal
    // margins left and right, as the art draws its lines; a game's end turns the view back.
    void expectCellsOnTheBoard(const platform::Rect2& board)
    {
        auto* table = this->table;
        for (int32_t local : {kOwner, kOther}) {
            SCOPED_TRACE(local == kOwner ? "the owner's view" : "the other's view");
            this->startGame(local);
            float lowest = board.maxX(), highest = board.minX();
            for (int x = 0; x < 9; ++x)
                for (int y = 0; y < 10; ++y) {
                    const Display* d = table->board().getDisplay(x, y);
                    ASSERT_NE(d, nullptr);
                    EXPECT_TRUE(board.contains({d->x, d->y})) << "cell (" << x << ", " << y << ") off the board";
                    lowest = std::min(lowest, d->x);
                    highest = std::max(highest, d->x);
                }
            EXPECT_NEAR(lowest - board.minX(), board.maxX() - highest, 2.5f) << "the files sit off the board's centre";
            this->deliver("FINISH", finish<Table>("Lan", 1, "Minh", -1));
            this->host.advance(Table::kResultCountdownStart + 1.0);
        }
    }
};

// The art set without the board picture, as an install that lost the file.
template <class Table>
class NoBoardPicture : public RealArt<Table> {
protected:
    void addPictures() override
    {
        RealArt<Table>::addPictures();
        auto& store = platform::TextureStore::instance();
        const std::filesystem::path assets = store.getAssetRoot();
        root = std::filesystem::temp_directory_path() / ("orvanta-no-board-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        for (const auto& entry : std::filesystem::directory_iterator(assets))
            if (entry.path().filename() != "banco.jpg")
                std::filesystem::create_symlink(entry.path(), root / entry.path().filename());
        store.setAssetRoot(root.string());
        this->host.allowMissingImages();  // the one miss is the point
    }
    void TearDown() override
    {
        RealArt<Table>::TearDown();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

template <class Table, bool Wide = false>
class ChessShot : public RealArt<Table> {
protected:
    ChessShot() : RealArt<Table>(Wide ? platform::Extent2{1280, 720} : platform::Extent2{960, 640}) {}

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

    // Every dialog of the table, on both screen shapes: its texts on its body and its buttons
    // inside its frame.
    void shootEveryDialog(const std::string& prefix)
    {
        auto& t = *this;
        using Layer = typename Table::Layer;
        const struct {
            const char* name;
            std::function<void()> open;
        } dialogs[] = {
            {"settings", [&] {
                 t.deliver("JOIN_ROOM", joinRoom({kLan, kMinh}));
                 t.table->onSelectedItemLayerIdx(Layer::kSetting);
             }},
            {"invite", [&] {
                 Bytes waiting = chess_protocol::waitingEntry("Hoàng", 21, true);
                 const Bytes other = chess_protocol::waitingEntry("Thảo", 22, false);
                 waiting.insert(waiting.end(), other.begin(), other.end());
                 t.deliver("client_listWaitingHandlerRs", waiting);
             }},
            {"resign", [&] {
                 t.startGame();
                 t.table->onSelectedItemLayerIdx(Layer::kResign);
             }},
            {"leave", [&] { t.table->onSelectedItemLayerIdx(Layer::kBack); }},
            {"take-back", [&] { t.deliverBare("UNDO"); }},
            {"result", [&] {
                 t.deliver("FINISH", finish<Table>("Lan", 1, "Minh", -1));
                 t.host.advance(Table::kResultCountdownStart - 7 + 0.5);  // shown at 7
             }},
        };
        for (const auto& d : dialogs) {
            SCOPED_TRACE(d.name);
            d.open();
            t.host.advance(1.2);
            CT_BasePopup* popup = t.host.template findByType<CT_BasePopup>();
            ASSERT_NE(popup, nullptr);
            // The dialog's drawn body: its panel, or the picture a sizeless panel holds.
            platform::Rect2 body = popup->getContent()->getWorldBoundingBox();
            if (popup->getContent()->getContentSize().width <= 0)
                for (auto* picture : t.host.template findAllOfType<platform::Picture>())
                    if (picture->getParent() == popup->getContent() && picture->isVisible() &&
                        picture->getWorldBoundingBox().size.width > body.size.width)
                        body = picture->getWorldBoundingBox();
            std::vector<platform::Rect2> placed;
            for (auto* button : t.host.template findAllOfType<platform::PushButton>()) {
                if (!button->isVisibleInTree() || !popup->isAncestorOf(button))
                    continue;
                const platform::Rect2 b = button->getWorldBoundingBox();
                for (const platform::Rect2& other : placed)
                    EXPECT_FALSE(b.intersects(other)) << "two buttons over each other";
                placed.push_back(b);
                if (b.midY() > body.minY() + body.size.height * 0.8f)
                    continue;  // the close cross stands on the frame's corner
                EXPECT_TRUE(b.minX() >= body.minX() - 0.5f && b.maxX() <= body.maxX() + 0.5f && b.minY() >= body.minY() - 0.5f &&
                            b.maxY() <= body.maxY() + 0.5f)
                    << "a button off the dialog's frame";
            }
            EXPECT_GT(t.shoot((prefix + "-dialog-" + d.name + ".png").c_str()), 8u);
            popup->onClose();
            t.host.frame();
        }
    }


    std::shared_ptr<platform::TreeRenderer> renderer;
    std::filesystem::path dir;
};

// A table on a window of the given size in pixels.
template <class Game, int Width, int Height>
struct Framed {
    using Table = Game;
    static constexpr float kWidth = Width, kHeight = Height;
};

template <class Case>
class OnAScreenOfItsShape : public RealArt<typename Case::Table> {
protected:
    OnAScreenOfItsShape() : RealArt<typename Case::Table>({Case::kWidth, Case::kHeight}) {}
};

using CoTuongShot = ChessShot<CoTuongBoard>;
using CoUpShot = ChessShot<CoUpBoard>;
using CoTuongWideShot = ChessShot<CoTuongBoard, true>;
using CoUpWideShot = ChessShot<CoUpBoard, true>;
using Twins = ::testing::Types<CoTuongBoard, CoUpBoard>;
TYPED_TEST_SUITE(RealArt, Twins);
TYPED_TEST_SUITE(NoBoardPicture, Twins);
using Shapes = ::testing::Types<Framed<CoTuongBoard, 960, 640>, Framed<CoUpBoard, 960, 640>,
                                Framed<CoTuongBoard, 1280, 720>, Framed<CoUpBoard, 1280, 720>,
                                Framed<CoTuongBoard, 1024, 768>, Framed<CoUpBoard, 1024, 768>>;
TYPED_TEST_SUITE(OnAScreenOfItsShape, Shapes);

}  // namespace

// With its picture the board is drawn from the art, and no plain board lies under it.
TYPED_TEST(RealArt, TheBoardPictureHoldsEveryCell)
{
    auto* table = this->table;
    EXPECT_EQ(table->boardGrid(), nullptr);
    ASSERT_TRUE(table->boardPicture()->isVisible());
    const platform::Rect2 board = table->boardPicture()->getWorldBoundingBox();
    EXPECT_NEAR(board.size.width, 960.0f * 0.521484f, 0.01f);
    this->expectCellsOnTheBoard(board);
}

// An install that lost the board picture draws a plain board in its place, not a stretched
// placeholder, with the files spaced as on the art.
TYPED_TEST(NoBoardPicture, APlainBoardHoldsEveryCell)
{
    auto* table = this->table;
    EXPECT_FALSE(table->boardPicture()->isVisible()) << "no stretched placeholder";
    ASSERT_NE(table->boardGrid(), nullptr);
    const platform::Rect2 board{960.0f * 3.25f / 20.0f, 0, 960.0f * 0.521484f, 640};
    this->expectCellsOnTheBoard(board);
    EXPECT_EQ(this->host.template findAllOfType<ChessBoardGrid>().size(), 1u) << "one grid, turned with the view";
}

// Whatever the screen's shape, the board fits on it and every piece stands on the crossing of
// its file and row as the art draws them: files 59.3 apart from 30.8, rows 63.06 apart from
// 27.4 below the picture's top edge.
TYPED_TEST(OnAScreenOfItsShape, EveryPieceStandsOnItsCrossing)
{
    auto* table = this->table;
    const platform::Picture* board = table->boardPicture();
    ASSERT_TRUE(board->isVisible());
    const platform::Extent2 v = platform::ScreenHost::instance().getVisibleSize();
    const platform::Rect2 drawn = board->getWorldBoundingBox();
    EXPECT_GE(drawn.minY(), -0.5f);
    EXPECT_LE(drawn.maxY(), v.height + 0.5f) << "the board runs off the screen";
    EXPECT_GE(drawn.minX(), 0.0f);
    EXPECT_LE(drawn.maxX(), v.width);
    const float top = board->getContentSize().height;
    for (int32_t local : {kOwner, kOther}) {
        SCOPED_TRACE(local == kOwner ? "the owner's view" : "the other's view");
        this->startGame(local);
        int checked = 0;
        for (int slot = 0; slot < 32; ++slot) {
            auto* p = table->board().pieceAtSlot(slot);
            if (!p || !p->sprite || p->eaten || !p->display)
                continue;
            // The owner has file 8 on the left and row 0 at the bottom; the other the reverse.
            const int x = p->display->location.x, y = p->display->location.y;
            const int file = local == kOwner ? 8 - x : x;
            const int row = local == kOwner ? 9 - y : y;
            const platform::Point2 crossing =
                board->convertToWorldSpace({30.8f + 59.3f * static_cast<float>(file), top - 27.4f - 63.06f * static_cast<float>(row)});
            const platform::Point2 centre = p->sprite->getWorldCenter();
            SCOPED_TRACE("cell (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            EXPECT_NEAR(centre.x, crossing.x, 2.0f);
            EXPECT_NEAR(centre.y, crossing.y, 2.0f);
            ++checked;
        }
        EXPECT_EQ(checked, 32);
        this->deliver("FINISH", finish<typename TypeParam::Table>("Lan", 1, "Minh", -1));
        this->host.advance(TypeParam::Table::kResultCountdownStart + 1.0);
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

TEST_F(CoTuongWideShot, WaitingWithTheOtherReady)
{
    deliver("JOIN_ROOM", joinRoom({kLan, kMinh}));
    deliverBare("READY");
    host.frame();
    ASSERT_TRUE(table->otherPanel()->getReadyMark()->isVisible());
    host.advance(0.25);
    EXPECT_GT(shoot("cotuong-wide-waiting-ready.png"), 8u) << "a real picture, not a blank frame";
}

TEST_F(CoUpWideShot, AfterAReveal)
{
    startGame();
    deliver("MOVE", moveEcho<CoUpBoard>(512, 1, 9, 598, 321, false, false, 402));
    host.advance(0.3);
    EXPECT_GT(shoot("coup-wide-reveal-capture.png"), 8u) << "a real picture, not a blank frame";
}

TEST_F(CoTuongShot, EveryDialog) { shootEveryDialog("cotuong"); }
TEST_F(CoUpShot, EveryDialog) { shootEveryDialog("coup"); }
TEST_F(CoTuongWideShot, EveryDialog) { shootEveryDialog("cotuong-wide"); }
TEST_F(CoUpWideShot, EveryDialog) { shootEveryDialog("coup-wide"); }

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
