/*
 * Checks what a table shows and allows after a "JOIN_ROOM" that carries a running game. The tests
 * describe the board with snapshotText(), bring the player back through rejoin(), and then tap
 * cells or deliver further server messages and read the pieces, hints, tallies and requests. Most
 * cases run for both table types, with the edge-soldier rule tested for Cờ tướng alone. The local
 * player is a global that rejoin() sets before the message is delivered, so the same board can be
 * seen from either seat or by an onlooker.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "games/chess/ChessAvatar.h"
#include "games/chess/ItemPieceEat.h"
#include "games/chess/PieceEatMap.h"
#include "games/chess/SpritePiece.h"
#include "platform/view/Picture.h"
#include "platform/view/TextWidget.h"
#include "tests/games/chess/ChessTableTesting.h"

using namespace chess_table;

// A player coming back to a running game, and what the table owes them then.

namespace {

using Cell = std::pair<int, int>;

// An accepted "C_UNDO" naming the piece, the cell it goes back to and the piece given back.
inline Bytes takeBackOf(int32_t pieceId, int32_t x, int32_t y, int32_t restoredId)
{
    // restoredId doubles as the flag: 0 writes false and leaves the id out, so the message ends
    // one int earlier.
    return chess_protocol::bytesOf([&](platform::PayloadBuffer& b) {
        b.writeBool(true);
        b.writeInt(pieceId);
        b.writeInt(x);
        b.writeInt(y);
        b.writeBool(restoredId != 0);
        if (restoredId != 0)
            b.writeInt(restoredId);
    });
}

}  // namespace

template <class Table>
class ChessRejoin : public TableFixture<Table> {
protected:
    void rejoin(int32_t localId, const std::string& board, int32_t turnUserId)
    {
        // Has to come before the delivery, so that the table handles the message with this player
        // as the local one.
        GVariables::m_iSfsId = localId;
        this->deliver("JOIN_ROOM", joinRoom({kLan, kMinh}, &board, turnUserId));
        this->host.frame();
        // Drops whatever was sent during the join, so later request counts cover just what the
        // test itself triggers.
        this->sent.clear();
    }

    // Merges the visible plain and capture hints into one set of cells. Hidden pool entries are
    // skipped, and the set makes the comparison independent of pool order.
    std::set<Cell> shownHints() const
    {
        std::set<Cell> out;
        for (int i = 0; i < ChessHintPool::kPlainHints; ++i)
            if (SuggestSprite* h = this->table->hints().plainHint(i); h && h->isVisible())
                out.insert({h->getX(), h->getY()});
        for (int i = 0; i < ChessHintPool::kCaptureHints; ++i)
            if (SuggestSprite* h = this->table->hints().captureHint(i); h && h->isVisible())
                out.insert({h->getX(), h->getY()});
        return out;
    }

    // Gives "none" for a missing map or item, so a failed lookup appears as a text mismatch and
    // not as a null dereference.
    std::string tallyText(PieceEatMap* map, int kind) const
    {
        return map && map->getItem(kind) ? map->getItem(kind)->getTxtItemPiece()->getString() : "none";
    }
};

using Tables = ::testing::Types<CoTuongBoard, CoUpBoard>;
TYPED_TEST_SUITE(ChessRejoin, Tables);

TYPED_TEST(ChessRejoin, ASeatedPlayersGeneralsMoveAsGeneralsAndAnOnlookersStayAsTheTypeTableSays)
{
    // The dark general has stepped forward to (4, 7), the soldier before it gone; the dark player is to move.
    const std::string board = snapshotText<TypeParam>({{141, 4, 7}}, {741});
    this->rejoin(kOther, board, kOther);
    auto* general = this->piece(141);
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->type, ChessConst::kGeneral);
    EXPECT_EQ(this->piece(142)->type, ChessConst::kGeneral);
    ASSERT_TRUE(this->tapPiece(141));
    EXPECT_EQ(this->shownHints(), (std::set<Cell>{{3, 7}, {5, 7}, {4, 8}})) << "inside its palace only";
    // (4, 6) is not among the hints, so the tap must send nothing. The piece is not tapped again
    // before (4, 8), so the refused tap must also leave it selected.
    this->tapCell(4, 6);
    EXPECT_TRUE(this->requests("MOVE").empty());
    this->tapCell(4, 8);
    EXPECT_EQ(this->requests("MOVE").size(), 1u);

    // An onlooker's Cờ úp board keeps the type table's soldiers for generals.
    this->rejoin(kWatcher, board, kOther);
    EXPECT_EQ(this->piece(141)->type, kCoUp<TypeParam> ? ChessConst::kSoldier : ChessConst::kGeneral);
}

TYPED_TEST(ChessRejoin, ASeatedRejoinLaysOutTheTalliesAndCountsWhatTheSnapshotLacks)
{
    // Light took the dark chariot and a dark horse; dark took the light cannon.
    const std::string board = snapshotText<TypeParam>({}, {401, 611, 512});
    // The snapshot lacks two dark pieces and one light piece. The owner's bottom map therefore
    // reads chariot x1, horse x1 and cannon x0, and the other player's reads the reverse.
    const struct {
        const char* why;
        int32_t local;
        const char* bottomChariot;  // the bottom map counts what the local player took
        const char* bottomHorse;
        const char* bottomCannon;
    } cases[] = {
        {"the owner, light", kOwner, "x1", "x1", "x0"},
        {"the other player, dark", kOther, "x0", "x0", "x1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        this->rejoin(c.local, board, kOwner);
        PieceEatMap* bottom = this->table->bottomTally();
        EXPECT_TRUE(bottom->isVisible());
        // The kinds are indexed as 0 chariot, 1 cannon and 2 horse, which is not the order of the
        // fields in the cases.
        EXPECT_EQ(this->tallyText(bottom, 0), c.bottomChariot);
        EXPECT_EQ(this->tallyText(bottom, 2), c.bottomHorse);
        EXPECT_EQ(this->tallyText(bottom, 1), c.bottomCannon);
        // Mirrors the bottom map: for the owner the top shows chariot x0 and cannon x1, since the
        // other side took the light cannon.
        if (PieceEatMap* top = this->table->topTally()) {  // Cờ tướng: the other side's takings
            EXPECT_TRUE(top->isVisible());
            EXPECT_EQ(this->tallyText(top, 0), c.local == kOwner ? "x0" : "x1");
            EXPECT_EQ(this->tallyText(top, 1), c.local == kOwner ? "x1" : "x0");
        }
    }
    // A capture after the rejoin adds to the snapshot's count (the owner takes the second dark chariot).
    this->rejoin(kOwner, snapshotText<TypeParam>({{482, 8, 8}}, {401}), kOwner);
    this->deliver("MOVE", moveEcho<TypeParam>(482, 8, 9, 280, 481));
    EXPECT_EQ(this->tallyText(this->table->bottomTally(), 0), "x2");
}

TYPED_TEST(ChessRejoin, AskingForATakeBackWithNoMoveOnThisBoardSaysSo)
{
    // The general stands one step from its starting cell, so the game has had moves, but none was
    // made on this table. The request is answered locally with a message, and nothing is left
    // pending.
    this->rejoin(kOwner, snapshotText<TypeParam>({{142, 4, 1}}, {}), kOther);
    this->table->onSelectedItemLayerIdx(3);
    EXPECT_TRUE(this->requests("UNDO").empty());
    EXPECT_FALSE(this->table->undoPending());
    EXPECT_TRUE(this->shows("Chưa có nước đi để xin đi lại."));
}

TYPED_TEST(ChessRejoin, AnAcceptedTakeBackOfAMoveBeforeTheRejoinPutsBackWhatTheAnswerNames)
{
    // Before the rejoin the light general stepped to (4, 1) and took a dark horse standing there.
    const std::string board = snapshotText<TypeParam>({{142, 4, 1}}, {611});
    // A cell of {-1, -1} stands for a piece that is not on the board. The last two cases check
    // that a bad answer is dropped whole: when (3, 0) is occupied the general stays at (4, 1) and
    // the horse is not restored either.
    const struct {
        const char* why;
        Bytes answer;
        Cell general;
        Cell horse;
    } cases[] = {
        {"moved back, the horse restored", takeBackOf(142, 4, 0, 611), {4, 0}, {4, 1}},
        {"moved back, nothing taken", takeBackOf(142, 4, 0, 0), {4, 0}, {-1, -1}},
        {"a cell held by another piece: nothing moves", takeBackOf(142, 3, 0, 611), {4, 1}, {-1, -1}},
        {"a piece not on the board: nothing moves", takeBackOf(512, 4, 0, 0), {4, 1}, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Every case starts from a new join with the other side to move, so a restored horse or a
        // changed turn cannot carry over to the next one.
        this->rejoin(kOwner, board, kOther);
        ASSERT_EQ(this->tallyText(this->table->bottomTally(), 2), "x1");
        this->deliver("C_UNDO", c.answer);
        // Lets table time pass before the positions are compared.
        this->host.advance(0.3);
        EXPECT_EQ(chess_table::cellOf(this->table, 142), c.general);
        EXPECT_EQ(chess_table::cellOf(this->table, 611), c.horse);
        // The restored horse must be consistent in four places: its sprite exists, the sprite sits
        // on the cell's truncated display position, the cell names the piece, and the tally falls
        // from x1 to x0.
        if (c.horse.first >= 0) {
            auto* horse = this->piece(611);
            ASSERT_NE(horse->sprite.get(), nullptr);
            const Display* d = this->table->board().getDisplay(4, 1);
            EXPECT_EQ(horse->sprite->getPosition(), (platform::Point2{std::trunc(d->x), std::trunc(d->y)}));
            EXPECT_EQ(this->table->board().getCell(4, 1)->pieceId, 611);
            EXPECT_EQ(this->tallyText(this->table->bottomTally(), 2), "x0");
        }
        // The join gave the turn to the other player, so this can be true only through the answer.
        // It holds even in the cases where no piece moves.
        EXPECT_TRUE(this->table->myTurn()) << "the server took the move back: its side plays again";
        chess_testing::expectInvariants(this->table->board());
    }
}

using CoTuongRejoin = ChessRejoin<CoTuongBoard>;

TEST_F(CoTuongRejoin, VipEdgeSoldiersGoFreeWhenTheSnapshotLacksOneOfThePlayersChariots)
{
    // Set before the joins below; the snapshot text is built for the same zone.
    GVariables::m_iCurrentZone = ChessConst::kVipZone;
    // What counts is the local player's own chariots: losing either one frees the soldiers, while
    // 401 belongs to the owner's opponent and changes nothing.
    const struct {
        const char* why;
        int32_t local;
        std::vector<int32_t> taken;
        bool free;
    } cases[] = {
        {"owner, both chariots there", kOwner, {}, false},
        {"owner, the file-8 chariot taken", kOwner, {482}, true},
        {"owner, the file-0 chariot taken", kOwner, {402}, true},
        {"owner, only the opponent's chariot taken", kOwner, {401}, false},
        {"other player, a dark chariot taken", kOther, {481}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        this->rejoin(c.local, snapshotText<CoTuongBoard>({}, c.taken, ChessConst::kVipZone), kOwner);
        EXPECT_EQ(this->table->board().soldiersFree(), c.free);
        // The four edge soldiers of both sides change together: opacity 255 when free and 122 when
        // held, whichever player lost the chariot.
        for (int32_t id : {701, 702, 781, 782})
            EXPECT_EQ(this->piece(id)->sprite->getOpacity(), c.free ? 255 : 122) << id;
    }
}
