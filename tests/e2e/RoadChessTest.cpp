#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "games/chess/CT_AlertPopup.h"
#include "games/chess/ChessAvatar.h"
#include "games/chess/ChessControlLayer.h"
#include "games/chess/ChessLayerXinThua.h"
#include "games/chess/ChessTongKet.h"
#include "games/chess/CoTuongBoard.h"
#include "games/chess/CoUpBoard.h"
#include "games/chess/ItemPieceEat.h"
#include "games/chess/ItemTongKet.h"
#include "games/chess/PieceEatMap.h"
#include "games/chess/SpritePiece.h"
#include "platform/view/TextWidget.h"
#include "tests/e2e/RoadFixture.h"
#include "tests/games/chess/ChessTableTesting.h"

namespace {

using roadtest::RoadTest;
using Bytes = platform::PayloadBuffer::Bytes;

// The two chess games.
template <class Table>
struct ChessRoad;

template <>
struct ChessRoad<CoTuongBoard> {
    static constexpr const char* kId = "COTUONG";
    static constexpr const char* kButton = "onBtnCoTuong";
    static constexpr const char* kZonePrefix = "CoTuong";
    static constexpr int kScene = kSceneCoTuong;
};

template <>
struct ChessRoad<CoUpBoard> {
    static constexpr const char* kId = "COUP";
    static constexpr const char* kButton = "onBtnCoUp";
    static constexpr const char* kZonePrefix = "CoUp";
    static constexpr int kScene = kSceneCoUp;
};

constexpr int32_t kLan = 2;    // the peer's number for the demo account in the game zone
constexpr int32_t kBob = 11;

template <class Table>
class ChessRoadTest : public RoadTest {
protected:
    using Road = ChessRoad<Table>;

    void SetUp() override
    {
        RoadTest::SetUp();
        // Keep-alives come on real time while the table runs on virtual time: the watchdog
        // has its own tests and must not end the road in the middle of a game.
        m_iMaxPing = SFSPingPong::maxPing;
        SFSPingPong::maxPing = 1000;
    }
    void TearDown() override
    {
        SFSPingPong::maxPing = m_iMaxPing;
        RoadTest::TearDown();
    }


    // The chess tables take in the session once a virtual second, so waiting here moves
    // virtual time, and only while replies wait to be taken; false after five real seconds.
    bool deliverUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < limit) {
            if (done())
                return true;
            auto client = SFSConnection::mClient;
            if (!client)
                return done();
            if (client->pendingEvents() == 0) {
                test.host().tick(0.0);
                client->waitForEvents(std::chrono::milliseconds(20));
                continue;
            }
            for (int frame = 0; frame < 90 && client->pendingEvents() > 0; ++frame)
                test.frame();
        }
        return done();
    }

    // Launch to the table: sign-in, the game, its first zone, the first free table, and the
    // join snapshot with bob seated next to the own player, who owns the table.
    Table* seatAtTheFirstFreeTable(AppDelegate& app)
    {
        const std::string p = Road::kZonePrefix;
        launchAndSignIn(app);
        if (HasFatalFailure())
            return nullptr;
        chooseGameAndFirstZone(Road::kButton, Road::kId, p + "Lobby", p + "TapSu");
        if (HasFatalFailure())
            return nullptr;
        joinFirstFreeTable(Road::kScene);
        if (HasFatalFailure())
            return nullptr;
        Table* table = test.findByType<Table>();
        EXPECT_NE(table, nullptr);
        if (!table)
            return nullptr;
        EXPECT_EQ(GVariables::m_iSfsId, kLan);
        EXPECT_TRUE(deliverUntil([&] {
            return table->otherPanel()->isVisible() && table->otherPanel()->getReadyMark()->isVisible() &&
                   table->startButton() && table->startButton()->isVisible();
        })) << boxTexts();
        return table;
    }

    // The table as the player sees it before the start.
    void expectTheWaitingTable(Table* table)
    {
        EXPECT_EQ(GVariables::m_sCurrentTable, "ban1");
        EXPECT_EQ(table->side(), 0) << "the own player owns the table";
        EXPECT_EQ(table->controlLayer()->getTxtInfo()->getString(), "Tập sự - Phòng: a - Bàn: 1");
        EXPECT_EQ(table->controlLayer()->getTxtBet()->getString(), "Cược: 1000");
        EXPECT_EQ(table->controlLayer()->getTxtTime()->getString(), "10:00 - 1:00");
        EXPECT_EQ(table->ownerPanel()->getTxtName()->getString(), "lan");
        EXPECT_EQ(table->ownerPanel()->getTxtMoney()->getString(), "150.000");
        EXPECT_EQ(table->otherPanel()->getTxtName()->getString(), "bob");
        EXPECT_EQ(table->otherPanel()->getTxtMoney()->getString(), "500.000");
        EXPECT_EQ(table->startButton()->getNormalTexture()->getName(), "btn_batdau.png");
        EXPECT_TRUE(openBoxes().empty()) << boxTexts();
    }

    void start(Table* table)
    {
        ASSERT_TRUE(test.tap(table->startButton()));
        ASSERT_TRUE(deliverUntil([&] { return table->state() == 11; })) << boxTexts();
        ASSERT_EQ(sent("START").size(), 1u);
        EXPECT_TRUE(table->myTurn());
        EXPECT_TRUE(table->board().hasBoard());
    }

    std::pair<int, int> cellOf(Table* table, int32_t id, bool open = true) { return chess_table::cellOf(table, id, open); }

    // The player's move by touch: the piece, then its hint on the target cell.
    void play(Table* table, int32_t id, int x, int y)
    {
        auto* piece = table->board().getPieceById(id);
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(piece->sprite.get(), nullptr);
        test.tapAt(piece->sprite->getWorldCenter());
        ASSERT_EQ(table->selectedPiece(), piece);
        const Display* target = table->board().getDisplay(x, y);
        ASSERT_NE(target, nullptr);
        test.tapAt({std::trunc(target->x), std::trunc(target->y)});
        EXPECT_TRUE(table->moveSent());
    }

    static Bytes moveOf(int32_t id, int32_t x, int32_t y)
    {
        platform::PayloadBuffer b;
        b.writeInt(id);
        b.writeInt(x);
        b.writeInt(y);
        if constexpr (std::is_same_v<Table, CoUpBoard>)
            b.writeBool(false);  // face down until this move
        return Bytes(b.data(), b.data() + b.length());
    }

    // The end of the result's countdown, then the leave item, its box and its OK.
    void leaveAfterTheResult(Table* table)
    {
        test.advance(Table::kResultCountdownStart + 0.5);
        EXPECT_EQ(table->resultScreen(), nullptr) << "the countdown closed it";
        EXPECT_FALSE(table->board().hasBoard());
        EXPECT_TRUE(table->startButton()->isVisible()) << "waiting for the next game";
        const size_t joins = sent("client_joinroom").size();
        ASSERT_TRUE(test.tap(table->controlLayer()->getItem(6)));
        auto* box = test.findByType<CT_AlertPopup>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getMessageLabel()->getString(), "Bạn có chắc muốn thoát khỏi bàn chơi");
        ASSERT_TRUE(test.tap(box->getOkButton()));
        ASSERT_NO_FATAL_FAILURE(backInTheLobbyRoom(joins));
    }

    int32_t m_iMaxPing = 20;
};

using CoTuongRoad = ChessRoadTest<CoTuongBoard>;
using CoUpRoad = ChessRoadTest<CoUpBoard>;

}  // namespace

// Start, sign in, Cờ tướng, the first zone and table; two moves, the second taking a soldier,
// bob resigns; the result, and back to the lobby.
TEST_F(CoTuongRoad, FromStartToACoTuongGameAndBackToTheLobby)
{
    AppDelegate app;
    CoTuongBoard* table = seatAtTheFirstFreeTable(app);
    ASSERT_NE(table, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectTheWaitingTable(table));
    const double moneyBefore = GVariables::selfInfo->money;
    ASSERT_NO_FATAL_FAILURE(start(table));

    // The cannon to the centre file; bob's cannon answers.
    ASSERT_NO_FATAL_FAILURE(play(table, 512, 4, 2));
    ASSERT_TRUE(deliverUntil([&] { return cellOf(table, 671) == std::pair<int, int>{6, 7}; })) << boxTexts();
    EXPECT_EQ(cellOf(table, 512), (std::pair<int, int>{4, 2}));
    EXPECT_EQ(sent("MOVE")[0].data, moveOf(512, 4, 2));
    EXPECT_TRUE(table->myTurn());
    EXPECT_EQ(table->otherTime(), 595);

    // Over the own soldier onto bob's: taken and counted.
    ASSERT_NO_FATAL_FAILURE(play(table, 512, 4, 6));
    ASSERT_TRUE(deliverUntil([&] { return table->resultScreen() != nullptr; })) << boxTexts();
    EXPECT_EQ(sent("MOVE")[1].data, moveOf(512, 4, 6));
    EXPECT_EQ(cellOf(table, 512), (std::pair<int, int>{4, 6}));
    EXPECT_TRUE(table->board().getPieceById(741)->eaten);
    EXPECT_EQ(table->bottomTally()->getItem(5)->getTxtItemPiece()->getString(), "x1");

    // bob gives up: the own player's win, shown once the board is reset.
    CT_TongKet* result = table->resultScreen();
    EXPECT_EQ(result->getTitle()->getString(), "Thắng cuộc");
    EXPECT_EQ(result->getFirstRow()->getNameText()->getString(), "lan");
    EXPECT_EQ(result->getSecondRow()->getNameText()->getString(), "bob");
    EXPECT_DOUBLE_EQ(table->ownerPanel()->getMoney(), 169000);
    EXPECT_EQ(table->ownerPanel()->getTxtMoney()->getString(), "169.000");
    EXPECT_EQ(GVariables::selfInfo->money, moneyBefore + 19000);
    EXPECT_DOUBLE_EQ(table->otherPanel()->getMoney(), 480000);
    test.advance(3.5);
    EXPECT_TRUE(result->isVisible());
    EXPECT_TRUE(sent("FINISH").empty()) << "the own player did not resign";
    ASSERT_NO_FATAL_FAILURE(leaveAfterTheResult(table));
}

// The same road to Cờ úp: the face-down cannon takes a face-down horse and turns up a chariot,
// bob's piece turns up an advisor, the own player resigns, the hidden pieces show, and back.
TEST_F(CoUpRoad, FromStartToACoUpGameAndBackToTheLobby)
{
    AppDelegate app;
    CoUpBoard* table = seatAtTheFirstFreeTable(app);
    ASSERT_NE(table, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectTheWaitingTable(table));
    ASSERT_NO_FATAL_FAILURE(start(table));
    EXPECT_EQ(table->board().getPieceById(512, false)->sprite->getImageName(), "co/piece_up.png");

    ASSERT_NO_FATAL_FAILURE(play(table, 512, 1, 9));
    ASSERT_TRUE(deliverUntil([&] { return cellOf(table, 231) == std::pair<int, int>{6, 7}; })) << boxTexts();
    EXPECT_EQ(sent("MOVE")[0].data, moveOf(512, 1, 9));
    EXPECT_EQ(cellOf(table, 402), (std::pair<int, int>{1, 9})) << "turned up as a chariot where it landed";
    EXPECT_EQ(table->board().getPieceById(402, true)->sprite->getImageName(), "light_chariot.png");
    EXPECT_TRUE(table->board().getPieceById(611)->eaten) << "the face-down horse on (1, 9)";
    EXPECT_EQ(table->bottomTally()->getItem(4)->getTxtItemPiece()->getString(), "x1") << "counted as what it was";
    EXPECT_EQ(table->board().getPieceById(231, true)->sprite->getImageName(), "dark_advisor.png");
    EXPECT_TRUE(table->myTurn());

    // The resign item, its question and its OK.
    ASSERT_TRUE(test.tap(table->controlLayer()->getItem(5)));
    auto* dialog = test.findByType<CU_LayerXinThua>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(test.tap(dialog->getOkButton()));
    ASSERT_TRUE(deliverUntil([&] { return table->resultScreen() != nullptr; })) << boxTexts();
    ASSERT_EQ(sent("FINISH").size(), 1u);
    EXPECT_FALSE(sent("FINISH")[0].hasData);
    CU_TongKet* result = table->resultScreen();
    EXPECT_EQ(result->getTitle()->getString(), "Thua cuộc");
    EXPECT_EQ(result->getFirstRow()->getNameText()->getString(), "bob");
    EXPECT_EQ(cellOf(table, 401), (std::pair<int, int>{3, 9})) << "what stayed face down shows";
    EXPECT_EQ(cellOf(table, 482), (std::pair<int, int>{3, 0}));
    EXPECT_DOUBLE_EQ(table->ownerPanel()->getMoney(), 130000);
    ASSERT_NO_FATAL_FAILURE(leaveAfterTheResult(table));
}
